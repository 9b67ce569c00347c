#pragma once

class TDMTelemarketing;

namespace dataset {
class ClientDataSet;
}

namespace orders {

// "&Calcular" of a table negotiating a mix: each item of `items` (the staged items of a new order,
// or the items of the order being changed) gets the minimum price of the order's negotiated
// quantity (QUANTIDADE_PREVISTA of the header) as its unit value, in the order and in the item
// list (whose rules then run), and its consultation row shows it. Items the price function gives
// no minimum for are left alone.
void recalculaPrecosMix(TDMTelemarketing &dm, dataset::ClientDataSet &items);

} // namespace orders
