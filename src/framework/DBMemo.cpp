/*
 * Carries a field's text into a multi-line box and back: a change made by typing asks the binding
 * to start editing, and leaving the box asks it to write.
 */
#include "framework/DBMemo.h"

#include "framework/FieldBinding.h"
#include "framework/Handlers.h"

namespace framework {

DBMemo::DBMemo(const QString &name, QWidget *parent)
    : QPlainTextEdit(parent), binding_(new FieldBinding(
                                  this, [this] { return toPlainText(); }, [this](const QString &t) { showText(t); }))
{
    setObjectName(name);
    setTabChangesFocus(true);
    // Showing a row raises textChanged as well; without the showing() test, merely moving between
    // rows could put the dataset in edit.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!binding_->showing())
            runHandler([this] { binding_->startEditing(); });
    });
}

void DBMemo::setDataBinding(dataset::DataSource *source, const QString &fieldName)
{
    binding_->setDataBinding(source, fieldName);
}

void DBMemo::showText(const QString &text)
{
    if (text != toPlainText()) // keeps the cursor where it is
        setPlainText(text);
}

void DBMemo::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    runHandler([this] { binding_->writeField(); });
}

} // namespace framework
