#pragma once

#include "framework/C_Single_Form.h"

class QComboBox;

namespace dataset {
class ClientDataSet;
class DataSource;
class Provider;
class Query;
} // namespace dataset

// Cancels one order with a cancellation motive. An order paid through a card payment link has its
// card transaction voided and its link deleted at the checkout service first; when that fails the
// order stays as it was.
class TF_TelemarketingPedidoCancelamento : public TCF_Single_Form7 {
    Q_OBJECT
public:
    explicit TF_TelemarketingPedidoCancelamento(QWidget *owner = nullptr);

    // The order to cancel (SEQUENCIAL_PEDIDO), set before the window is shown.
    double pedido = 0;

    dataset::Query *Q_Motivo = nullptr;
    dataset::Provider *DSP_Motivo = nullptr;
    dataset::ClientDataSet *CDS_Motivo = nullptr;
    dataset::DataSource *DTS_motivo = nullptr;
    dataset::Query *Q_Pedido = nullptr;
    QComboBox *cmbMotivo = nullptr;
    framework::ToolButton *btnConfirma = nullptr;

    // Undoes the order's card payment at the checkout service: true when there is nothing to undo
    // or it was undone; false for a card order whose species has no checkout integration (the
    // agent is told). A failure of the service throws "Erro ao comunicar com a Cielo " and its text.
    bool cancelaPagamentoCartao(const QString &sequencialPedido);

protected:
    void FormShow() override;

private:
    void btnConfirmaClick();
    double motivoSelecionado() const;
};

namespace orders {
// What the sales page and the customer profile do once the agent confirmed cancelling the order:
// the window on the order, shown modally over `owner` and released; the opener then reloads its
// list, which shows the outcome.
void mostraCancelamentoPedido(QWidget *owner, double pedido);
} // namespace orders
