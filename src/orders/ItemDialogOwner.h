#pragma once

namespace orders {

// What the item dialog reads from, and calls on, the screen that opens it: the call screen, which
// sits above this folder and implements it.
class ItemDialogOwner {
public:
    virtual ~ItemDialogOwner() = default;

    // vCondicaoDescontoAcrescer: the customer's agreement adds its percentage to the prices (1),
    // so the price is not typed.
    virtual double condicaoDescontoAcrescer() const = 0;
    // vExibirQtdeNegociadaMixProduto: the order's table negotiates a quantity per order ("mix").
    virtual bool exibirQtdeNegociadaMixProduto() const = 0;
    // Refills the minimum prices of the order's item grid.
    virtual void ItemPreenchePrecoMinimo() = 0;
};

} // namespace orders
