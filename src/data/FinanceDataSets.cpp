// The customer's credit figures (alone and as a chain), credit data and receivables.

#include "data/SqlFragments.h"
#include "data/U_DMTelemarketing.h"

using namespace data;

namespace {

// Limits, debt and pending orders of the customer; the balance is what is left of the limit.
// Credit limit, order limit and latest block are the variable parts.
QString finance(const QString &creditLimit, const QString &orderLimit, const QString &latestBlock)
{
    // The two limits are expanded inside the subquery and must be written against c, while the
    // latest block is expanded outside it and must read from x. Despite its name, limite_debito
    // holds the debt, not a limit. With a limit of 1000, a debt of 300 and pending orders of 150,
    // saldo is 550; it goes negative when debt and orders exceed the limit, and a null in one of
    // the three makes it null. A customer without a 'B' row still shows, because max() then gives
    // null.
    return sql::expand(QStringLiteral(R"(
SELECT x.limite_credito, x.limite_pedido, x.limite_debito, x.pedidos_pendentes,
       x.limite_credito - x.limite_debito - x.pedidos_pendentes AS saldo,
       {ULTIMO_BLOQUEIO} AS ultimo_bloquieo
  FROM (SELECT {LIMITE_CREDITO} AS limite_credito,
               {LIMITE_PEDIDO} AS limite_pedido,
               zelta_fin.pkg_cliente__valor_debito(c.codigo_cliente) AS limite_debito,
               zelta_fin.pkg_cliente__pedidos_pendentes(c.codigo_cliente, :CODIGO_EMPRESA::numeric) AS pedidos_pendentes,
               (SELECT max(h.data) FROM zelta_fin.historico_bloqueio_cliente h
                 WHERE h.codigo_cliente = c.codigo_cliente AND h.tipo = 'B') AS ultimo_bloqueio
          FROM zelta_fin.cliente c
         WHERE c.codigo_cliente = :CODIGO_CLIENTE) x)"),
                       {{QStringLiteral("LIMITE_CREDITO"), creditLimit},
                        {QStringLiteral("LIMITE_PEDIDO"), orderLimit},
                        {QStringLiteral("ULTIMO_BLOQUEIO"), latestBlock}});
}

// Condition on the customer column `column` for the customers a credit figure of "c" covers: the
// listed customers when it has no head office, else every customer of its chain. One condition on
// the column, so that the rows are found through its index.
QString creditCustomers(const QString &column)
{
    // Only one branch yields rows for a given c. Without a head office, m.cgc_matriz =
    // c.cgc_matriz compares with null and matches nothing, so the listed customers remain; with
    // one, the first branch is empty. The text needs an outer row c and the CTE listados in scope,
    // as dadosCredito() provides.
    return QStringLiteral(
               "%1 IN (SELECT l.codigo_cliente FROM listados l WHERE c.cgc_matriz IS NULL"
               " UNION ALL SELECT m.codigo_cliente FROM zelta_fin.cliente m WHERE m.cgc_matriz = c.cgc_matriz)")
        .arg(column);
}

// Keeps a row only when its company has participa_credito_cobranca = 1. As an EXISTS test and not
// a join it cannot multiply rows, which matters where amounts are summed. The alias must name a
// source with a codigo_empresa column; a null or unknown company fails the test.
QString participates(const QString &alias)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM zelta_fis.empresa emp WHERE emp.codigo_empresa = %1.codigo_empresa"
                          " AND emp.participa_credito_cobranca = 1)")
        .arg(alias);
}

