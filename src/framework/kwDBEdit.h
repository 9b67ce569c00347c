#pragma once

#include <QLineEdit>
#include <QObject>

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

// An edit box that can hold a CPF or a CNPJ and check it when left, or accept numbers only.
class TkwDBEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TkwDBEdit(QWidget *parent = nullptr);

    Tmorvanta *MorvantaOptions;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool acceptsNumberKey(QKeyEvent *event);
    bool passesValidation();
};
