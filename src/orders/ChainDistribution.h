#pragma once

#include "data/SqlFragments.h"

#include <QVariant>

namespace dataset {
class DataSet;
}

// The distribution of an order's items over the stores of its customer's chain
// (ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE): one row per item of the order, with 50 store slots. A
// slot is an order-wide column: it holds the same store in every row of the order, and each
// chosen store holds a slot of its own. Every statement here runs on the module's connection and
// commits with it (or with the transaction the caller holds).
namespace orders::distribuicao {

inline constexpr int maxLojas = data::sql::storeSlots;

// A distribution row, with its slots empty, for every item of the order that has none.
void criaLinhas(double pedido);

// Every item of the order gets a distribution row, and every row holds the order's stores in their
// slots (for each slot, the store of the first row that fills it), in one statement that writes
// only the rows that differ: items added after the stores were chosen receive them.
void completaLinhas(double pedido);

// Whether `linhas`, the order's items each with its distribution row as the page reads them
// (ID_PEDIDO_DISTRIBUICAO_REDE and CODIGO_CLIENTE_1 to CODIGO_CLIENTE_50), are what completaLinhas
// leaves: every item has its row, and each slot holds the same store, or none, in every row.
bool linhasCompletas(const dataset::DataSet &linhas);

// Slot `coluna` (1 to 50) of every distribution row of the order holds `cliente`; a null frees
// it. The slot's quantities stay as they are.
void gravaColuna(double pedido, int coluna, const QVariant &cliente);

// A store newly chosen for the order takes the first free slot of every row, with no quantities;
// refused with an error when every slot is taken.
void adicionaLoja(double pedido, double cliente);

// Every distribution row of the order goes, quantities included.
void excluiDistribuicao(double pedido);

// An item saved into a distributed order that has no distribution row gets one, with the stores
// of one of the order's rows in the same slots (none when the order has no row yet) and no
// quantities. No commit of its own: it belongs to the item's save.
void incluiItem(double pedido, double sequencialItemPedido);

} // namespace orders::distribuicao
