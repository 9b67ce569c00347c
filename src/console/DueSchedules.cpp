/*
 * Reads the session user's unserved schedules that fell due within a time window and words them
 * for the notice. The id read by agendamentosVencidos becomes the link target in textoAviso, which
 * DueScheduleNotice turns back into a number.
 */
#include "console/DueSchedules.h"

#include "db/Connection.h"
#include "host/U_Global_Library.h"

namespace console {

// The window leaves out `after` and takes in `until`, so passing one call's `until` as the next
// call's `after` neither repeats nor skips a schedule due exactly then.
std::vector<DueSchedule> agendamentosVencidos(double codigoEmpresa, const QDateTime &after, const QDateTime &until)
{
    db::Cursor c = Global_Library->DBXConnection.select(QStringLiteral(
                                                            R"(SELECT a.id_agenda_callcenter, a.codigo_cliente,
       coalesce(nullif(c.nome_fantazia, ''), c.razao_social), a.data_agenda
  FROM zelta_crm.agenda_callcenter a
  JOIN zelta_fin.cliente c ON c.codigo_cliente = a.codigo_cliente
  JOIN zelta_fin.representante r ON r.codigo_representante = a.id_agente_vendas
  JOIN zelta_rh.funcionario f ON f.id_entidade = r.id_entidade AND f.username = zelta.usuario()
 WHERE a.codigo_empresa = :CODIGO_EMPRESA::numeric
   AND a.data_agenda > :DESDE::timestamp AND a.data_agenda <= :ATE::timestamp
   AND NOT EXISTS (SELECT 1 FROM zelta_crm.atendimento_callcenter t
                    WHERE t.id_agenda_callcenter = a.id_agenda_callcenter)
 ORDER BY a.data_agenda, a.id_agenda_callcenter)"),
                                                        {{QStringLiteral("CODIGO_EMPRESA"), codigoEmpresa},
                                                         {QStringLiteral("DESDE"), after},
                                                         {QStringLiteral("ATE"), until}});
    std::vector<DueSchedule> due;
    // Columns are read by position, so the SELECT list and the fields of DueSchedule must keep the
    // same order.
    while (c.next())
        due.push_back({c.value(0).toDouble(), c.value(1).toDouble(), c.value(2).toString(), c.value(3).toDateTime()});
    return due;
}

QString textoAviso(const std::vector<DueSchedule> &due)
{
    QStringList items;
    // The id is written with format 'f' and no decimals, because the default would turn 1234567
    // into 1.23457e+06. The name is escaped since the label shows rich text, where a name such as
    // A & B would otherwise be read as markup.
    for (const DueSchedule &d : due)
        items << QStringLiteral("<a href=\"%1\">%2 - %3</a>")
                     .arg(QString::number(d.idAgendaCallcenter, 'f', 0), d.dataAgenda.toString(QStringLiteral("HH:mm")),
                          d.nomeCliente.toHtmlEscaped());
    return QStringLiteral("Agendamento%1 no horário: ").arg(due.size() > 1 ? QStringLiteral("s") : QString()) +
           items.join(QStringLiteral(" &nbsp;|&nbsp; "));
}

} // namespace console
