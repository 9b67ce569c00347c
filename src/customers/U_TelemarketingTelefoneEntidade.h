#pragma once

#include "framework/C_Single_Form.h"

class QFrame;
class QToolButton;
class TkwDBEdit;
class TkwDataControl;

namespace dataset {
class ClientDataSet;
class DataSource;
class Provider;
class Query;
} // namespace dataset

namespace framework {
class DBMemo;
class GridView;
} // namespace framework

// The contacts of the customer's entity: e-mail, phone, fax, mobile and contact text, and (where
// the ERP uses telemarketing) its typed phone numbers. Made by the call screen and shown
// non-modally from its "Contatos" link, on the entity of the open call's customer.
class TF_TelemarketingTelefoneEntidade : public TCF_Single_Form7 {
    Q_OBJECT
public:
    explicit TF_TelemarketingTelefoneEntidade(QWidget *parent = nullptr);

    framework::ToolButton *B_Gravar = nullptr;

    QFrame *pnlEntidade = nullptr;
    TkwDBEdit *edtEmail = nullptr;
    framework::DBMemo *mmContato = nullptr;
    TkwDBEdit *edtFone = nullptr;
    TkwDBEdit *edtFax = nullptr;
    TkwDBEdit *edtCelular = nullptr;

    QFrame *pnlBotoes = nullptr;
    QToolButton *b_exclui = nullptr;
    QToolButton *b_adiciona = nullptr;
    framework::GridView *cxGridTelefones = nullptr;

    dataset::Query *Q_Entidade = nullptr;
    dataset::Provider *DSP_Entidade = nullptr;
    dataset::ClientDataSet *cdsEntidade = nullptr;
    dataset::DataSource *dsEntidade = nullptr;
    dataset::Query *Q_Telefones = nullptr;
    dataset::Provider *DSP_Telefones = nullptr;
    dataset::ClientDataSet *CDS_Telefones = nullptr;
    dataset::DataSource *DTS_Telefones = nullptr;
    TkwDataControl *kwDataControlTelefones = nullptr;

protected:
    void FormShow() override;
    bool FormKeyPress(QKeyEvent *event) override;
    void FormCloseQuery(bool &canClose) override;
    void FormClose() override;

private:
    void createDataSets();
    QFrame *createEntityPanel();
    QFrame *createButtonsPanel();
    void createPhoneGrid();

    void B_GravarClick();
    void b_adicionaClick();
    void CDS_TelefonesAfterInsert();
    void CDS_TelefonesBeforePost();
};
