/*
 * Holds the SQL texts of the schedule screens as static strings, each built on its first call and
 * returned by reference to the same object afterwards. Nothing is run here: the callers bind the
 * named parameters and read the columns by name, so renaming either means changing the code that
 * uses it. A link between customer and agent counts only while data_exclusao is null, a rule
 * repeated in each query that reads cliente_representante.
 */
#include "console/ScheduleQueries.h"

namespace console {

const QString &sqlSelecionaAgente()
{
    // The CASE stops at its first match, so an agent who is both the user's own and the one of the
    // last purchase gets 1, not 2. Name and then code settle the order among equals.
    static const QString sql = QStringLiteral(R"(SELECT a.codigo_representante, a.nome_fantasia, a.prioridade
  FROM (SELECT r.codigo_representante, r.nome_fantasia,
               CASE WHEN EXISTS (SELECT 1 FROM zelta_rh.funcionario f
                                  WHERE f.id_entidade = r.id_entidade AND f.username = zelta.usuario()) THEN 1
                    WHEN r.codigo_representante = :codigo_agente_ultima_venda::numeric THEN 2
                    ELSE 3
               END AS prioridade
          FROM zelta_fin.cliente_representante cr
          JOIN zelta_fin.representante r ON r.codigo_representante = cr.codigo_representante
         WHERE cr.codigo_cliente = :codigo_cliente::numeric
           AND cr.data_exclusao IS NULL) a
 ORDER BY a.prioridade, a.nome_fantasia, a.codigo_representante)");
    return sql;
}

const QString &sqlAgenda()
{
    // The outer joins keep a schedule whose agent or occurrence type is missing, with a null name;
    // without its company or customer the row would not be returned. alterar is worked out when
    // the query runs and does not follow the clock while the row stays open.
    static const QString sql = QStringLiteral(R"(SELECT a.*, c.razao_social AS razao_social_cliente,
       r.razao_social AS razao_social_agente, t.descricao AS tipo_ocorrencia,
       CASE WHEN a.data_agenda >= zelta.sysdate() THEN 1 ELSE 0 END AS alterar
  FROM zelta_crm.agenda_callcenter a
  JOIN zelta_fis.empresa e ON e.codigo_empresa = a.codigo_empresa
  JOIN zelta_fin.cliente c ON c.codigo_cliente = a.codigo_cliente
  LEFT JOIN zelta_fin.representante r ON r.codigo_representante = a.id_agente_vendas
  LEFT JOIN zelta_crm.tipo_ocorrencia t ON t.id_tipo_ocorrencia = a.id_tipo_ocorrencia
 WHERE a.id_agenda_callcenter = :ID_AGENDA_CALLCENTER::numeric)");
    return sql;
}

const QString &sqlBuscaCliente()
{
    // Code first and name second, here and in the two lists below, because the form's search
    // buttons are set to result 1 and description 2.
    static const QString sql = QStringLiteral(
        "SELECT c.codigo_cliente AS \"Código\", c.razao_social AS \"Razão Social\" FROM zelta_fin.cliente c");
    return sql;
}

const QString &sqlBuscaAgenteCliente()
{
    static const QString sql = QStringLiteral(
        "SELECT r.codigo_representante AS \"Código\", r.razao_social AS \"Razão Social\"\n"
        "  FROM zelta_fin.representante r\n"
        "  JOIN zelta_fin.cliente_representante cr ON cr.codigo_representante = r.codigo_representante\n"
        " WHERE cr.codigo_cliente = :CODIGO_CLIENTE AND cr.data_exclusao IS NULL");
    return sql;
}

const QString &sqlBuscaTipoOcorrenciaAgenda()
{
    static const QString sql = QStringLiteral(
        "SELECT t.id_tipo_ocorrencia AS \"Código\", t.descricao AS \"Descrição\"\n"
        "  FROM zelta_crm.tipo_ocorrencia t WHERE t.exige_agendamento = 1");
    return sql;
}

const QString &sqlDiaCompra()
{
    // Six days, from compra_seg to compra_sab, each with an hour column of the same name plus
    // _horario.
    static const QString sql = QStringLiteral(R"(SELECT c.codigo_cliente,
       c.compra_seg, c.compra_ter, c.compra_qua, c.compra_qui, c.compra_sex, c.compra_sab,
       c.compra_seg_horario, c.compra_ter_horario, c.compra_qua_horario, c.compra_qui_horario,
       c.compra_sex_horario, c.compra_sab_horario
  FROM zelta_fin.cliente c
 WHERE c.codigo_cliente = :CODIGO_CLIENTE::numeric)");
    return sql;
}

const QString &sqlAgendamentosFuturos()
{
    // data_agenda is cut to the day and hora_agenda carries the time, while data_agenda_ordenacao
    // keeps the whole moment. The agent is tested with EXISTS rather than a join, so several
    // matching links of a customer do not list a schedule twice. The phone falls back to the
    // customer's when the schedule has none.
    static const QString sql = QStringLiteral(R"(SELECT date_trunc('day', a.data_agenda)::timestamp(0) AS data_agenda,
       to_char(a.data_agenda, 'HH24:MI:SS') AS hora_agenda,
       a.codigo_cliente, c.nome_fantazia AS nome_fantasia_cliente, c.razao_social AS razao_social_cliente, c.cgc,
       coalesce(a.telefone, c.fone) AS telefone, a.nome_contato,
       a.data_agenda AS data_agenda_ordenacao, a.id_agenda_callcenter,
       a.id_agente_vendas AS id_agente_agenda, r.nome_fantasia AS nome_agente_agenda
  FROM zelta_crm.agenda_callcenter a
  JOIN zelta_fin.cliente c ON c.codigo_cliente = a.codigo_cliente
  LEFT JOIN zelta_fin.representante r ON r.codigo_representante = a.id_agente_vendas
 WHERE a.data_agenda >= zelta.sysdate()
   AND (:codigo_empresa::numeric = 0 OR a.codigo_empresa = :codigo_empresa::numeric)
   AND NOT EXISTS (SELECT 1 FROM zelta_crm.atendimento_callcenter t
                    WHERE t.id_agenda_callcenter = a.id_agenda_callcenter)
   AND (:codigo_representante::numeric = 0
        OR EXISTS (SELECT 1 FROM zelta_fin.cliente_representante cr
                    WHERE cr.codigo_cliente = a.codigo_cliente
                      AND cr.codigo_representante = :codigo_representante::numeric
                      AND cr.data_exclusao IS NULL))
 ORDER BY a.data_agenda, a.codigo_cliente)");
    return sql;
}

} // namespace console
