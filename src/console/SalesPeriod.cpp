/*
 * Works out the first and last day of each preset sales period from the date it is given, not from
 * the local clock.
 */
#include "console/SalesPeriod.h"

#include "console/WeekStrip.h"

namespace console {

QStringList salesPeriodCaptions()
{
    return {QStringLiteral("Hoje"),           QStringLiteral("Ontem"),    QStringLiteral("Esta Semana"),
            QStringLiteral("Semana Passada"), QStringLiteral("Este Mês"), QStringLiteral("Mês Passado"),
            QStringLiteral("Personalizado")};
}

std::optional<DateRange> salesPeriodRange(SalesPeriod period, const QDate &today)
{
    // weekdayNumber counts from Sunday as 1: for a Wednesday, 4, the step is 1 - 4 = -3 days, and
    // for a Sunday it is 0.
    const QDate sunday = today.addDays(1 - WeekStrip::weekdayNumber(today));
    const QDate firstOfMonth(today.year(), today.month(), 1);
    switch (period) {
    case SalesPeriod::Hoje: return DateRange{today, today};
    case SalesPeriod::Ontem: return DateRange{today.addDays(-1), today.addDays(-1)};
    case SalesPeriod::EstaSemana: return DateRange{sunday, sunday.addDays(6)};
    case SalesPeriod::SemanaPassada: return DateRange{sunday.addDays(-7), sunday.addDays(-1)};
    // Going one day back from the first of the next month gives the right last day for months of
    // 28 to 31 days.
    case SalesPeriod::EsteMes: return DateRange{firstOfMonth, firstOfMonth.addMonths(1).addDays(-1)};
    case SalesPeriod::MesPassado: return DateRange{firstOfMonth.addMonths(-1), firstOfMonth.addDays(-1)};
    case SalesPeriod::Personalizado: break;
    }
    return std::nullopt;
}

} // namespace console
