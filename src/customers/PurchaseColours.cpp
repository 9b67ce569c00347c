#include "customers/PurchaseColours.h"

#include <array>

namespace customers {

std::optional<QColor> corSituacaoCompra(const QString &situacao)
{
    struct Situation {
        const char16_t *text;
        QColor colour;
    };
    // Tested in this order; "Faturado" comes with the invoice numbers after it.
    static const std::array<Situation, 5> leading{{
        {u"Pendente", QColor(30, 144, 255)},
        {u"Incompleto", QColor(Qt::red)},
        {u"Em Expedição", QColor(60, 179, 113)},
        {u"Expedido", QColor(0, 128, 0)},
        {u"Aprovado", QColor(Qt::blue)},
    }};
    for (const Situation &s : leading)
        if (situacao == QStringView(s.text))
            return s.colour;
    if (situacao == u"Cancelado")
        return QColor(140, 0, 140);
    if (situacao.contains(u"Faturado"))
        return QColor(Qt::black);
    if (situacao == u"Reprovado")
        return QColor(255, 111, 40);
    return std::nullopt;
}

} // namespace customers
