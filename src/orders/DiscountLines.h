#pragma once

#include <QDateTime>
#include <QString>

namespace orders {

// What decides which discounts an order's consultation shows: the agent's rights, the customer's
// permission and Suframa registration, and the values of the commercial agreement.
struct DiscountRights {
    int agenteDescontoPromocional = 0;
    int agenteDescontoConcedido = 0;
    int agenteDescontoEspecial = 0;
    int clientePermiteDescontoEspecial = 0;
    QString suframa;
    QDateTime validadeSuframa;
    QDateTime emissaoPedido;
    double acordoPromocional = 0;
    double acordoFinanceiro = 0;
    double acordoEspecial = 0;
};

struct DiscountLines {
    bool page = false;        // the "&Descontos" page
    bool promocional = false; // "Desconto Promocional"
    bool notaSuframa = false; // "* Desconto referênte ao Suframa" under it
    bool financeiro = false;  // "Desconto Financeiro"
    bool especial = false;    // "Desconto Especial"
};

// A Suframa registration counts while it is valid on the order's emission date.
bool suframaValido(const DiscountRights &rights);

// Visualiza_Descontos: the page is hidden when neither the agent, the agreement nor a valid Suframa
// registration gives any discount; otherwise each line shows when its own right or value allows it.
DiscountLines discountLines(const DiscountRights &rights);

} // namespace orders
