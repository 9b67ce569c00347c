#include "framework/DBMemo.h"

#include "dataset/ClientDataSet.h"
#include "framework/FieldLink.h"
#include "framework/Handlers.h"

namespace framework {

DBMemo::DBMemo(const QString &name, QWidget *parent)
    : QPlainTextEdit(parent), link_(new FieldLink(this, [this](bool) { showField(); }))
{
    setObjectName(name);
}

void DBMemo::setDataBinding(dataset::DataSource *source, const QString &fieldName) { link_->bind(source, fieldName); }

void DBMemo::showField()
{
    const dataset::Field *f = link_->field();
    const QString text = f && f->dataSet().currentRow() >= 0 ? f->asString() : QString();
    if (text != toPlainText())
        setPlainText(text);
}

void DBMemo::writeField()
{
    dataset::Field *f = link_->field();
    auto *cache = f ? qobject_cast<dataset::ClientDataSet *>(&f->dataSet()) : nullptr;
    if (!cache || cache->currentRow() < 0 || f->asString() == toPlainText())
        return;
    if (cache->state() == dataset::DataSetState::Browse && link_->source()->autoEdit())
        cache->edit();
    if (cache->state() != dataset::DataSetState::Browse)
        f->setValue(toPlainText().isEmpty() ? QVariant() : QVariant(toPlainText()));
}

void DBMemo::focusOutEvent(QFocusEvent *event)
{
    QPlainTextEdit::focusOutEvent(event);
    runHandler([this] { writeField(); });
}

} // namespace framework
