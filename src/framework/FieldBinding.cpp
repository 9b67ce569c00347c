#include "framework/FieldBinding.h"

#include "dataset/ClientDataSet.h"
#include "framework/FieldLink.h"

namespace framework {

FieldBinding::FieldBinding(QObject *control, std::function<QString()> read, std::function<void(const QString &)> show)
    : QObject(control), read_(std::move(read)), show_(std::move(show)),
      link_(new FieldLink(this, [this](bool) { followField(); }))
{
}

void FieldBinding::setDataBinding(dataset::DataSource *source, const QString &fieldName)
{
    link_->bind(source, fieldName);
}

dataset::DataSource *FieldBinding::source() const { return link_->source(); }
const QString &FieldBinding::fieldName() const { return link_->fieldName(); }
dataset::Field *FieldBinding::field() const { return link_->field(); }

// A row no longer edited (posted, cancelled, left) drops what was typed and not written.
void FieldBinding::followField()
{
    const dataset::DataSet *ds = link_->dataSet();
    if (!ds || (ds->state() != dataset::DataSetState::Edit && ds->state() != dataset::DataSetState::Insert))
        typed_ = false;
    showField();
}

void FieldBinding::showField()
{
    if (typed_)
        return;
    const dataset::Field *f = field();
    showing_ = true;
    show_(f ? f->asString() : QString());
    showing_ = false;
}

void FieldBinding::startEditing()
{
    dataset::Field *f = field();
    auto *cache = f ? qobject_cast<dataset::ClientDataSet *>(&f->dataSet()) : nullptr;
    if (!cache)
        return;
    if (!hooked_.contains(cache)) {
        hooked_.insert(cache);
        cache->updateRecord.attach([this](dataset::DataSet &) { writeField(); }, this);
    }
    typed_ = true; // before edit(): its notifications must not put the field's text back
    if (cache->state() == dataset::DataSetState::Browse && link_->source()->autoEdit())
        cache->edit();
    typed_ = cache->state() != dataset::DataSetState::Browse;
}

void FieldBinding::writeField()
{
    if (!typed_)
        return;
    typed_ = false;
    const QString text = read_();
    if (dataset::Field *f = field())
        f->setValue(text.isEmpty() ? QVariant() : QVariant(text));
}

} // namespace framework
