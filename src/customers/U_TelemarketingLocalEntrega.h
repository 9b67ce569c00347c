#pragma once

#include "framework/C_DetailGrid7.h"

class TkwDBEdit;
class TkwPesquisa;

namespace dataset {
class DataSource;
}

// One delivery place of the customer, on the details window's delivery places. It has no rules of
// its own: the details window's data control opens it to add or change a place and saves the
// place when it closes.
class TF_TelemarketingLocalEntrega : public TCF_DetailGrid7 {
    Q_OBJECT
public:
    TF_TelemarketingLocalEntrega(dataset::DataSource &DTS_LocalEntrega, QWidget *parent = nullptr);

    TkwDBEdit *edtEndereco = nullptr;
    TkwDBEdit *edtBairro = nullptr;
    TkwDBEdit *edtCidade = nullptr;
    TkwDBEdit *edtUF = nullptr;
    TkwPesquisa *kwPesquisaUF = nullptr;
    TkwDBEdit *edtTelefone = nullptr;
    TkwDBEdit *edtCep = nullptr;
    TkwPesquisa *kwPesquisaCep = nullptr;
    TkwDBEdit *edtCnpj = nullptr;
    TkwDBEdit *edtInscricaoEstadual = nullptr;
    TkwDBEdit *edtItinerario = nullptr;
    TkwDBEdit *edtNumeroMatricula = nullptr;
};
