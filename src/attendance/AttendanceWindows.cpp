#include "attendance/AttendanceWindows.h"

#include "attendance/U_TelemarketingAtendimento.h"
#include "attendance/U_TelemarketingAtendimentoRede.h"
#include "framework/DBLookupComboBox.h"
#include "framework/Modal.h"
#include "orders/PedidoEmDigitacao.h"
#include "orders/RecoveredCuts.h"
#include "orders/U_TelemarketingListaCortesProdutos.h"
#include "orders/U_TelemarketingUltimasComprasProduto.h"
#include "payment/U_HistoricoTransacaoPagamentoCRM.h"

#include <memory>

namespace {

// The order the call screen is taking, as the cut products list hands it the cuts it recovered.
class PedidoDaTela : public orders::PedidoEmDigitacao {
public:
    explicit PedidoDaTela(TF_TelemarketingAtendimento &screen) : screen_(screen) {}

    double condicaoPagamentoSelecionada() const override { return screen_.DBLookupComboBox1->keyValue().toDouble(); }

    QList<double> incluiProdutosRecuperados(const QList<double> &produtos) override
    {
        screen_.garantePedidoGravado();
        return orders::incluiProdutosRecuperados(*screen_.DM,
                                                 screen_.modoEdicao() ? orders::OrderMode::Edit
                                                                      : orders::OrderMode::Insert,
                                                 produtos, condicaoPagamentoSelecionada());
    }

private:
    TF_TelemarketingAtendimento &screen_;
};

} // namespace

namespace attendance {

void abreRegistroOcorrencia(TF_TelemarketingAtendimento &) {}

void abreCortesProdutos(TF_TelemarketingAtendimento &screen)
{
    PedidoDaTela pedido(screen);
    orders::mostraCortesProdutos(&screen, pedido);
}

void abreUltimasComprasProduto(TF_TelemarketingAtendimento &screen) { orders::mostraUltimasComprasProduto(&screen); }

void abreHistoricoPagamento(TF_TelemarketingAtendimento &screen, double sequencialPedido)
{
    payment::mostraHistoricoTransacao(&screen, sequencialPedido);
}

void abreDestinosRede(TF_TelemarketingAtendimento &screen)
{
    const auto dialog = std::make_unique<TF_TelemarketingAtendimentoRede>(&screen);
    framework::showModal(dialog.get());
}

void abreEnderecos(TF_TelemarketingAtendimento &, bool) {}

void abreContatos(TF_TelemarketingAtendimento &, bool) {}

bool encerraAtendimento(TF_TelemarketingAtendimento &, double, bool) { return true; }

} // namespace attendance
