#pragma once

#include <QDate>
#include <QStringList>
#include <optional>

namespace console {

// The periods of the sales page, in the order of its period box.
enum class SalesPeriod { Hoje, Ontem, EstaSemana, SemanaPassada, EsteMes, MesPassado, Personalizado };

// "Hoje", "Ontem", "Esta Semana", "Semana Passada", "Este Mês", "Mês Passado", "Personalizado".
QStringList salesPeriodCaptions();

struct DateRange {
    QDate start;
    QDate end; // the whole of this day is inside the period
};

// The days a preset period covers when the server's date is `today` (weeks run Sunday to
// Saturday); none for "Personalizado", whose days the agent types.
std::optional<DateRange> salesPeriodRange(SalesPeriod period, const QDate &today);

} // namespace console
