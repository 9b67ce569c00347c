#pragma once

#include "framework/C_PesquisaGlobal7.h"

// The second older search dialog, the same as TF_PesquisaGlobal7 under its own name.
class TF_PesquisaGlobalXE : public TF_PesquisaGlobal7 {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobalXE(QWidget *parent = nullptr) : TF_PesquisaGlobal7(parent)
    {
        setObjectName(QStringLiteral("F_PesquisaGlobalXE"));
    }
};
