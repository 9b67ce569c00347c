#pragma once

#include "framework/C_Single_Form.h"

class QWidget;

namespace dataset {
class DataSource;
class Query;
} // namespace dataset

namespace framework {
class GridView;
}

// The card transactions of one order, read-only: link created, payment queried, value captured,
// cancellations, with their dates, validity, value, status and reason.
class TF_HistoricoTransacaoPagamentoCRM : public TCF_Single_Form7 {
    Q_OBJECT
public:
    explicit TF_HistoricoTransacaoPagamentoCRM(QWidget *owner = nullptr);

    // The order whose history the window shows; read again each time the window is shown.
    void SetSequencialPedido(double ASequencialPedido);

    dataset::Query *Q_HistoricoTransacao = nullptr;
    dataset::DataSource *DS_HistoricoTransacao = nullptr;
    framework::GridView *cxGridHistoricoTransacaoDBTableView1 = nullptr;

protected:
    void FormShow() override;

private:
    double sequencialPedido_ = 0;
};

namespace payment {
// What the call screen does: shows the order's history modally over `owner` and releases it.
void mostraHistoricoTransacao(QWidget *owner, double sequencialPedido);
} // namespace payment
