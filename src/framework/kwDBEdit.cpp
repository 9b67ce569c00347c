/*
 * Couples a line edit to a dataset field through binding_, which reads and sets the text by the
 * two callbacks given to it. Typing calls startEditing(); leaving the box calls writeField() and
 * then the document check. With Number set, key presses go through acceptsNumberKey() before the
 * line edit sees them.
 */
#include "framework/kwDBEdit.h"

#include "framework/DocumentNumbers.h"
#include "framework/FieldBinding.h"
#include "framework/Handlers.h"
#include "framework/ModuleLocale.h"
#include "framework/Prompts.h"

#include <QKeyEvent>
#include <QTimer>

TkwDBEdit::TkwDBEdit(QWidget *parent)
    : QLineEdit(parent), MorvantaOptions(new Tmorvanta(this)),
      binding_(new framework::FieldBinding(
          this, [this] { return text(); }, [this](const QString &t) { setText(t); }))
{
    MorvantaOptions->setObjectName(QStringLiteral("MorvantaOptions"));
    // textEdited is not emitted by setText(), so text loaded by the binding does not put the
    // dataset in edit.
    connect(this, &QLineEdit::textEdited, this,
            [this] { framework::runHandler([this] { binding_->startEditing(); }); });
}

void TkwDBEdit::setDataBinding(dataset::DataSource *source, const QString &fieldName)
{
    binding_->setDataBinding(source, fieldName);
}

dataset::DataSource *TkwDBEdit::DataSource() const { return binding_->source(); }
const QString &TkwDBEdit::DataField() const { return binding_->fieldName(); }
dataset::Field *TkwDBEdit::field() const { return binding_->field(); }

void TkwDBEdit::keyPressEvent(QKeyEvent *event)
{
    if (MorvantaOptions->Number && !acceptsNumberKey(event)) {
        // Marks the refused key as handled, so that it does not travel on to the parent widget.
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

// Digits, backspace, Enter and one decimal separator ("," or "." typed) reach the box; other
// characters do not. Keys that type nothing (arrows, Delete) are left alone.
bool TkwDBEdit::acceptsNumberKey(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Backspace: case Qt::Key_Return: case Qt::Key_Enter: return true;
    default: break;
    }
    const QString typed = event->text();
    // Keys without printable text pass, except Ctrl with a letter: Delete and Ctrl+Left get
    // through, Ctrl+V does not.
    if (typed.isEmpty() || !typed.at(0).isPrint())
        return !(event->modifiers() & Qt::ControlModifier) || event->key() < Qt::Key_A || event->key() > Qt::Key_Z;
    const QChar c = typed.at(0);
    if (c >= u'0' && c <= u'9')
        return true;
    if (c != u',' && c != u'.')
        return false;
    const QString separator = framework::moduleLocale().decimalPoint();
    // A second separator is refused unless the present one is selected and about to be replaced:
    // with "1,5" fully selected, a new comma is accepted.
    if (text().contains(separator) && !selectedText().contains(separator))
        return false;
    // Inserts the locale's separator whichever of the two was typed. Returning false then swallows
    // the key itself, which would otherwise add a second character.
    insert(separator);
    return false;
}

void TkwDBEdit::focusOutEvent(QFocusEvent *event)
{
    QLineEdit::focusOutEvent(event);
    // The write comes before the check and does not depend on it.
    framework::runHandler([this] { binding_->writeField(); });
    const bool leavingWindow = event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason;
    // Switching to another window or opening a popup, such as the context menu, does not count as
    // leaving the box, so no warning appears then.
    if (leavingWindow || passesValidation())
        return;
    // Back into the box, all selected, once the focus change under way has finished.
    QTimer::singleShot(0, this, [this] {
        setFocus(Qt::OtherFocusReason);
        selectAll();
    });
}

// Shows the warning itself, so each call on an invalid number brings up a message. With Validate
// off, or the Normal type, any text passes.
bool TkwDBEdit::passesValidation()
{
    if (!MorvantaOptions->Validate)
        return true;
    switch (MorvantaOptions->Types) {
    case Tmorvanta::Cpf:
        if (framework::cpfValido(text()))
            return true;
        framework::showWarning(QStringLiteral("O CPF Informado é Inválido !"));
        return false;
    case Tmorvanta::Cnpj:
        if (framework::cnpjValido(text()))
            return true;
        framework::showWarning(QStringLiteral("O CNPJ Informado é Inválido !"));
        return false;
    case Tmorvanta::Normal: break;
    }
    return true;
}
