/*
 * Ties a date or time box, a check box and an editable combo box to a dataset field. Each hands
 * its link one callback that shows the field and one that supplies or writes the value; a user's
 * change first asks the link to start editing and is written afterwards. The flags typed_,
 * showing_ and refilling_ tell the user's changes from those the code makes, which must not start
 * an edit.
 */
#include "framework/DBControls.h"

#include "dataset/ClientDataSet.h"
#include "dataset/DataSource.h"
#include "dataset/Error.h"
#include "framework/FieldBinding.h"
#include "framework/Handlers.h"

#include <QFocusEvent>
#include <QTimer>

namespace framework {

namespace {

// The day the ERP gives to a value that is only an hour of the day.
const QDate hourOnlyDay(1899, 12, 30);

} // namespace

// Date and time boxes ----------------------------------------------------------------------------

TDBDateTimeEdit::TDBDateTimeEdit(Part part, QWidget *parent)
    : QLineEdit(parent), part_(part), link_(
                                          this, [this] { showField(); }, [this] { writeField(); })
{
    setInputMask(part == Date ? QStringLiteral("99/99/9999;_") : QStringLiteral("99:99;_"));
    setMaximumWidth(part == Date ? 90 : 55);
    // textEdited fires only for the user's typing, not for the setText in showField, so showing a
    // value never marks the box as typed.
    connect(this, &QLineEdit::textEdited, this, [this] { runHandler([this] { typed_ = link_.startEditing(); }); });
}

// text() drops the mask's blanks but keeps its separators, so this is what an empty box reads.
QString TDBDateTimeEdit::blank() const { return part_ == Date ? QStringLiteral("//") : QStringLiteral(":"); }

void TDBDateTimeEdit::showField()
{
    // A refresh during an edit must not overwrite a half-typed entry.
    if (typed_ && link_.editing())
        return;
    typed_ = false;
    const dataset::Field *f = field();
    const QDateTime value = f && !f->isNull() ? f->asDateTime() : QDateTime();
    if (!value.isValid())
        clear();
    else
        setText(part_ == Date ? value.toString(QStringLiteral("dd/MM/yyyy")) : value.toString(QStringLiteral("HH:mm")));
}

void TDBDateTimeEdit::writeField()
{
    // Merely passing through the box writes nothing.
    if (!typed_)
        return;
    dataset::Field *f = field();
    if (!f)
        return;
    const QDateTime before = f->isNull() ? QDateTime() : f->asDateTime();
    const bool empty = text() == blank();
    if (part_ == Date) {
        const QDate date = QDate::fromString(text(), QStringLiteral("dd/MM/yyyy"));
        // Thrown with typed_ still set, so the entry stays in the box and is checked again at the
        // next attempt.
        if (!empty && !date.isValid())
            throw dataset::Error(QStringLiteral("'%1' não é uma data válida.").arg(text()));
        // Reset before setValue, because showField would skip a refresh set off by the write while
        // typed_ is true.
        typed_ = false;
        // Only the day changes: a field at 14:30 keeps 14:30 under the new date, and one that was
        // empty starts at midnight.
        f->setValue(empty ? QVariant() : QVariant(QDateTime(date, before.isValid() ? before.time() : QTime(0, 0))));
        return;
    }
    const QTime time = empty ? QTime(0, 0) : QTime::fromString(text(), QStringLiteral("HH:mm"));
    if (!time.isValid())
        throw dataset::Error(QStringLiteral("'%1' não é um horário válido.").arg(text()));
    typed_ = false;
    // A bare hour lies on the ERP's day zero; emptying it empties the field, while emptying the
    // hour of a real date leaves the day at midnight.
    const QDate day = before.isValid() ? before.date() : hourOnlyDay;
    f->setValue(empty && day == hourOnlyDay ? QVariant() : QVariant(QDateTime(day, time)));
}

void TDBDateTimeEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // Switching windows or opening a popup is not leaving the box, so a refused entry does not
    // pull the focus back then.
    const bool leavingWindow = event->reason() == Qt::ActiveWindowFocusReason ||
                               event->reason() == Qt::PopupFocusReason;
    if (runHandler([this] { link_.write(); }) || leavingWindow)
        return;
    // Waits for the event loop because the focus change is still under way; the timer is dropped
    // if the box is destroyed first.
    QTimer::singleShot(0, this, [this] {
        setFocus(Qt::OtherFocusReason);
        selectAll();
    });
}

// Check box ------------------------------------------------------------------------------------

TDBCheckBox::TDBCheckBox(const QString &caption, const QVariant &checked, const QVariant &unchecked, QWidget *parent)
    : QCheckBox(caption, parent), checked_(checked), unchecked_(unchecked),
      link_(
          this, [this] { showField(); },
          [this] {
              if (dataset::Field *f = link_.field())
                  f->setValue(isChecked() ? checked_ : unchecked_);
          })
{
    connect(this, &QCheckBox::toggled, this, [this] {
        if (showing_)
            return;
        runHandler([this] {
            // Ticking has no separate leaving step, so the value goes to the field at once.
            if (link_.startEditing())
                link_.write();
            else
                showField(); // a row that cannot change keeps its value
        });
    });
}

void TDBCheckBox::showField()
{
    showing_ = true;
    const dataset::Field *f = link_.field();
    // Compared as text, so a number 1 and the text "1" both tick the box. A missing field shows
    // unticked. setChecked emits toggled, hence showing_ around it.
    setChecked(f && f->value().toString() == checked_.toString());
    showing_ = false;
}

// Combo box -------------------------------------------------------------------------------------

TDBComboBox::TDBComboBox(QWidget *parent)
    : QComboBox(parent), binding_(new FieldBinding(
                             this, [this] { return currentText(); }, [this](const QString &t) { setCurrentText(t); }))
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    connect(this, &QComboBox::currentTextChanged, this, [this] {
        if (binding_->showing() || refilling_)
            return;
        runHandler([this] {
            binding_->startEditing();
            // While the box has the focus the write waits for focusOutEvent, so half-typed text is
            // not stored.
            if (!hasFocus()) // picked from the list without typing: the field takes it at once
                binding_->writeField();
        });
    });
}

void TDBComboBox::setDataBinding(dataset::DataSource *source, const QString &fieldName)
{
    binding_->setDataBinding(source, fieldName);
}

void TDBComboBox::setItems(const QStringList &texts)
{
    refilling_ = true;
    const QString shown = currentText();
    clear();
    addItems(texts);
    // clear() has wiped the text; as the box is editable, it comes back even when the new list
    // lacks it.
    setCurrentText(shown);
    refilling_ = false;
}

void TDBComboBox::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    runHandler([this] { binding_->writeField(); });
}

} // namespace framework
