#pragma once

#include <QLineEdit>
#include <QObject>

#include "dataset/DataSource.h"

namespace dataset {
class Field;
}
namespace framework {
class FieldBinding;
}

// The options of TkwDBEdit (not to be confused with TMorvanta, the search button's options).
class Tmorvanta : public QObject {
    Q_OBJECT
public:
    enum TTipo { Normal, Cpf, Cnpj };
    using QObject::QObject;

    TTipo Types = Normal;
    bool Validate = false; // check the CPF or CNPJ when the box is left
    bool Number = false;   // accept only numeric keys
    bool Required = false; // no effect
};

// An edit box bound to a field of a dataset's current row, that can hold a CPF or a CNPJ and
// check it when left, or accept numbers only. Typing puts the dataset in edit (when its binding
// point allows it); the text reaches the field when the box is left or the row is posted.
class TkwDBEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TkwDBEdit(QWidget *parent = nullptr);

    Tmorvanta *MorvantaOptions;

    void setDataBinding(dataset::DataSource *source, const QString &fieldName);
    dataset::DataSource *DataSource() const;
    const QString &DataField() const;
    dataset::Field *field() const; // null while unbound or the dataset is closed

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool acceptsNumberKey(QKeyEvent *event);
    bool passesValidation();

    framework::FieldBinding *binding_;
};
