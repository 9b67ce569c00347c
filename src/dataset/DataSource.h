#pragma once

#include "dataset/DataSet.h"

#include <QObject>
#include <QPointer>

namespace dataset {

// The binding point grids, labels and lookup lists attach to. Screens may point it at another
// dataset at run time; attached controls follow.
class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject *parent = nullptr) : QObject(parent) {}
    DataSource(DataSet &dataSet, const QString &name, QObject *parent = nullptr);

    DataSet *dataSet() const { return dataSet_; }
    void setDataSet(DataSet *dataSet);

    // Whether controls bound here may put the dataset in edit.
    bool autoEdit() const { return autoEdit_; }
    void setAutoEdit(bool on) { autoEdit_ = on; }

signals:
    void dataSetSwitched();

private:
    QPointer<DataSet> dataSet_;
    bool autoEdit_ = true;
};

} // namespace dataset
