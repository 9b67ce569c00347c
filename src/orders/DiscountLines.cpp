/*
 * Turns an agent's rights, a customer's permission and an agreement's values into flags for the
 * discount lines to show, deciding first whether the page appears at all.
 */
#include "orders/DiscountLines.h"

namespace orders {

bool suframaValido(const DiscountRights &rights)
{
    // A registration without a validity date is not valid.
    return !rights.suframa.isEmpty() && rights.validadeSuframa.isValid() &&
           rights.validadeSuframa.date() >= rights.emissaoPedido.date();
}

DiscountLines discountLines(const DiscountRights &rights)
{
    const bool suframa = suframaValido(rights);
    const bool especialPermitido = rights.clientePermiteDescontoEspecial == 1 && rights.agenteDescontoEspecial == 1;
    DiscountLines lines;
    lines.page = rights.agenteDescontoPromocional == 1 || rights.acordoPromocional > 0 ||
                 rights.agenteDescontoConcedido == 1 || rights.acordoFinanceiro > 0 || suframa || especialPermitido;
    if (!lines.page)
        return lines;
    // A valid registration is enough by itself: with nothing else set, the page, this line and the
    // Suframa note are on, the other two off.
    lines.promocional = suframa || rights.agenteDescontoPromocional == 1 || rights.acordoPromocional > 0;
    lines.notaSuframa = suframa;
    lines.financeiro = rights.agenteDescontoConcedido == 1 || rights.acordoFinanceiro > 0;
    lines.especial = especialPermitido || rights.acordoEspecial > 0;
    return lines;
}

} // namespace orders
