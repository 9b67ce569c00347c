#pragma once

#include <array>
#include <optional>

namespace dataset {
class DataSet;
}

namespace console {

class WeekStrip;

// Today's counters of the dashboard.
struct DashboardCounters {
    int atrasados = 0;
    int agendados = 0;
    int faltaAtender = 0;
    int negativados = 0; // "Sem Vendas"
};

struct QueueCounts {
    std::array<int, 7> perDay{}; // schedules listed under each day of the week shown
    std::optional<DashboardCounters> today; // none when no entry is listed under today
};

// The counts of the queue (all its rows, whatever the filter) for the week shown, read from the
// per-day counters of the first entry listed under each day: the user's own customers, or every
// customer when `meusClientes` is false.
QueueCounts countQueue(const dataset::DataSet &queue, const WeekStrip &week, bool meusClientes);

} // namespace console
