/*
 * Holds a non-owning reference to one dataset and signals a switch only when the new dataset
 * differs.
 */
#include "dataset/DataSource.h"

#include "dataset/DataSet.h"

namespace dataset {

DataSource::DataSource(DataSet &dataSet, const QString &name, QObject *parent) : QObject(parent), dataSet_(&dataSet)
{
    setObjectName(name);
}

void DataSource::setDataSet(DataSet *dataSet)
{
    if (dataSet_ == dataSet)
        return;
    dataSet_ = dataSet;
    emit dataSetSwitched();
}

} // namespace dataset
