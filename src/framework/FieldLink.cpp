/*
 * Follows a chain of source, dataset and field, and reports changes at each level through one
 * callback. Binding connects to the source's switch signal, and attach then moves the dataset
 * connections to whichever dataset the source now has.
 */
#include "framework/FieldLink.h"

#include "dataset/DataSet.h"
#include "dataset/DataSource.h"

namespace framework {

FieldLink::FieldLink(QObject *parent, std::function<void(bool)> changed) : QObject(parent), changed_(std::move(changed)) {}

void FieldLink::bind(dataset::DataSource *source, const QString &fieldName)
{
    disconnect(switched_);
    source_ = source;
    fieldName_ = fieldName;
    if (source)
        switched_ = connect(source, &dataset::DataSource::dataSetSwitched, this, &FieldLink::attach);
    attach();
}

dataset::DataSet *FieldLink::dataSet() const { return source_ ? source_->dataSet() : nullptr; }

dataset::Field *FieldLink::field() const
{
    dataset::DataSet *ds = dataSet();
    return ds && ds->active() && !fieldName_.isEmpty() ? ds->findField(fieldName_) : nullptr;
}

void FieldLink::attach()
{
    // Signals of the previous dataset must stop here, or its moves would still refresh the
    // control.
    for (const auto &c : std::as_const(connections_))
        disconnect(c);
    connections_.clear();
    if (dataset::DataSet *ds = dataSet()) {
        // Display masks are given after the rows arrive: show the field again once opened.
        if (!hooked_.contains(ds)) {
            hooked_.insert(ds);
            ds->afterOpen.attach(
                [this](dataset::DataSet &opened) {
                    if (&opened == dataSet())
                        changed_(true);
                },
                this);
        }
        const auto record = [this] { changed_(true); };
        connections_ << connect(ds, &dataset::DataSet::reset, this, record)
                     << connect(ds, &dataset::DataSet::currentChanged, this, record)
                     << connect(ds, &dataset::DataSet::stateChanged, this, [this] { changed_(false); })
                     << connect(ds, &dataset::DataSet::rowChanged, this, [this, ds](int row) {
                            if (row == ds->currentRow())
                                changed_(false);
                        });
    }
    // Runs without a dataset too, so that the control can clear itself.
    changed_(true);
}

} // namespace framework
