#pragma once

namespace orders {

// What the item dialog reads from, and calls on, the screen that opens it: the call screen, which
// sits above this folder and implements it.
class ItemDialogOwner {
public:
    virtual ~ItemDialogOwner() = default;

    // The customer's agreement adds its percentage to the prices (1): the price is then not typed.
    virtual double vCondicaoDescontoAcrescer() const = 0;
    // The order's table negotiates a quantity per order ("mix").
    virtual bool vExibirQtdeNegociadaMixProduto() const = 0;
    // Refills the minimum prices of the order's item grid.
    virtual void ItemPreenchePrecoMinimo() = 0;
};

} // namespace orders
