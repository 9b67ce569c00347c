#pragma once

namespace dataset {
class DataSet;
class Query;
} // namespace dataset

namespace console {

// possuiPedidosDistribuidos: the order of the current row of `pedido` (SEQUENCIAL_PEDIDO,
// SEQUENCIAL_PEDIDO_ORIGEM, DISTRIBUICAO_REDE) is a chain order of its own that was split into
// store orders.
bool possuiPedidosDistribuidos(const dataset::DataSet &pedido);

// ReabrePedido: opens again the order of the current row of the sales page (`vendas`) so that the
// call screen can change it, or tells the agent why it may not and returns false, leaving the order
// untouched. A user without the reopening right may reopen only an incomplete order; an order with
// a card pre-authorisation (the species type read through `Q_EspecieCobranca`) or made by a stock
// transfer is never reopened here. A chain order split into store orders goes back to approved and
// its store orders are undone. Each step commits on its own.
bool reabrePedido(const dataset::DataSet &vendas, dataset::Query &Q_EspecieCobranca);

} // namespace console
