/*
 * Holds the fixed table of order situations and looks entries up by code or by text.
 */
#include "orders/OrderSituation.h"

#include <vector>

namespace orders {

const std::vector<OrderSituation> &orderSituations()
{
    // Built on the first call and kept until the program ends, so the pointers the lookups return
    // stay valid and callers must not delete them.
    static const std::vector<OrderSituation> situations{
        {u'P', QStringLiteral("Pendente"), QColor(0x1E, 0x90, 0xFF)},
        {u'I', QStringLiteral("Incompleto"), QColor(0xFF, 0x00, 0x00)},
        {u'E', QStringLiteral("Expedido"), QColor(0x00, 0x80, 0x00)},
        {u'X', QStringLiteral("Em Expedição"), QColor(0x3C, 0xB3, 0x71)},
        {u'A', QStringLiteral("Aprovado"), QColor(0x00, 0x00, 0xFF)},
        {u'C', QStringLiteral("Cancelado"), QColor(0x8C, 0x00, 0x8C)},
        {u'F', QStringLiteral("Faturado"), QColor(0x80, 0x80, 0x80)},
        {u'R', QStringLiteral("Reprovado"), QColor(0xFF, 0x6F, 0x28)},
    };
    return situations;
}

const OrderSituation *situationByCode(QChar code)
{
    for (const OrderSituation &s : orderSituations())
        if (s.code == code)
            return &s;
    return nullptr;
}

// The match is exact, case and accents included: "Pendente" is found, "pendente" gives null.
const OrderSituation *situationByText(const QString &text)
{
    for (const OrderSituation &s : orderSituations())
        if (s.text == text)
            return &s;
    return nullptr;
}

} // namespace orders
