/*
 * Holds the SQL behind the queue page: the week's queue with its counters, the companies and
 * parameters around it, the user's credit flags and today's sales. Each function builds its text
 * once, on the first call, and returns a reference to that static string. The user comes from
 * zelta.usuario() and the current day from zelta.sysdate(), so callers bind neither.
 */
#include "console/ConsoleQueries.h"

#include "console/OrderSituationSql.h"

namespace console {

// The legend tests for a blocked customer first, so tipo 'A' with status 'Bloqueado' gives 'BL'
// and not 'AG', while 'L' and 'M' keep 'SV' and 'VR'. The counters are window counts per
// data_agenda_filtro: each row repeats the totals of its day, and countQueue relies on that. An
// own customer's entry of tipo 'A' due yesterday falls in today's group and counts there as
// overdue, not as scheduled. An entry without data_agenda enters no counter, since its comparisons
// give null.
const QString &sqlTelemarketing()
{
    // Entries scheduled for today or earlier, and those without a schedule, are listed under
    // today. The plain counters count the user's own customers, the T_ ones every customer.
    static const QString sql = QStringLiteral(R"(/* Telemarketing - fila de clientes */
WITH hoje AS (SELECT date_trunc('day', zelta.sysdate())::timestamp(0) AS dia),
fila AS (
  SELECT c.tipo, c.data_agenda, c.data_agenda_ordenacao, c.hora_agenda, c.data_atendimento,
         c.id_agente_agenda, c.nome_agente_agenda, c.id_agenda_callcenter, c.codigo_cliente,
         c.nome_fantasia, c.razao_social, c.id_agente_vendas, c.nome_contato, c.telefone,
         c.cgc_matriz, c.cgc, c.id_entidade, c.sequencial_regiao_venda, c.desc_tipo_cliente,
         c.desc_regiao_venda, c.desc_cidade, c.limite_credito, c.ultima_compra,
         c.codigo_agente_ultima_compra, c.nome_agente_ultima_compra, c.dias_ultima_compra,
         c.status, c.meu_cliente,
         to_char(c.data_atendimento, 'HH24:MI:SS') AS hora_atendimento,
         CASE WHEN c.data_agenda IS NULL OR date_trunc('day', c.data_agenda) <= h.dia THEN h.dia
              ELSE date_trunc('day', c.data_agenda)::timestamp(0)
         END AS data_agenda_filtro,
         CASE WHEN c.tipo NOT IN ('L', 'M') AND c.status = 'Bloqueado' THEN 'BL'
              WHEN c.tipo IN ('A', 'C') THEN 'AG'
              WHEN c.tipo = 'B' THEN 'AT'
              WHEN c.tipo = 'L' THEN 'SV'
              WHEN c.tipo = 'M' THEN 'VR'
              ELSE 'NH'
         END AS legenda
    FROM zelta_crm.pkg_agenda_callcenter__ppl_clientes_telemarketing(
           :MEUS_CLIENTES::numeric, :P_TIPO_VISUALIZACAO::varchar,
                                              :P_DATA_INICIO_SEMANA::timestamp(0)) c
   CROSS JOIN hoje h)
SELECT f.*,
       count(*) FILTER (WHERE f.meu_cliente = 1 AND date_trunc('day', f.data_agenda) >= h.dia
                          AND f.tipo NOT IN ('L', 'M', 'X', 'Z')) OVER dia AS qtde_agendamento_data,
       count(*) FILTER (WHERE f.meu_cliente = 1 AND date_trunc('day', f.data_agenda) <= h.dia
                          AND f.tipo IN ('A', 'B')) OVER dia AS falta_atender,
       count(*) FILTER (WHERE f.meu_cliente = 1 AND date_trunc('day', f.data_agenda) < h.dia
                          AND f.tipo NOT IN ('L', 'M', 'X', 'Z')) OVER dia AS qtde_atrasados_data,
       count(*) FILTER (WHERE f.meu_cliente = 1 AND f.tipo = 'L' AND f.data_agenda IS NOT NULL)
         OVER dia AS qtde_negativados_data,
       count(*) FILTER (WHERE date_trunc('day', f.data_agenda) >= h.dia) OVER dia AS t_qtde_agendamento_data,
       count(*) FILTER (WHERE date_trunc('day', f.data_agenda) <= h.dia AND f.tipo IN ('A', 'B'))
         OVER dia AS t_falta_atender,
       count(*) FILTER (WHERE date_trunc('day', f.data_agenda) < h.dia) OVER dia AS t_qtde_atrasados_data,
       count(*) FILTER (WHERE f.tipo = 'L' AND f.data_agenda IS NOT NULL) OVER dia AS t_qtde_negativados_data
  FROM fila f
 CROSS JOIN hoje h
WINDOW dia AS (PARTITION BY f.data_agenda_filtro)
 ORDER BY f.tipo, f.data_agenda_ordenacao, f.nome_fantasia)");
    return sql;
}

// The left join keeps a company without a row in parametros: it gets 'F' and 'Nome Fantasia'.
// Company 3 is labelled '(03) ' before its name.
const QString &sqlEmpresa()
{
    static const QString sql = QStringLiteral(R"(SELECT e.codigo_empresa,
       '(' || to_char(e.codigo_empresa, 'FM00') || ') ' || e.razao_social AS "Razão Social",
       coalesce(p.tipo_nome_cliente, 'F') AS tipo_nome_cliente,
       CASE WHEN p.tipo_nome_cliente = 'R' THEN 'Razão Social' ELSE 'Nome Fantasia' END AS desc_nome_cliente
  FROM zelta_fis.empresa e
  LEFT JOIN zelta_ven.parametros p ON p.codigo_empresa = e.codigo_empresa
 WHERE e.codigo_empresa IN (SELECT codigo_empresa FROM zelta.empresas_permitidas)
 ORDER BY e.codigo_empresa)");
    return sql;
}

// The coalesce covers only a null tipo_visualizacao; a company without a parameter row gives no
// row, hence no 'T' either.
const QString &sqlParametroCRM()
{
    static const QString sql = QStringLiteral(R"(SELECT p.visualizar_todos_clientes, p.permitir_salvar_ped_sem_fechar,
       p.id_tipo_ocorrenciacancelamento, coalesce(p.tipo_visualizacao,'T')tipo_visualizacao
  FROM zelta_crm.parametro_callcenter p
 WHERE p.codigo_empresa = :p_codigo_empresa::integer)");
    return sql;
}

// The inner join needs a permission row for this user and company; without one the result is
// empty. Both flags come back as stored.
const QString &sqlValidaUsuario()
{
    static const QString sql = QStringLiteral(R"(SELECT P.ATIVAR_CONTROLE_ANALI_CREDITO, AC.SOLICITAR_CREDITO
  FROM ZELTA_VEN.PARAMETROS P
  JOIN ZELTA_VEN.PERMISSAO_ANALISE_CREDITO AC ON AC.CODIGO_EMPRESA = P.CODIGO_EMPRESA
 WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA::numeric
   AND AC.USUARIO = zelta.usuario())");
    return sql;
}

// A null situation fails NOT IN too, so such orders drop out along with 'C' and 'I'. The window
// count runs after that filter: of 5 orders typed today with one cancelled, each of the 4 rows
// left carries total_vendas_dia 4. A day without sales gives no row rather than a zero.
const QString &sqlCardHoje()
{
    static const QString sql = QStringLiteral("SELECT v.sequencial_pedido, v.situacao_ped_filtro,\n"
                                              "       count(*) OVER () AS total_vendas_dia\n"
                                              "  FROM (")
                               + orderSituationSql(QStringLiteral(
                                   "p.codigo_empresa = :CODIGO_EMPRESA::numeric\n"
                                   "           AND p.usuario_digitacao = zelta.usuario()\n"
                                   "           AND p.data_emissao >= date_trunc('day', zelta.sysdate())\n"
                                   "           AND p.data_emissao < date_trunc('day', zelta.sysdate()) + interval '1 day'"))
                               + QStringLiteral(") v\n WHERE v.situacao_ped_filtro NOT IN ('C', 'I')");
    return sql;
}

} // namespace console