// Gives the credit row of each customer in keyed list 1 of zelta.clausula_in. The list stands in
// for bind parameters, so it has to be filled before the query is opened; an empty list gives no
// rows. DISTINCT keeps a number entered twice from showing its customer twice.
QString dadosCredito()
{
    // Both lateral joins use ON true so that a customer without titles or cheques stays in the
    // result: maior_compra then falls back to 0, and its date and atraso are null. LIMIT 1 takes
    // the greatest title, the later issue date deciding between equal values. atraso is the
    // greatest gap between settlement and extended due date, turned from seconds into days: due on
    // the 10th and settled on the 13th gives 259200 / 86400 = 3, and an early settlement counts as
    // negative. A null limit or debt counts as 0 in limite_disponivel.
    return sql::expand(QStringLiteral(R"(
WITH listados AS (SELECT DISTINCT k.numero AS codigo_cliente FROM zelta.clausula_in k WHERE k.chave = 1)
SELECT c.codigo_cliente, c.razao_social, e.data_cadastro, s.descricao AS situacao_cliente,
       coalesce(zelta_fin.pkg_cliente__limite_credito(c.codigo_cliente), 0) AS limite_credito,
       zelta_fin.pkg_cliente__valor_debito(c.codigo_cliente) AS valor_debito,
       zelta_fin.pkg_acumulo_debito__vencido(c.codigo_cliente) AS vencido,
       zelta_fin.pkg_acumulo_debito__vincendo(c.codigo_cliente) AS vincendo,
       zelta_fin.pkg_acumulo_debito__a_vencer(c.codigo_cliente) AS a_vencer,
       coalesce(zelta_fin.pkg_cliente__limite_credito(c.codigo_cliente), 0)
         - coalesce(zelta_fin.pkg_cliente__valor_debito(c.codigo_cliente), 0) AS limite_disponivel,
       coalesce(mc.valor, 0) AS maior_compra, mc.data_emissao AS data_maior_compra,
       zelta_fin.pkg_acumulo_debito__ultima_compra(c.codigo_cliente) AS ultima_compra,
       zelta_fin.pkg_acumulo_debito__data_ultima_compra(c.codigo_cliente) AS data_ultima_compra,
       zelta_fin.pkg_acumulo_debito__maior_acumulo(c.codigo_cliente) AS maior_acumulo,
       zelta_fin.pkg_acumulo_debito__data_maior_acumulo(c.codigo_cliente) AS data_maior_acumulo,
       atr.atraso,
       zelta_fin.pkg_cliente__media_dias_atraso(c.codigo_cliente, 'A') AS media_dias_atraso
  FROM listados l
  JOIN zelta_fin.cliente c ON c.codigo_cliente = l.codigo_cliente
  LEFT JOIN zelta_ven.entidade e ON e.id_entidade = c.id_entidade
  LEFT JOIN zelta_fin.situacao_cliente s ON s.sequencial_situacao_cliente = c.sequencial_situacao_cliente
  LEFT JOIN LATERAL (
        SELECT t.valor, t.data_emissao
          FROM zelta_fin.titulo_receber t
         WHERE {CLIENTES_TITULO} AND {PARTICIPA_TITULO}
         ORDER BY t.valor DESC, t.data_emissao DESC
         LIMIT 1) mc ON true
  LEFT JOIN LATERAL (
        SELECT max(d.dias) AS atraso
          FROM (SELECT extract(epoch FROM t.data_baixa
                         - zelta_fin.pkg_financeiro__vencimento_prorrogado(t.codigo_empresa, t.data_vencimento)) / 86400 AS dias
                  FROM zelta_fin.titulo_receber t
                 WHERE t.data_baixa IS NOT NULL AND {CLIENTES_TITULO} AND {PARTICIPA_TITULO}
                UNION ALL
                SELECT extract(epoch FROM ch.data_baixa
                         - zelta_fin.pkg_financeiro__vencimento_prorrogado(ch.codigo_empresa, ch.data_cheque)) / 86400
                  FROM zelta_fin.cheque_pre ch
                 WHERE ch.data_baixa IS NOT NULL AND {CLIENTES_CHEQUE} AND {PARTICIPA_CHEQUE}) d) atr ON true
 ORDER BY c.codigo_cliente)"),
                       {{QStringLiteral("CLIENTES_TITULO"), creditCustomers(QStringLiteral("t.codigo_cliente"))},
                        {QStringLiteral("CLIENTES_CHEQUE"), creditCustomers(QStringLiteral("ch.codigo_cliente"))},
                        {QStringLiteral("PARTICIPA_TITULO"), participates(QStringLiteral("t"))},
                        {QStringLiteral("PARTICIPA_CHEQUE"), participates(QStringLiteral("ch"))}});
}

