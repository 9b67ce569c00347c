/*
 * Turns recovered products into staged order items, one at a time: each is located in the price
 * consultation, because staging works from the row the consultation stands on.
 */
#include "orders/RecoveredCuts.h"

#include "data/U_DMTelemarketing.h"
#include "dataset/ClientDataSet.h"
#include "framework/Handlers.h"
#include "orders/ItemStaging.h"

namespace orders {

bool localizaNaConsulta(dataset::DataSet &consulta, double produto, double condicao)
{
    const QString chave = QStringLiteral("SEQUENCIAL_PRODUTO;SEQUENCIAL_CONDICAO");
    // The condition's own row wins: for condition 7, (produto, 7) is tried before (produto, 0).
    return consulta.active() && (consulta.locate(chave, {produto, condicao}) || consulta.locate(chave, {produto, 0.0}));
}

QList<double> incluiProdutosRecuperados(TDMTelemarketing &dm, OrderMode mode, const QList<double> &produtos,
                                        double condicao)
{
    dataset::ClientDataSet &consulta = *dm.CDS_ConsultaPrecos;
    ItemStaging staging(dm, mode);
    QList<double> incluidos;
    const bool filtrada = consulta.filtered();
    // Lifted so that products outside the current filter can be located too; the former state
    // returns after the loop.
    consulta.setFiltered(false);
    for (double produto : produtos) {
        bool staged = false;
        if (localizaNaConsulta(consulta, produto, condicao) &&
            framework::runHandler([&] { staged = staging.InsereProdutos(); }) && staged)
            incluidos << produto;
    }
    if (mode == OrderMode::Edit && !incluidos.isEmpty() && framework::runHandler([&] { staging.InsereItemPedido(); }) &&
        dm.CDS_ItemPedidoEdicao->active())
        dm.CDS_ItemPedidoEdicao->refresh();
    consulta.setFiltered(filtrada);
    return incluidos;
}

} // namespace orders
