#pragma once

#include "dataset/DataSource.h"

#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <functional>

namespace framework {

// Follows one field of a binding point's current row for a data-aware control: `changed` runs
// whenever what the control shows may differ. Its argument tells whether the record itself
// changed (the binding point switched datasets, the dataset opened, closed or moved) or only
// values or the state of the current row did (which need not concern the control's field).
class FieldLink : public QObject {
    Q_OBJECT
public:
    FieldLink(QObject *parent, std::function<void(bool recordChanged)> changed);

    void bind(dataset::DataSource *source, const QString &fieldName);
    dataset::DataSource *source() const { return source_; }
    const QString &fieldName() const { return fieldName_; }
    dataset::DataSet *dataSet() const;
    // Null while unbound, closed or without such a field.
    dataset::Field *field() const;

private:
    void attach();

    std::function<void(bool)> changed_;
    QPointer<dataset::DataSource> source_;
    QString fieldName_;
    QMetaObject::Connection switched_;
    QList<QMetaObject::Connection> connections_;
    QSet<const dataset::DataSet *> hooked_; // datasets whose opening is followed
};

} // namespace framework