// Settled rows when LIQUIDADOS is 1, open rows when ABERTOS is 1.
QString settlementChoice(const QString &alias)
{
    // The two flags add up: with both at 1 every row passes, with only LIQUIDADOS at 1 just those
    // with a data_baixa, and with both 0 or null none does. The outer parentheses keep the OR
    // together when the text is joined to other conditions with AND.
    return QStringLiteral("((:LIQUIDADOS::numeric = 1 AND %1.data_baixa IS NOT NULL)"
                          " OR (:ABERTOS::numeric = 1 AND %1.data_baixa IS NULL))")
        .arg(alias);
}

// Titles (with the greatest invoice tied to them, by order or by invoice) and post-dated cheques
// (with their latest return, when returned) of the customer in the company.
QString titulosReceber()
{
    // The cheque branch must list its values in the order of the title branch, which names the
    // columns. The window sums run over the whole result and repeat on each row: rows of 100, 250
    // and 50 each carry quantidade_titulo 3 and valor_total_titulo 400. Neither branch may
    // therefore multiply rows, which is why the invoice comes from a max() subquery and the return
    // from a LIMIT 1 lateral join. Title and cheque keys come from different tables, so chave
    // identifies a row only together with tipo.
    return sql::expand(QStringLiteral(R"(
SELECT y.*,
       count(*) OVER ()::numeric AS quantidade_titulo,
       sum(y.valor) OVER () AS valor_total_titulo,
       sum(y.valor_aberto) OVER () AS total_aberto
  FROM (SELECT 'TIT'::varchar(3) AS tipo, t.sequencial_titulo_receber AS chave, t.codigo_cliente, t.codigo_empresa,
               t.data_vencimento, t.numero_titulo::varchar AS numero_titulo, et.codigo_especie, t.data_emissao,
               t.codigo_representante, r.razao_social AS razao_social_representante,
               t.valor, t.data_baixa, t.valor_recebido, t.sequencial_titulo_receber,
               zelta_fin.pkg_titulo_receber__valor_atualizado(t.sequencial_titulo_receber) AS valor_atualizado,
               zelta_fin.pkg_titulo_receber__valor_aberto(t.sequencial_titulo_receber) AS valor_aberto,
               NULL::timestamp(0) AS data_devolucao, NULL::varchar AS motivo_devolucao,
               tb.descricao AS descricao_baixa,
               (SELECT max(n.numero_nota)
                  FROM zelta_fin.relacionamento_titulo_receber rt
                  JOIN zelta_mat.nota_saida n ON n.id_nota_saida = rt.id_nota_saida
                                              OR n.sequencial_pedido = rt.sequencial_pedido
                 WHERE rt.sequencial_titulo_receber = t.sequencial_titulo_receber)::varchar AS nota_saida
          FROM zelta_fin.titulo_receber t
          LEFT JOIN zelta_fin.especie_titulo et ON et.id_especie_titulo = t.id_especie_titulo
          LEFT JOIN zelta_fin.representante r ON r.codigo_representante = t.codigo_representante
          LEFT JOIN zelta_fin.tipo_baixa tb ON tb.id_tipo_baixa = t.id_tipo_baixa
         WHERE t.codigo_cliente = :CODIGO_CLIENTE AND t.codigo_empresa = :CODIGO_EMPRESA
           AND {PARTICIPA_TITULO} AND {ESCOLHA_TITULO}
        UNION ALL
        SELECT 'CHE', ch.id_cheque_pre, ch.codigo_cliente, ch.codigo_empresa,
               ch.vencimento, ch.numero_cheque::varchar, 'CHE', ch.data_cheque,
               ch.codigo_representante, r.razao_social,
               ch.valor, ch.data_baixa, ch.valor_baixado, NULL::numeric,
               zelta_fin.pkg_cheque_pre__valor_atualizado(ch.id_cheque_pre, {HOJE}),
               zelta_fin.pkg_cheque_pre__valor_aberto(ch.id_cheque_pre, {HOJE}),
               dv.data, md.descricao,
               tb.descricao,
               zelta_ven.nota_saida_cheque(ch.id_cheque_pre)
          FROM zelta_fin.cheque_pre ch
          LEFT JOIN LATERAL (SELECT mv.data, mv.id_motivo_devolucao_cheque
                               FROM zelta_fin.movimento_cheque mv
                              WHERE mv.id_cheque_pre = ch.id_cheque_pre AND mv.tipo = 2
                              ORDER BY mv.data DESC, mv.id_movimento_cheque DESC
                              LIMIT 1) dv ON true
          LEFT JOIN zelta_fin.motivo_devolucao_cheque md ON md.id_motivo_devolucao_cheque = dv.id_motivo_devolucao_cheque
          LEFT JOIN zelta_fin.representante r ON r.codigo_representante = ch.codigo_representante
          LEFT JOIN zelta_fin.tipo_baixa tb ON tb.id_tipo_baixa = ch.id_tipo_baixa
         WHERE ch.codigo_cliente = :CODIGO_CLIENTE AND ch.codigo_empresa = :CODIGO_EMPRESA
           AND {PARTICIPA_CHEQUE} AND {ESCOLHA_CHEQUE}) y
 ORDER BY y.data_vencimento DESC, y.tipo DESC, y.chave DESC)"),
                       {{QStringLiteral("PARTICIPA_TITULO"), participates(QStringLiteral("t"))},
                        {QStringLiteral("PARTICIPA_CHEQUE"), participates(QStringLiteral("ch"))},
                        {QStringLiteral("ESCOLHA_TITULO"), settlementChoice(QStringLiteral("t"))},
                        {QStringLiteral("ESCOLHA_CHEQUE"), settlementChoice(QStringLiteral("ch"))},
                        {QStringLiteral("HOJE"), sql::today}});
}

