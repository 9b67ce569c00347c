/*
 * Keeps a number in value_ and shows it as text in the module's locale. While the box has focus
 * the text is the authority, and leaving the box parses it back into value_; the rest of the time
 * the text is produced from value_. Typed characters go through numEditType, while editing keys
 * and the clipboard go to QLineEdit.
 */
#include "framework/NumEdit.h"

#include "framework/ModuleLocale.h"
#include "framework/NumEditRules.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QTimer>

namespace {

QChar decimalSeparator() { return framework::moduleLocale().decimalPoint().at(0); }

// Keys that reach the box as characters and are not typing: copy, cut and paste are let through,
// every other control character is refused.
bool isClipboardKey(const QKeyEvent *event)
{
    return event->matches(QKeySequence::Copy) || event->matches(QKeySequence::Cut)
           || event->matches(QKeySequence::Paste);
}

bool isCharacterKey(const QKeyEvent *event)
{
    // Ctrl with a letter counts as a character, so shortcuts other than copy, cut and paste end in
    // typeCharacter, which refuses them with a beep.
    if (event->modifiers() & Qt::ControlModifier)
        return event->key() >= Qt::Key_A && event->key() <= Qt::Key_Z;
    switch (event->key()) {
    // Taken as characters, these are refused and accepted here, so they do not travel on to the
    // parent widget.
    case Qt::Key_Return: case Qt::Key_Enter: case Qt::Key_Escape: return true;
    default: return !event->text().isEmpty() && event->text().at(0).isPrint();
    }
}

} // namespace

TNumEdit::TNumEdit(QWidget *parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    showValue(false);
}

// With focus this reads the text, so pasted or deleted characters count at once, and the value is
// rounded to the shown decimals.
double TNumEdit::Value() const { return hasFocus() ? framework::numEditValue(text(), decimalSeparator()) : value_; }

void TNumEdit::setValue(double value)
{
    value_ = value;
    showValue(hasFocus());
}

void TNumEdit::setDecimals(int decimals)
{
    decimals_ = qMax(0, decimals);
    showValue(hasFocus());
}

void TNumEdit::setShowSeparator(bool show)
{
    showSeparator_ = show;
    showValue(hasFocus());
}

void TNumEdit::showValue(bool forTyping)
{
    QLocale locale = framework::moduleLocale();
    // With two decimals 1234.5 shows as "1234,50" here and as "1.234,50" otherwise.
    if (forTyping || !showSeparator_)
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
    setText(locale.toString(value_, 'f', decimals_));
}

void TNumEdit::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Backspace || isClipboardKey(event) || !isCharacterKey(event)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (!typeCharacter(event->text().isEmpty() ? QChar() : event->text().at(0)))
        QApplication::beep();
    event->accept();
}

bool TNumEdit::typeCharacter(QChar typed)
{
    if (typed.isNull() || isReadOnly())
        return false;
    // selectionStart() is -1 without a selection, hence the caret position in its place.
    const framework::NumEditText box{text(), cursorPosition(), hasSelectedText() ? int(selectionStart()) : cursorPosition(),
                                     int(selectedText().size())};
    const auto typedBox = framework::numEditType(box, typed, decimals_, decimalSeparator());
    if (!typedBox)
        return false;
    // A key may move only the caret, and then no textEdited is sent. setText does not emit that
    // signal itself and puts the caret at the end, so the caret is set last.
    if (typedBox->text != text()) {
        setText(typedBox->text);
        value_ = framework::numEditValue(typedBox->text, decimalSeparator());
        emit textEdited(typedBox->text);
    }
    setCursorPosition(typedBox->cursor);
    return true;
}

void TNumEdit::focusInEvent(QFocusEvent *event)
{
    // Must come before selectAll, because setText drops the selection.
    showValue(true);
    QLineEdit::focusInEvent(event);
    selectAll();
}

void TNumEdit::focusOutEvent(QFocusEvent *event)
{
    // Stored before the base class emits editingFinished, so that its receivers read the new
    // value.
    value_ = framework::numEditValue(text(), decimalSeparator());
    QLineEdit::focusOutEvent(event);
    const bool leavingWindow = event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
    if (!leavingWindow && outOfRange()) {
        if (isSignalConnected(QMetaMethod::fromSignal(&TNumEdit::OnOutOfRange)))
            emit OnOutOfRange(this);
        else
            QApplication::beep();
        // Back into the box once the focus change under way has finished.
        QTimer::singleShot(0, this, [this] {
            setFocus(Qt::OtherFocusReason);
            selectAll();
        });
        return;
    }
    showValue(false);
}

void TNumEdit::mouseReleaseEvent(QMouseEvent *event)
{
    QLineEdit::mouseReleaseEvent(event);
    selectAll();
}

bool TNumEdit::outOfRange() const
{
    // Set both bounds: MinValue = 10 alone leaves MaxValue at 0, and no value passes.
    if (MinValue == 0 && MaxValue == 0)
        return false;
    return value_ < MinValue || value_ > MaxValue;
}
