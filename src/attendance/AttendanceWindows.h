#pragma once

class TF_TelemarketingAtendimento;

// The windows of other units that the call screen opens. Each is reached from here alone, so
// that each is wired in one place; until its unit exists a window is simply not opened.
namespace attendance {

// The occurrence dialog for an occurrence during the call (not the call's end); the call goes on.
void abreRegistroOcorrencia(TF_TelemarketingAtendimento &screen);
// The customer's pending cuts, to redeem into this order.
void abreCortesProdutos(TF_TelemarketingAtendimento &screen);
// The customer's last purchases of the consultation's current product.
void abreUltimasComprasProduto(TF_TelemarketingAtendimento &screen);
// The payment transactions of the order.
void abreHistoricoPagamento(TF_TelemarketingAtendimento &screen, double sequencialPedido);
// The distribution of the order's items over the chain's stores.
void abreDestinosRede(TF_TelemarketingAtendimento &screen);
// The customer's details and delivery places, and the customer's phones and contacts (both
// non-modal); `permissaoCadastro` allows changing them.
void abreEnderecos(TF_TelemarketingAtendimento &screen, bool permissaoCadastro);
void abreContatos(TF_TelemarketingAtendimento &screen, bool permissaoCadastro);
// The occurrence dialog that ends the call, with the order closed in it (`sequencialPedido`, 0
// when none) when a sale ends (`finalizar`); true when the agent registered the occurrence.
bool encerraAtendimento(TF_TelemarketingAtendimento &screen, double sequencialPedido, bool finalizar);

} // namespace attendance