// Shared by both finance() statements; the names must match the markers in its text.
const std::vector<ParamDefinition> companyAndCustomer{{QStringLiteral("CODIGO_EMPRESA")}, {QStringLiteral("CODIGO_CLIENTE")}};

// One mask serves both credit chains because finance() gives them the same column names.
const MaskDefinition limits{{QStringLiteral("LIMITE_CREDITO"), QStringLiteral("LIMITE_PEDIDO"), QStringLiteral("LIMITE_DEBITO"),
                       QStringLiteral("SALDO"), QStringLiteral("PEDIDOS_PENDENTES")},
                      QStringLiteral("#,###,###,##0.00")};

} // namespace

// Each chain() call takes a statement, the names and masks of the objects built on it, and the
// four members for query, provider, cache and source. No values are bound here, so customer,
// company, settlement flags and keyed list 1 must be supplied before the data is read.
void TDMTelemarketing::createFinanceDataSets()
{
    // The customer's own limits, read from its row. Null limits become 0, so a customer with no
    // limit, a debt of 300 and 0 in pending orders shows a balance of -300 instead of an empty
    // one. The block date becomes text here: date, space, hour and minute take 10 + 1 + 5
    // characters, exactly the varchar(16).
    chain({.statement = {QStringLiteral("Q_Financeiro"),
                         finance(QStringLiteral("coalesce(c.limite_credito, 0)"), QStringLiteral("coalesce(c.limite_pedido, 0)"),
                                 QStringLiteral("to_char(x.ultimo_bloqueio, 'DD/MM/YYYY HH24:MI')::varchar(16)")),
                         companyAndCustomer},
           .provider = QStringLiteral("DSP_Financeiro"),
           .cache = QStringLiteral("CDS_Financeiro"),
           .source = QStringLiteral("DTS_Financeiro"),
           .masks = {limits}},
          Q_Financeiro, DSP_Financeiro, CDS_Financeiro, DTS_Financeiro);

    // Debt, pending orders and the customer filter are the same SQL as in Q_Financeiro; only the
    // three fragments differ. The limit comes from a database function, the order limit from the
    // shared head office fragment, and the latest block is passed through without to_char(), so
    // the block columns of the two chains differ in type.
    chain({.statement = {QStringLiteral("Q_FinanceiroRede"),
                         finance(QStringLiteral("zelta_fin.pkg_cliente__limite_credito(c.codigo_cliente)"), sql::headOfficeOrderLimit,
                                 QStringLiteral("x.ultimo_bloqueio")),
                         companyAndCustomer},
           .provider = QStringLiteral("DSP_FinanceiroRede"),
           .cache = QStringLiteral("CDS_FinanceiroRede"),
           .source = QStringLiteral("DTS_FinanceiroRede"),
           .masks = {limits}},
          Q_FinanceiroRede, DSP_FinanceiroRede, CDS_FinanceiroRede, DTS_FinanceiroRede);

    // No parameters are declared because the customers come from keyed list 1. The delays have a
    // mask of their own with optional decimals: dividing seconds by 86400 keeps part days, so a
    // gap of 129600 seconds is 1.5 days.
    chain({.statement = {QStringLiteral("Q_DadosCredito"), dadosCredito(), {}},
           .provider = QStringLiteral("DSP_DadosCredito"),
           .cache = QStringLiteral("CDS_DadosCredito"),
           .source = QStringLiteral("DsDadosCredito"),
           .masks = {{{QStringLiteral("LIMITE_CREDITO"), QStringLiteral("VENCIDO"), QStringLiteral("VINCENDO"),
                       QStringLiteral("A_VENCER"), QStringLiteral("LIMITE_DISPONIVEL"), QStringLiteral("ULTIMA_COMPRA"),
                       QStringLiteral("MAIOR_ACUMULO"), QStringLiteral("MAIOR_COMPRA")},
                      QStringLiteral("##,###,##0.00")},
                     {{QStringLiteral("MEDIA_DIAS_ATRASO"), QStringLiteral("ATRASO")},
                      QStringLiteral("##,###,##0.##")}}},
          Q_DadosCredito, DSP_DadosCredito, CDS_DadosCredito, DsDadosCredito);
    // Must come after chain(), which receives the source member dereferenced here. The rows are
    // put together from several tables and functions, so no single record stands behind them for
    // an edit to go to.
    DsDadosCredito->setAutoEdit(false);

    // At least one of LIQUIDADOS and ABERTOS has to be 1, otherwise the list is empty. The totals
    // are columns of the rows themselves, so an empty list has no row to read a zero total from.
    chain({.statement = {QStringLiteral("Q_TitulosReceber"),
                         titulosReceber(),
                         {{QStringLiteral("CODIGO_CLIENTE")},
                          {QStringLiteral("CODIGO_EMPRESA")},
                          {QStringLiteral("LIQUIDADOS")},
                          {QStringLiteral("ABERTOS")}}},
           .provider = QStringLiteral("DSP_TitulosReceber"),
           .cache = QStringLiteral("CDS_TitulosReceber"),
           .source = QStringLiteral("DTS_TitulosReceber"),
           .masks = {{{QStringLiteral("VALOR"), QStringLiteral("VALOR_TOTAL_TITULO"), QStringLiteral("VALOR_RECEBIDO"),
                       QStringLiteral("VALOR_ATUALIZADO"), QStringLiteral("TOTAL_ABERTO"),
                       QStringLiteral("VALOR_ABERTO")},
                      QStringLiteral("##,###,##0.00")},
                     {{QStringLiteral("QUANTIDADE_TITULO")}, QStringLiteral("##,###,##0")}}},
          Q_TitulosReceber, DSP_TitulosReceber, CDS_TitulosReceber, DTS_TitulosReceber);
}
