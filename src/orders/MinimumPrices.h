#pragma once

#include "orders/ItemRules.h"
#include "orders/PriceFunction.h"

namespace orders {

// What the item grid's minimum prices are computed for: the call screen's selected table and
// campaign when a new order is taken; an order being changed keeps its own table and each item
// its own campaign.
struct MinimumPriceContext {
    OrderMode mode = OrderMode::Insert;
    bool vExibirQtdeNegociadaMixProduto = false;
    double selectedTable = 0;
    double selectedCampaign = 0;
};

// The order header negotiates a mix quantity (FECHADO set and not above 0): only then are minimum
// prices shown and compared.
bool showsMinimumPrices(const dataset::DataSet &pedido);

// Which of an item row's own values the price function takes instead of the order's.
struct MinimumPriceRows {
    bool ownTable = false;    // the row's SEQUENCIAL_TABELA_PRECO (the order's when the row has none)
    bool ownCampaign = false; // the row's ID_CAMPANHA_FIFO
};

// Shows each item row's minimum price from the price function in its PRECO_MINIMO, formatted
// "###,##0.0000", when it is above 0. `order` holds the order's share of the arguments; the
// quantity priced is the order's mix quantity (QUANTIDADE_PREVISTA, or the rows' total when
// greater) when `mix`, else the row's QUANTIDADE_ITEM_FATOR.
void fillMinimumPrices(dataset::DataSet &items, dataset::Query &Q_PPL_TABELA_PRECO, PriceArguments order,
                       double quantidadePrevista, bool mix, MinimumPriceRows rows);

// ItemPreenchePrecoMinimo: writes each item's minimum price from the price function, formatted
// "###,##0.0000", into its "Preço Mínimo" (PRECO_MINIMO) when it is above 0. Does nothing unless
// showsMinimumPrices, or while the item list is being edited.
void ItemPreenchePrecoMinimo(TDMTelemarketing &dm, dataset::DataSet &items, const MinimumPriceContext &context);

// The item of `row` sells below its minimum price (compared at four places).
bool belowMinimum(const dataset::DataSet &items, int row);

// verificaPrecoMinimo: some item sells below its minimum; `current` (the flag's last value) when
// the header does not show minimum prices.
bool verificaPrecoMinimo(const dataset::DataSet &pedido, const dataset::DataSet &items, bool current);

} // namespace orders
