#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <functional>

namespace dataset {
class DataSet;
class DataSource;
class Field;
} // namespace dataset

namespace framework {

class FieldLink;

// Ties an edit control to one field of the current row of a binding point: the control is told
// to show the field again whenever the row, its values or the dataset change (FieldLink), may put
// the dataset in edit when the agent changes it, and writes what it holds before the row is
// posted.
class EditLink : public QObject {
    Q_OBJECT
public:
    EditLink(QObject *control, std::function<void()> show, std::function<void()> write);

    void bind(dataset::DataSource *source, const QString &fieldName);
    dataset::DataSource *source() const;
    const QString &fieldName() const;
    dataset::Field *field() const; // null while unbound or the dataset is closed

    // The agent changed the control: the dataset goes into edit when its binding point allows
    // it. Returns whether the row can take the change (it is being edited or inserted).
    bool startEditing();
    bool editing() const;
    // What the control holds goes into the field now (focus left, row about to be posted).
    void write();

private:
    void followed();

    FieldLink *link_;
    std::function<void()> show_;
    std::function<void()> write_;
    QSet<const dataset::DataSet *> hooked_; // datasets whose posting asks the control first
    bool writing_ = false;
};

} // namespace framework
