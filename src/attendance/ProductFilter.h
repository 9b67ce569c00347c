#pragma once

#include <QList>
#include <QString>
#include <functional>

namespace dataset {
class DataSet;
}

namespace attendance {

// The product filter boxes of the call screen, as ticked. Before the agent's saved choice is
// restored, "Pedido Atual", "Ultima Compra" and "Cortes" are ticked.
struct ProductFilterBoxes {
    bool todos = false;
    bool pedidoAtual = true;
    bool ultimaCompra = true;
    bool jaComprados = false;
    bool nuncaComprados = false;
    bool promocoes = false;
    bool cortes = true;

    bool anyOfTheSix() const
    {
        return pedidoAtual || ultimaCompra || jaComprados || nuncaComprados || promocoes || cortes;
    }
};

// The local filter of the price consultation that lets through the products the ticked boxes
// ask for: in the order being taken, bought in the last invoiced order, bought before, never
// bought, in promotion, with pending cuts. Empty when "TODOS" shows every product; a filter that
// lets nothing through when no product qualifies. `comprados` lists the customer's invoiced
// products; it is asked at most once, and only when a box needs it. Reads every row of
// `consultation`, whose own filter must be off.
QString productFilterText(const dataset::DataSet &consultation, const ProductFilterBoxes &boxes,
                          const std::function<QList<double>()> &comprados);

} // namespace attendance
