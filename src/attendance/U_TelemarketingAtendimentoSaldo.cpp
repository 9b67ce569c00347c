// Stock tests of the order's items, for companies that cut orders automatically.

#include "attendance/U_TelemarketingAtendimento.h"

#include "data/U_DMTelemarketing.h"
#include "dataset/ClientDataSet.h"
#include "framework/Prompts.h"
#include "host/U_Global_Library.h"

#include <QCheckBox>
#include <cmath>

namespace {

// The product's boxes available for sale in the company's default warehouse today, plus the boxes
// of it the order holds already (weight items as their weight over the product's net weight).
const QString disponivelCaixa = QStringLiteral(R"(
SELECT coalesce((SELECT sum(s.qtde_disponivel_producao)
                   FROM zelta_ven.produto pr
                   CROSS JOIN LATERAL zelta_mat.pkg_saldo_estoque__ppl_saldo_disponivel(
                          :CODIGO_EMPRESA, :ALMOXARIFADO_PADRAO, pr.codigo_material, date_trunc('day', zelta.sysdate())) s
                  WHERE pr.sequencial_produto = :SEQUENCIAL_PRODUTO AND s.sequencial_produto = pr.sequencial_produto), 0)
     + coalesce((SELECT round(sum(CASE WHEN i.tipo_unidade_medida = 'P'
                                       THEN round(i.quantidade / nullif(pr.peso_liquido, 0), 3)
                                       ELSE i.quantidade END))
                   FROM zelta_ven.item_pedido i
                   JOIN zelta_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto
                  WHERE i.sequencial_pedido = :SEQUENCIAL_PEDIDO AND i.sequencial_produto = :SEQUENCIAL_PRODUTO), 0)
       AS disponivel_caixa)");

// Whole boxes, halves to the even one.
double wholeBoxes(double value) { return std::nearbyint(value); }

} // namespace

// Tells whether the stock covers the quantity, and shows the error itself when it does not, so
// callers need no message of their own. Boxes the order already holds count as available: with 10
// free and 5 in the order, a request for 15 passes. The text serves the message only.
bool TF_TelemarketingAtendimento::verificaSaldoProduto(const QString &texto, double pedido, double produto,
                                                       double quantidade)
{
    // Each half of the sum falls back to 0, so a product with neither stock nor items in the order
    // yields 0, not null. A weight item of 24 with a net weight of 10 counts as 2.4 before the sum
    // is rounded; a net weight of 0 turns into null and adds nothing.
    const double disponivel = Global_Library->DBXConnection
                                  .scalar(disponivelCaixa, {{QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa()},
                                                            {QStringLiteral("ALMOXARIFADO_PADRAO"),
                                                             parametroVendas(QStringLiteral("ALMOXARIFADO_PADRAO"))},
                                                            {QStringLiteral("SEQUENCIAL_PRODUTO"), produto},
                                                            {QStringLiteral("SEQUENCIAL_PEDIDO"), pedido}})
                                  .toDouble();
    // Both sides are rounded first, so small fractions do not refuse an item: for 10 wanted, 9.6
    // available rounds to 10 and passes, while 9.4 rounds to 9 and fails.
    if (wholeBoxes(disponivel) >= wholeBoxes(quantidade))
        return true;
    // All three values go into a single arg call, which fills the places in one pass; a percent
    // sign with a digit in the product's description is then not taken for a place. The stock is
    // shown unrounded.
    framework::showError(
        QStringLiteral("Operação não permitida! Foram informadas %1 unidades para o produto (%2) e a digitação de "
                       "pedidos está configurado para Corte Automático de Pedido e o Produto (%2) possui %3 no "
                       "estoque.)")
            .arg(QString::number(wholeBoxes(quantidade)), texto, QString::number(disponivel)),
        QStringLiteral(".:Erro:."));
    return false;
}

// Has three ways out: true when the items pass or no test applies, false at the first item short
// of stock, and a SilentStop when that happens with chain distribution ticked.
bool TF_TelemarketingAtendimento::verificaSaldoDistribuicao()
{
    const bool corteAutomatico = parametroVendas(QStringLiteral("CORTE_AUTOMATICO_PEDIDO")) > 0;
    // The test applies only when a negotiated quantity mode is on and the company cuts orders
    // automatically; otherwise the items are not looked at.
    if (!(vQtdeNegociadaPorItem || vExibirQtdeNegociadaMixProduto) || !corteAutomatico)
        return true;
    dataset::ClientDataSet *itens = DM->CDS_TempItemPedido;
    // The temporary items are preferred; when they are closed or empty, the items of the order
    // being changed are tested instead.
    if (!itens->active() || itens->isEmpty())
        itens = DM->CDS_ItemPedidoEdicao;
    if (!itens->active())
        return true;
    const double pedido = DM->CDS_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).asFloat();
    // Moves the cursor of the shared cache and leaves it on the last row tested, which on a
    // failure is the item short of stock.
    for (int row = 0; row < itens->recordCount(); ++row) {
        itens->moveTo(row);
        const auto text = [itens](const char *field) { return itens->fieldByName(QLatin1String(field)).asString(); };
        if (verificaSaldoProduto(text("CODIGO_PRODUTO") + u'-' + text("DESCRICAO"), pedido,
                                 itens->fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).asFloat(),
                                 itens->fieldByName(QStringLiteral("QTDE_UN")).asFloat()))
            continue;
        if (!ckbDistribuicaoRede->isChecked())
            return false;
        framework::showSystemWarning(
            QStringLiteral("Pedido não possui saldo, para seguir desmarque a opção \"Distribuição de Rede\"! "));
        // The agent has been told already, so the exception carries no message; it keeps the steps
        // after the call from running.
        throw framework::SilentStop();
    }
    return true;
}
