#pragma once

#include "orders/ItemRules.h"

#include <QList>

class TDMTelemarketing;

namespace dataset {
class DataSet;
}

namespace orders {

// The keyed list (ZELTA.CLAUSULA_IN) of the earlier order items whose cut the order being taken
// recovered; finalizing the order marks them redeemed.
inline constexpr int chaveResgate = 91;

// Moves the price consultation to the row of the product for the payment condition; a table priced
// alike for every condition ('UN') lists its products under condition 0. False (and unmoved) when
// the table has no such row.
bool localizaNaConsulta(dataset::DataSet &consulta, double produto, double condicao);

// The staging side of recovering cuts into the order being taken: each product's consultation
// row, which carries the recovered quantity, is staged and written into the order (InsereProdutos;
// in "Edit" the staged items are then written together and the order's item list reopened). A
// product refused by the item rules, or failing on the server, is left out after the agent was
// told. Returns the products that were staged.
QList<double> incluiProdutosRecuperados(TDMTelemarketing &dm, OrderMode mode, const QList<double> &produtos,
                                        double condicao);

} // namespace orders
