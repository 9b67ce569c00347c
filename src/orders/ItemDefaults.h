#pragma once

namespace dataset {
class DataSet;
}

namespace orders {

// The volume band (1 to 6) a quantity falls into on a price consultation row: the next band is
// taken while the quantity exceeds the current band's limit (FAIXA1 to FAIXA5) and the next band
// has a title (TITULO_FAIXA2 to TITULO_FAIXA6).
int volumeBand(const dataset::DataSet &consulta, double quantity);

// The unit value an item starts with when its consultation row has none: the price of the band
// the desired quantity falls into for a table negotiating a mix, else the table's price; lowered
// to the promotional price when there is a lower one.
double defaultUnitValue(const dataset::DataSet &consulta, bool mixTable, double desiredQuantity);

// RESTANTE_MIX_PRODUTO: the negotiated quantity the items do not reach yet, never below 0.
double restanteMixProduto(double quantidadePrevista, double totalQuantidadeItem);

} // namespace orders
