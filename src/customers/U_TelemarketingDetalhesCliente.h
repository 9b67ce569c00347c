#pragma once

#include "framework/C_DetailGrid7.h"

class QGroupBox;
class QToolButton;
class QLineEdit;
class TkwDBEdit;
class TkwDataControl;
class TkwPesquisa;

namespace dataset {
class ClientDataSet;
class DataSource;
class Provider;
class Query;
} // namespace dataset

namespace framework {
class GridView;
}

// The customer's main and billing addresses and delivery places, on the customer of the open
// call. Made once by the console and shown again whenever it is needed: each showing reloads the
// customer and keeps its row in edit until "&Grava" saves it ("&Sair" leaves it unsaved).
class TF_TelemarketingDetalhesCliente : public TCF_DetailGrid7 {
    Q_OBJECT
public:
    // The newest one becomes F_TelemarketingDetalhesCliente.
    explicit TF_TelemarketingDetalhesCliente(QWidget *parent = nullptr);
    ~TF_TelemarketingDetalhesCliente() override;

    QGroupBox *grpEnderecoPrincipal = nullptr;
    QGroupBox *grpEnderecoCobranca = nullptr;
    QGroupBox *grpLocalEntrega = nullptr;

    TkwDBEdit *edtCep = nullptr;
    TkwPesquisa *kwPesquisaCep = nullptr;
    TkwDBEdit *edtEndereco = nullptr;
    TkwDBEdit *edtNumero = nullptr;
    TkwDBEdit *edtBairro = nullptr;
    TkwDBEdit *edtCidade = nullptr;
    TkwDBEdit *edtUF = nullptr;
    TkwPesquisa *kwPesquisaUF = nullptr;
    TkwDBEdit *edtPontoReferencia = nullptr;
    TkwDBEdit *edtFone = nullptr;
    TkwDBEdit *edtFax = nullptr;
    TkwDBEdit *edtEmail = nullptr;
    TkwDBEdit *edtCaixaPostal = nullptr;

    TkwDBEdit *edtCepCobranca = nullptr;
    TkwPesquisa *kwPesquisaCepCobranca = nullptr;
    TkwDBEdit *edtEnderecoCobranca = nullptr;
    TkwDBEdit *edtNumeroCobranca = nullptr;
    TkwDBEdit *edtBairroCobranca = nullptr;
    TkwDBEdit *edtCidadeCobranca = nullptr;
    TkwDBEdit *edtPontoReferenciaCobranca = nullptr;
    TkwDBEdit *edtFoneCobranca = nullptr;
    TkwDBEdit *edtFaxCobranca = nullptr;
    TkwDBEdit *edtEmailCobranca = nullptr;
    TkwDBEdit *edtCaixaPostalCobranca = nullptr;
    TkwDBEdit *edtCnpjCobranca = nullptr;

    QToolButton *b_adiciona = nullptr;
    QToolButton *B_Altera = nullptr;
    QToolButton *b_exclui = nullptr;
    framework::GridView *cxGridLocalEntrega = nullptr;

    dataset::Query *Q_Cliente = nullptr;
    dataset::Provider *DSP_Cliente = nullptr;
    dataset::ClientDataSet *CDS_Cliente = nullptr;
    dataset::DataSource *DTS_Cliente = nullptr;
    dataset::Query *Q_LocalEntrega = nullptr;
    dataset::Provider *DSP_LocalEntrega = nullptr;
    dataset::ClientDataSet *CDS_LocalEntrega = nullptr;
    dataset::DataSource *DTS_LocalEntrega = nullptr;
    dataset::Query *Q_AtualizaEntidade = nullptr;
    dataset::Query *Q_PermissaoUsuario = nullptr;

    TkwDataControl *kwDataControlCliente = nullptr;
    TkwDataControl *kwDataControlLocalCobranca = nullptr;

protected:
    void FormShow() override;
    void FormClose() override;
    void B_GravaClick() override;
    void Adiciona1Click() override;
    void Modifica1Click() override;
    void Exclui1Click() override;

private:
    void createDataSets();
    QWidget *createMainAddress();
    QWidget *createBillingAddress();
    QWidget *createDeliveryPlaces();
    TkwDBEdit *boundEdit(const QString &name, const QString &field, QWidget *parent);

    void aplicaPermissao();
    void CDS_ClienteAfterPost();
    void b_adicionaClick();
    void CDS_LocalEntregaAfterInsert();
    void CDS_LocalEntregaBeforePost();
    void rememberLoadedCeps();

    QString cepCarregado_;
    QString cepCobrancaCarregado_;
};

// The console's details window (the console owns it), shown again by the call screen's
// "Endereços"; null while there is none.
extern TF_TelemarketingDetalhesCliente *F_TelemarketingDetalhesCliente;
