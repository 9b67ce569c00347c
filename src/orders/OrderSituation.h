#pragma once

#include <QColor>
#include <QString>
#include <vector>

namespace orders {

// The situations an order is shown in, as the sales page and the order consultation name and
// colour them: code (SITUACAO_PED_FILTRO), text (SITUACAO_PED) and colour.
struct OrderSituation {
    QChar code;
    QString text;
    QColor colour;
};

// 'P' "Pendente", 'I' "Incompleto", 'E' "Expedido", 'X' "Em Expedição", 'A' "Aprovado",
// 'C' "Cancelado", 'F' "Faturado", 'R' "Reprovado", in that order.
const std::vector<OrderSituation> &orderSituations();

// The situation of a code or a text; null for an unknown one (an order that fits no rule).
const OrderSituation *situationByCode(QChar code);
const OrderSituation *situationByText(const QString &text);

} // namespace orders
