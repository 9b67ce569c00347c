// The order's items on the call screen: adding a product, the staged items and the items of an
// order being changed, minimum prices, and the chain distribution's rows.

#include "attendance/U_TelemarketingAtendimento.h"

#include "data/U_DMTelemarketing.h"
#include "dataset/Query.h"

// The item dialog's product search reads keyed list 12.
void TF_TelemarketingAtendimento::incluirProduto() { garanteListaProdutos(); }

void TF_TelemarketingAtendimento::ItemPreenchePrecoMinimo() {}

void TF_TelemarketingAtendimento::copiaItensParaConsulta() {}

void TF_TelemarketingAtendimento::Q_TempItemPedidoBeforeOpen(dataset::DataSet &)
{
    DM->Q_TempItemPedido->paramByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))
        .setValue(DM->CDS_Pedido->active() && DM->CDS_Pedido->currentRow() >= 0
                      ? DM->CDS_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO")).value()
                      : QVariant());
}

void TF_TelemarketingAtendimento::Q_TempItemPedidoAfterScroll(dataset::DataSet &) {}

void TF_TelemarketingAtendimento::CDS_TempItemPedidoAfterOpen(dataset::DataSet &) {}

void TF_TelemarketingAtendimento::CDS_TempItemPedidoBeforePost(dataset::DataSet &) {}

void TF_TelemarketingAtendimento::CDS_TempItemPedidoAfterPost(dataset::DataSet &) { travaCabecalho(); }

void TF_TelemarketingAtendimento::CDS_TempItemPedidoAfterScroll(dataset::DataSet &) {}

void TF_TelemarketingAtendimento::CDS_ItemPedidoEdicaoBeforePost(dataset::DataSet &) {}

void TF_TelemarketingAtendimento::CDS_ItemPedidoEdicaoBeforeDelete(dataset::DataSet &) {}

void TF_TelemarketingAtendimento::CDS_ItemDistribuicaoRedeBeforePost(dataset::DataSet &) {}
