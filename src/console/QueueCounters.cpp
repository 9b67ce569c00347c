/*
 * Reads the dashboard and week counts from totals that the queue's SQL has already put on each
 * row, so nothing is added up here. countQueue looks for one row per day shown and one for today,
 * then reads the counter fields from those rows.
 */
#include "console/QueueCounters.h"

#include "console/WeekStrip.h"
#include "dataset/DataSet.h"
#include "dataset/Value.h"

namespace console {

namespace {

struct CounterFields {
    int agendados, atrasados, faltaAtender, negativados;
};

CounterFields counterFields(const dataset::DataSet &queue, bool meusClientes)
{
    // The field names differ only by this prefix: QTDE_ATRASADOS_DATA for own customers,
    // T_QTDE_ATRASADOS_DATA for all.
    const QString prefix = meusClientes ? QString() : QStringLiteral("T_");
    auto index = [&](const char *name) { return queue.fieldByName(prefix + QLatin1String(name)).index(); };
    return {index("QTDE_AGENDAMENTO_DATA"), index("QTDE_ATRASADOS_DATA"), index("FALTA_ATENDER"),
            index("QTDE_NEGATIVADOS_DATA")};
}

int count(const dataset::DataSet &queue, int row, int field)
{
    double value = 0;
    return dataset::numberOf(queue.value(row, field), value) ? int(value) : 0;
}

} // namespace

QueueCounts countQueue(const dataset::DataSet &queue, const WeekStrip &week, bool meusClientes)
{
    QueueCounts counts;
    if (!queue.active() || queue.isEmpty())
        return counts;
    const CounterFields fields = counterFields(queue, meusClientes);
    const int dayField = queue.fieldByName(QStringLiteral("DATA_AGENDA_FILTRO")).index();

    // Every entry of a day carries that day's counters: the first one found is enough.
    std::array<int, 7> firstRow;
    firstRow.fill(-1);
    int todayRow = -1;
    // Seven days plus today, which is tracked apart because it may lie outside the week shown.
    // When it lies inside, its first row settles two of the eight. The scan stops at zero.
    int missing = 8;
    for (int row = 0, rows = queue.recordCount(); row < rows && missing > 0; ++row) {
        const QDateTime *listed = dataset::dateTimeOf(queue.value(row, dayField));
        if (!listed)
            continue;
        const QDate day = listed->date();
        // Panels are numbered from 1 and the array from 0, hence the - 1.
        if (const auto panel = week.dayOf(day); panel && firstRow[*panel - 1] < 0) {
            firstRow[*panel - 1] = row;
            --missing;
        }
        if (todayRow < 0 && day == week.today()) {
            todayRow = row;
            --missing;
        }
    }
    for (int day = 0; day < 7; ++day)
        counts.perDay[day] = firstRow[day] < 0 ? 0 : count(queue, firstRow[day], fields.agendados);
    // Without a row for today the optional stays empty, which differs from four zeros.
    if (todayRow >= 0)
        counts.today = DashboardCounters{count(queue, todayRow, fields.atrasados), count(queue, todayRow, fields.agendados),
                                         count(queue, todayRow, fields.faltaAtender),
                                         count(queue, todayRow, fields.negativados)};
    return counts;
}

} // namespace console
