#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QObject>
#include <QSet>
#include <QVariant>
#include <functional>

namespace dataset {
class ClientDataSet;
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
    EditLink(QWidget *control, std::function<void()> show, std::function<void()> write);

    void bind(dataset::DataSource *source, const QString &fieldName);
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

// An edit box over the date or the time of a date-time field ("dd/mm/yyyy" or "hh:mm"): the
// other part of the value stays as it was (a time typed into an empty field lands on the ERP's
// day zero, 30/12/1899, where it keeps bare hours). An empty date box empties the field; a date or
// time that cannot be read is refused when the box is left, and the focus goes back to it.
class TDBDateTimeEdit : public QLineEdit {
    Q_OBJECT
public:
    enum Part { Date, Time };
    explicit TDBDateTimeEdit(Part part, QWidget *parent = nullptr);

    void setDataBinding(dataset::DataSource *source, const QString &fieldName) { link_.bind(source, fieldName); }
    dataset::Field *field() const { return link_.field(); }

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showField();
    void writeField();
    QString blank() const;

    Part part_;
    EditLink link_;
    bool typed_ = false;
};

// A check box over a field that holds one value when ticked and another when not (the ERP's
// '1' and '0' flags, say).
class TDBCheckBox : public QCheckBox {
    Q_OBJECT
public:
    TDBCheckBox(const QString &caption, const QVariant &checked, const QVariant &unchecked, QWidget *parent = nullptr);

    void setDataBinding(dataset::DataSource *source, const QString &fieldName) { link_.bind(source, fieldName); }

private:
    void showField();

    QVariant checked_;
    QVariant unchecked_;
    EditLink link_;
    bool showing_ = false;
};

// An editable combo box over a text field: the agent picks one of the texts offered or types
// another; what the box shows goes into the field.
class TDBComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit TDBComboBox(QWidget *parent = nullptr);

    void setDataBinding(dataset::DataSource *source, const QString &fieldName) { link_.bind(source, fieldName); }
    // Replaces the texts offered; the text shown stays.
    void setItems(const QStringList &texts);

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    void showField();

    EditLink link_;
    bool typed_ = false;
    bool showing_ = false;
};

} // namespace framework
