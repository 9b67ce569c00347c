#pragma once

#include "framework/EditLink.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QVariant>
#include <functional>

namespace dataset {
class ClientDataSet;
class DataSet;
class DataSource;
class Field;
} // namespace dataset

namespace framework {

class FieldBinding;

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

    void setDataBinding(dataset::DataSource *source, const QString &fieldName);
    // Replaces the texts offered; the text shown stays.
    void setItems(const QStringList &texts);

protected:
    void focusOutEvent(QFocusEvent *event) override;

private:
    FieldBinding *binding_;
    bool refilling_ = false; // the offered texts are being replaced
};

} // namespace framework
