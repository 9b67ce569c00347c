#include "customers/PurchaseColours.h"

#include "orders/OrderSituation.h"

namespace customers {

std::optional<QColor> corSituacaoCompra(const QString &situacao)
{
    // "Faturado" comes with the invoice numbers after it, and is black here.
    if (situacao.contains(u"Faturado"))
        return QColor(Qt::black);
    if (const orders::OrderSituation *s = orders::situationByText(situacao))
        return s->colour;
    return std::nullopt;
}

} // namespace customers
