/*
 * Decides whether a call to a customer may start, and writes its first and last marks in the call
 * table. The checks only read: a blocked customer's means of payment, the state of a linked
 * entity, and who already answered a schedule. gravaAtendimento then inserts the call and returns
 * its key and start time, and encerraAtendimento later needs that key to stamp the end.
 */
#include "console/CallStart.h"

#include "attendance/OccurrenceRecording.h"
#include "db/Connection.h"
#include "host/U_Global_Library.h"
#include "host/U_ZELTA7.h"

namespace console {

namespace {

db::Connection &connection() { return Global_Library->DBXConnection; }

// Zero and negative ids mean none and are bound as a null that still has the type double.
QVariant orNull(double value) { return value > 0 ? QVariant(value) : QVariant(QMetaType::fromType<double>()); }

} // namespace

bool atendimentoPermitido(double codigoCliente, const QString &status)
{
    // Case does not matter, and any other status, an empty one included, passes without a query.
    if (status.toUpper() != u"BLOQUEADO")
        return true;
    // A blocked customer may still be called when at least one collection kind of type CT is
    // linked to them; no row means no.
    return connection()
        .scalar(QStringLiteral(
                    "SELECT 1 FROM zelta_fin.especie_cobranca_cliente ecc"
                    "  JOIN zelta_fin.especie_cobranca ec ON ec.id_especie_cobranca = ecc.id_especie_cobranca"
                    " WHERE ec.tipo = 'CT' AND ecc.codigo_cliente = :CODIGO_CLIENTE::numeric LIMIT 1"),
                {{QStringLiteral("CODIGO_CLIENTE"), codigoCliente}})
        .isValid();
}

Entidade entidadeDe(const QString &table, const QString &keyColumn, double key)
{
    bool read = false;
    const double entidade =
        F_Busca_Valor(table, QStringLiteral("id_entidade"), keyColumn, key).toString().toDouble(&read);
    // A null or non-numeric id_entidade fails the conversion, which keeps a record without an
    // entity apart from one whose entity is inactive.
    if (!read)
        return Entidade::SemEntidade;
    return F_Entidade_Ativa(entidade) != 0 ? Entidade::Ativa : Entidade::Inativa;
}

std::optional<QString> agenteQueAtendeu(double idAgendaCallcenter)
{
    db::Cursor c = connection().select(
        QStringLiteral("SELECT r.nome_fantasia FROM zelta_crm.atendimento_callcenter a"
                       "  JOIN zelta_fin.representante r ON r.codigo_representante = a.id_agente_vendas"
                       " WHERE a.id_agenda_callcenter = :ID_AGENDA_CALLCENTER::numeric"
                       " ORDER BY a.inicio_atendimento LIMIT 1"),
        {{QStringLiteral("ID_AGENDA_CALLCENTER"), idAgendaCallcenter}});
    // Several calls may share a schedule; the earliest one names the agent. No call at all gives
    // nullopt, not an empty name.
    if (!c.next())
        return std::nullopt;
    return c.value(0).toString();
}

AtendimentoAberto gravaAtendimento(const NovoAtendimento &a)
{
    AtendimentoAberto aberto;
    // Key and start time are fetched before the insert, so the row and the returned value hold the
    // same ones.
    aberto.idAtendimentoCallcenter = F_Proximo_Sequencial(QStringLiteral("ZELTA_CRM.SQ_ATENDIMENTO_CALLCENTER"));
    aberto.inicio = F_Data_Servidor();
    attendance::emUmPasso([&] {
        // The subselect gives null when no schedule was passed or its row is gone, so the call is
        // still recorded, just without a schedule.
        connection().execute(
            QStringLiteral("INSERT INTO zelta_crm.atendimento_callcenter"
                           " (id_atendimento_callcenter, codigo_empresa, id_agenda_callcenter, codigo_cliente,"
                           "  id_agente_vendas, inicio_atendimento, nome_contato, telefone)"
                           " VALUES (:ID_ATENDIMENTO_CALLCENTER, :CODIGO_EMPRESA,"
                           // another agent's call may have settled the schedule since the queue was read
                           "  (SELECT g.id_agenda_callcenter FROM zelta_crm.agenda_callcenter g"
                           "    WHERE g.id_agenda_callcenter = :ID_AGENDA_CALLCENTER::numeric),"
                           "  :CODIGO_CLIENTE, :ID_AGENTE_VENDAS, :INICIO_ATENDIMENTO, :NOME_CONTATO, :TELEFONE)"),
            {{QStringLiteral("ID_ATENDIMENTO_CALLCENTER"), aberto.idAtendimentoCallcenter},
             {QStringLiteral("CODIGO_EMPRESA"), F_Empresa_Atual()},
             {QStringLiteral("ID_AGENDA_CALLCENTER"), orNull(a.idAgendaCallcenter)},
             {QStringLiteral("CODIGO_CLIENTE"), a.codigoCliente},
             {QStringLiteral("ID_AGENTE_VENDAS"), orNull(a.idAgenteVendas)},
             {QStringLiteral("INICIO_ATENDIMENTO"), aberto.inicio},
             {QStringLiteral("NOME_CONTATO"), a.nomeContato},
             {QStringLiteral("TELEFONE"), a.telefone}});
        // This leaves only the lambda: a call without a schedule is recorded and no schedules are
        // cleared.
        if (a.idAgendaCallcenter <= 0)
            return;
        // Clears the customer's other overdue schedules, as this call takes their place. Future
        // ones stay, and so does any that a recorded call refers to.
        connection().execute(
            QStringLiteral("DELETE FROM zelta_crm.agenda_callcenter a"
                           " WHERE a.data_agenda < zelta.sysdate() AND a.codigo_cliente = :CODIGO_CLIENTE::numeric"
                           "   AND a.id_agenda_callcenter <> :ID_AGENDA_CALLCENTER::numeric"
                           "   AND NOT EXISTS (SELECT 1 FROM zelta_crm.atendimento_callcenter t"
                           "                    WHERE t.id_agenda_callcenter = a.id_agenda_callcenter)"),
            {{QStringLiteral("CODIGO_CLIENTE"), a.codigoCliente},
             {QStringLiteral("ID_AGENDA_CALLCENTER"), a.idAgendaCallcenter}});
    });
    return aberto;
}

void encerraAtendimento(double idAtendimentoCallcenter)
{
    // The end time comes from the database clock; an unknown key updates no row.
    connection().execute(QStringLiteral(
                             "UPDATE zelta_crm.atendimento_callcenter SET final_atendimento = zelta.sysdate()"
                             " WHERE id_atendimento_callcenter = :ID_ATENDIMENTO_CALLCENTER::numeric"),
                         {{QStringLiteral("ID_ATENDIMENTO_CALLCENTER"), idAtendimentoCallcenter}});
}

} // namespace console
