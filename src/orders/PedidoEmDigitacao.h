#pragma once

#include <QList>

namespace orders {

// The order being taken on the call screen, as the cut products list reaches it: the list recovers
// cuts into the price consultation (CDS_ConsultaPrecos) and hands them over here to become items.
// The call screen implements it.
class PedidoEmDigitacao {
public:
    virtual ~PedidoEmDigitacao() = default;

    // SEQUENCIAL_CONDICAO_PAGAMENTO selected for the order.
    virtual double condicaoPagamentoSelecionada() const = 0;

    // Makes the recovered products (SEQUENCIAL_PRODUTO) items of the order. Each one's
    // consultation row (of the selected payment condition, or of condition 0 in a table priced
    // alike for all) carries the recovered quantity added to what the agent had chosen, with its
    // unit value and total. The order takes the price table of those rows and keeps its payment
    // condition. Returns the products that became items; a product refused by the item rules is
    // left out (the agent was told why), and its cuts stay pending.
    virtual QList<double> incluiProdutosRecuperados(const QList<double> &produtos) = 0;
};

} // namespace orders
