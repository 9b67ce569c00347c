#pragma once

#include "framework/C_Global_Form7.h"

// A modal dialog ended by "&OK" (accepted) or "&Cancela" (rejected).
class TCF_Dialog_Form7 : public TCF_Global_Form7 {
    Q_OBJECT
public:
    explicit TCF_Dialog_Form7(QWidget *parent = nullptr);

    framework::ToolButton *B_OK = nullptr;
    framework::ToolButton *B_Cancela = nullptr;

protected:
    virtual void B_OKClick();
    virtual void B_CancelaClick();
};
