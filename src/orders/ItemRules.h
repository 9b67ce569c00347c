#pragma once

#include <functional>

class TDMTelemarketing;

namespace dataset {
class DataSet;
}

namespace orders {

// "Insert" takes a new order (items staged), "Edit" changes an open one (its items directly).
enum class OrderMode { Insert, Edit };

// The call screen's fields the item rules read and write.
struct ItemRuleState {
    bool vExibirQtdeNegociadaMixProduto = false; // the table negotiates a quantity per order
    std::function<void()> focusQuantity;         // the item dialog's quantity edit, while it shows
    double sequencial_linha = 0;                  // line of the last item saved
    double xPeso = 0;                             // net weight of its product (0 when unknown)
    double MediaQuantidade = 0;                   // boxes of a unit item
    double valor_total_pedido = 0;                // order value the credit checks use
};

// Completes and checks the item being saved, the current row of `item` (the staged items or the
// items of the order being changed) against the order header of the data module: discount type,
// product, line, total, credit, release in the table and the price rules. A refusal tells the
// agent why and ends with framework::SilentStop; the row keeps its pending edit.
void checkItem(TDMTelemarketing &dm, dataset::DataSet &item, OrderMode mode, ItemRuleState &state);

// The configuration UTILIZA_TABELA_PRECO is 1 (the price rules of the table apply); false when it
// cannot be read.
bool ValidaTabelaPreco();

} // namespace orders
