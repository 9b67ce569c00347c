#pragma once

#include <QDateTime>
#include <QString>
#include <vector>

namespace console {

// A schedule of the session user's agents that has fallen due.
struct DueSchedule {
    double idAgendaCallcenter = 0;
    double codigoCliente = 0;
    QString nomeCliente; // trade name, else company name
    QDateTime dataAgenda;
};

// The user's schedules of the company that fell due after `after` and up to `until` (server
// times), never served, in the order they fell due.
std::vector<DueSchedule> agendamentosVencidos(double codigoEmpresa, const QDateTime &after, const QDateTime &until);

// The notice's text: each schedule's time and customer, as links that name the schedule.
QString textoAviso(const std::vector<DueSchedule> &due);

} // namespace console
