#include "attendance/AttendanceWindows.h"

#include "attendance/U_TelemarketingAtendimento.h"
#include "orders/U_TelemarketingUltimasComprasProduto.h"
#include "payment/U_HistoricoTransacaoPagamentoCRM.h"

namespace attendance {

void abreRegistroOcorrencia(TF_TelemarketingAtendimento &) {}

void abreCortesProdutos(TF_TelemarketingAtendimento &) {}

void abreUltimasComprasProduto(TF_TelemarketingAtendimento &screen) { orders::mostraUltimasComprasProduto(&screen); }

void abreHistoricoPagamento(TF_TelemarketingAtendimento &screen, double sequencialPedido)
{
    payment::mostraHistoricoTransacao(&screen, sequencialPedido);
}

void abreDestinosRede(TF_TelemarketingAtendimento &) {}

void abreEnderecos(TF_TelemarketingAtendimento &, bool) {}

void abreContatos(TF_TelemarketingAtendimento &, bool) {}

} // namespace attendance
