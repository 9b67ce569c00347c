/*
 * Keeps an edit control and a dataset field in step in both directions. FieldLink reports changes,
 * followed passes them to show_, and write_ carries the control's content back on request or
 * before a record update.
 */
#include "framework/EditLink.h"

#include "dataset/ClientDataSet.h"
#include "dataset/DataSource.h"
#include "framework/FieldLink.h"

#include <QScopedValueRollback>

namespace framework {

namespace {

bool isEditing(const dataset::DataSet &ds)
{
    return ds.state() == dataset::DataSetState::Edit || ds.state() == dataset::DataSetState::Insert;
}

} // namespace

EditLink::EditLink(QObject *control, std::function<void()> show, std::function<void()> write)
    : QObject(control), link_(new FieldLink(this, [this](bool) { followed(); })), show_(std::move(show)),
      write_(std::move(write))
{
}

void EditLink::bind(dataset::DataSource *source, const QString &fieldName) { link_->bind(source, fieldName); }

dataset::DataSource *EditLink::source() const { return link_->source(); }

const QString &EditLink::fieldName() const { return link_->fieldName(); }

dataset::Field *EditLink::field() const { return link_->field(); }

void EditLink::followed()
{
    // Each dataset is hooked once, however often it is followed. The handler stays attached after
    // the link moves to another dataset, hence its test that this one is still current.
    if (auto *cache = qobject_cast<dataset::ClientDataSet *>(link_->dataSet()); cache && !hooked_.contains(cache)) {
        hooked_.insert(cache);
        cache->updateRecord.attach(
            [this, cache](dataset::DataSet &) {
                if (link_->dataSet() == cache)
                    write();
            },
            this);
    }
    if (!writing_)
        show_();
}

bool EditLink::editing() const
{
    const dataset::Field *f = field();
    return f && isEditing(f->dataSet());
}

bool EditLink::startEditing()
{
    dataset::Field *f = field();
    auto *cache = f ? qobject_cast<dataset::ClientDataSet *>(&f->dataSet()) : nullptr;
    if (!cache)
        return false;
    // A row already in edit or insert needs no autoEdit; that setting matters just for leaving
    // Browse.
    if (cache->state() == dataset::DataSetState::Browse && link_->source()->autoEdit()) {
        // Going into edit must not put the field's value back over the change.
        const QScopedValueRollback<bool> writing(writing_, true);
        cache->edit();
    }
    return isEditing(*cache);
}

void EditLink::write()
{
    if (!editing())
        return;
    // Signals raised by the field's change would otherwise call show_ while the control is still
    // being read.
    const QScopedValueRollback<bool> writing(writing_, true);
    write_();
}

} // namespace framework
