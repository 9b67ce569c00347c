#pragma once

#include "framework/C_Single_Form.h"

class QComboBox;
class QPushButton;

namespace dataset {
class ClientDataSet;
class DataSource;
class Provider;
class Query;
} // namespace dataset

// The choice of the sales agent a call, schedule or occurrence is for, among the customer's
// agents: none stops with a warning, one is taken without asking, several are offered with the
// user's own agent first.
class TF_TelemarketingSelecionaAgente : public TCF_Single_Form7 {
    Q_OBJECT
public:
    explicit TF_TelemarketingSelecionaAgente(QWidget *parent = nullptr);

    dataset::Query *Q_SelecionaAgente = nullptr;
    dataset::Provider *DSP_SelecionaAgente = nullptr;
    dataset::ClientDataSet *CDS_SelecionaAgente = nullptr;
    dataset::DataSource *DS_SelecionaAgente = nullptr;
    QComboBox *DBLookupComboBox1 = nullptr;
    QPushButton *B_Ok = nullptr;
    QPushButton *B_Cancelar = nullptr;

    bool cancelarOperacao = false;

    // `codigoRepresentanteSelecionado` comes in as the queue row's agent and goes out as the
    // agent chosen (0 with an empty name when the customer has none).
    void selecionarRepresentante(double codigoCliente, double codigoRepresentanteUltimaVenda,
                                 double &codigoRepresentanteSelecionado, QString &nomeRepresentanteSelecionado,
                                 bool &cancelar);

protected:
    bool FormKeyPress(QKeyEvent *event) override;

private:
    void B_CancelarClick();
};

// Runs the agent choice with a dialog of its own; false when the operation is to stop.
bool escolheAgente(QWidget *parent, double codigoCliente, double codigoAgenteUltimaVenda, double &codigoRepresentante,
                   QString &nomeRepresentante);
