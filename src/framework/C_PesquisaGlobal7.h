#pragma once

#include "framework/C_PesquisaGlobal_kw.h"

// The older search dialog: the same operations over a plain data grid titled with the field
// names (the statement's quoted aliases stay in it), sorted by a click on a column title. Made
// at load time; no screen opens it.
class TF_PesquisaGlobal7 : public TF_PesquisaGlobal_kw {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal7(QWidget *parent = nullptr);
};
