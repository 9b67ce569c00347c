#pragma once

#include "framework/C_DetailGrid7.h"

#include <array>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TkwDBEdit;

namespace dataset {
class ClientDataSet;
class DataSource;
class Provider;
class Query;
} // namespace dataset

// A request to the credit department for a new credit limit of one customer: the customer's
// identification and credit situation, the limit asked for and why. Saving records one pending
// request ("P", origin "TE"); evaluating it happens elsewhere in the ERP.
class TF_Solicita_Alteracao_Credito : public TCF_DetailGrid7 {
    Q_OBJECT
public:
    explicit TF_Solicita_Alteracao_Credito(QWidget *owner = nullptr);

    // Prepares a new request for the customer (called before the window is shown).
    void dadosCliente(double ACodigoCliente);

    dataset::Query *Q_SolicitarCredito = nullptr;
    dataset::Provider *DSP_SolicitarCredito = nullptr;
    dataset::ClientDataSet *CDS_SolicitarCredito = nullptr;
    dataset::DataSource *DTS_SolicitarCredito = nullptr;
    dataset::DataSource *DS_EstaSolicitacao = nullptr;
    dataset::Query *Q_SituacaoCliente = nullptr;
    dataset::DataSource *DS_SituacaoCliente = nullptr;

    // Identification.
    TkwDBEdit *edtCodigoCliente = nullptr;
    QLabel *lblDocumento = nullptr;
    TkwDBEdit *edtCgc = nullptr;
    QLabel *lblNome = nullptr;
    TkwDBEdit *edtRazaoSocial = nullptr;
    TkwDBEdit *edtNomeFantasia = nullptr;

    // What the agent asks for.
    QLineEdit *edtValorSolicitado = nullptr;
    QPlainTextEdit *memMotivo = nullptr;

    // "Situação do Cliente": the customer's and the chain's figures, row by row.
    QGroupBox *grpSituacaoCliente = nullptr;
    std::array<QLabel *, 6> lblCliente{};
    std::array<QLabel *, 6> lblRede{};
    QLabel *lblDescricaoSituacao = nullptr;

    // "Esta Solicitação".
    QLabel *lblInfoSituacao = nullptr;
    QLabel *lblUsuario = nullptr;
    QLabel *lblDataSituacao = nullptr;
    QLabel *lblUsuarioAprovacao = nullptr;

protected:
    void FormShow() override;
    void FormClose() override;
    void B_GravaClick() override;

private:
    void createDataSets();
    void createControls();
    QWidget *createRequest();
    QWidget *createSituation();
    QWidget *createThisRequest();

    void edtCodigoClienteExit();
    void ajustaTipoPessoa(const QString &tipoPessoa);
    void mostraSituacao();
    void mostraEstaSolicitacao();
    void edtValorSolicitadoExit();
    // The limit typed, as a number; tells the agent what is wrong and stops otherwise.
    double valorSolicitado() const;
};

namespace customers {
// What the console does for "Solicitar Crédito": a new request for the customer, shown modally
// over `owner`; without a customer (code 0) the agent is told to select one and nothing opens.
void solicitaAlteracaoCredito(QWidget *owner, double codigoCliente);
} // namespace customers
