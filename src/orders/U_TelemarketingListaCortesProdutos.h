#pragma once

#include "framework/C_Single_Form.h"

class QTabWidget;
class QToolButton;

namespace db {
class Connection;
}
namespace dataset {
class ClientDataSet;
class DataSource;
class Provider;
class Query;
} // namespace dataset
namespace framework {
class BandedGridView;
}

namespace orders {
class PedidoEmDigitacao;
}

// The quantities cut from earlier order items of the call's customer (every customer for code 0):
// the pending ones, which the agent selects to discard for good or to recover into the order being
// taken, and the discarded ones.
class TF_TelemarketingListaCortesProdutos : public TCF_Single_Form7 {
    Q_OBJECT
public:
    // `pedido` is the order being taken, which receives the recovered cuts.
    TF_TelemarketingListaCortesProdutos(orders::PedidoEmDigitacao &pedido, QWidget *owner = nullptr);

    framework::ToolButton *B_Recuperar = nullptr;
    framework::ToolButton *B_Descartar = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabPendentes = nullptr;
    QWidget *TabDescartados = nullptr;
    QWidget *pnlSelecao = nullptr;
    QToolButton *btnSelecionarTodos = nullptr;
    QToolButton *btnDesmarcarTodos = nullptr;
    QToolButton *btnInverterSelecao = nullptr;
    framework::BandedGridView *cxGridPendentes = nullptr;
    framework::BandedGridView *cxGridDescartados = nullptr;

    dataset::Query *Q_Pendentes = nullptr;
    dataset::Provider *DSP_Pendentes = nullptr;
    dataset::ClientDataSet *CDS_Pendentes = nullptr;
    dataset::DataSource *DS_Pendentes = nullptr;
    dataset::Query *Q_Descartados = nullptr;
    dataset::Provider *DSP_Descartados = nullptr;
    dataset::ClientDataSet *CDS_Descartados = nullptr;
    dataset::DataSource *DS_Descartados = nullptr;

protected:
    void FormShow() override;

private:
    enum class Marca { Todos, Nenhum, Inverte };

    void createDataSets();
    QWidget *createPendingPage();
    QWidget *createDiscardedPage();
    void reabrePendentes();
    void reabreDescartados();
    void CDS_PendentesAfterOpen();
    void marcaSelecao(Marca marca);
    void B_DescartarClick();
    void B_RecuperarClick();
    // Adds the recovered cut of the current pending row to its product's consultation row; false
    // when the order's price table has no row of the product for the selected payment condition.
    bool recuperaNaConsulta();

    orders::PedidoEmDigitacao &pedido_;
};

namespace orders {
// What the call screen's "&Cortes" does: shows the customer's cuts modally over `owner`.
void mostraCortesProdutos(QWidget *owner, PedidoEmDigitacao &pedido);

// Discards for good the cuts of the items listed under keyed list 19 of the session of
// `connection`: stamps them with the server's date and the session's user. A cut another session
// discarded meanwhile keeps who discarded it first. Returns how many cuts this call discarded.
int descartaCortesListados(db::Connection &connection);
} // namespace orders
