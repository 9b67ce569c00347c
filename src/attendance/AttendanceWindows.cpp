#include "attendance/AttendanceWindows.h"

#include "attendance/U_TelemarketingAtendimento.h"
#include "attendance/U_TelemarketingAtendimentoRede.h"
#include "framework/Modal.h"
#include "orders/U_TelemarketingUltimasComprasProduto.h"
#include "payment/U_HistoricoTransacaoPagamentoCRM.h"

#include <memory>

namespace attendance {

void abreRegistroOcorrencia(TF_TelemarketingAtendimento &) {}

void abreCortesProdutos(TF_TelemarketingAtendimento &) {}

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

} // namespace attendance
