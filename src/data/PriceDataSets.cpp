// The product price consultation, the server's price function, FIFO campaigns and commercial
// agreements.

#include "data/SharedStatements.h"
#include "data/SqlFragments.h"
#include "data/U_DMTelemarketing.h"

#include <QStringList>

using namespace data;
using Type = dataset::Param::Type;

namespace {

// The loops below build their columns from this count, but the views behind consultaPrecos must
// offer faixa1 to faixa6 with their amounts, and the PRECO_FAIXA masks in createPriceDataSets are
// listed by hand. All three have to change together.
constexpr int priceBands = 6;

// Limit and added amount of volume band n (band 1's amount has no number).
QString bandLimit(int n) { return QStringLiteral("b.faixa%1").arg(n); }
// Both names are tied to the alias b, so they only work in the outer SELECT of consultaPrecos. The
// amount can be null, and bandColumns then counts it as 0.
QString bandAmount(int n) { return n == 1 ? QStringLiteral("b.vlr_desconto_faixa") : QStringLiteral("b.vlr_desconto_faixa%1").arg(n); }

// "Até 10 Un." while a next band exists; the last band reads "11 Un. ou mais" from the band before.
QString bandTitle(int n)
{
    // The two SQL fragments that the titles are made of. fromPrevious adds 1 inside numberText, so
    // the sum is done on the number before it becomes text: a previous limit of 10 gives "11 Un.
    // ou mais". It needs k of at least 2, since for band 1 it would refer to a column faixa0.
    const auto upTo = [](int k) { return QStringLiteral("concat('Até ', %1, ' Un.')").arg(sql::numberText(bandLimit(k))); };
    const auto fromPrevious = [](int k) {
        return QStringLiteral("concat(%1, ' Un. ou mais')").arg(sql::numberText(bandLimit(k - 1) + QStringLiteral(" + 1")));
    };
    // Band 1 has no band before it, so when it stands alone it shows its own limit without adding
    // 1: faixa1 = 10 and no faixa2 gives "10 Un. ou mais", while with faixa2 filled it reads "Até
    // 10 Un.".
    if (n == 1)
        return QStringLiteral("CASE WHEN %1 IS NOT NULL THEN %2 ELSE concat(%3, ' Un. ou mais') END")
            .arg(bandLimit(2), upTo(1), sql::numberText(bandLimit(1)));
    // There is no seventh limit to test, so the last band is open-ended whenever it is filled.
    // With faixa5 = 50 and faixa6 = 60 the title is "51 Un. ou mais", and the 60 itself is not
    // shown.
    if (n == priceBands)
        return QStringLiteral("CASE WHEN %1 IS NOT NULL THEN %2 END").arg(bandLimit(n), fromPrevious(n));
    // With limits 10, 20, 30 and then null, band 2 reads "Até 20 Un.", band 3 "21 Un. ou mais" and
    // band 4 is null. The band's own limit must be tested first: an unused band usually has no
    // next limit either, and PostgreSQL's concat skips nulls, so it would get a title without a
    // proper number instead of null.
    return QStringLiteral("CASE WHEN %1 IS NULL THEN NULL WHEN %2 IS NULL THEN %3 ELSE %4 END")
        .arg(bandLimit(n), bandLimit(n + 1), fromPrevious(n), upTo(n));
}

// Builds the {FAIXAS} part of the price consultation: the six limits, then the six titles, then
// the six prices. The text has no comma at its end, so the template puts one after the
// placeholder.
QString bandColumns()
{
    QStringList columns;
    for (int n = 1; n <= priceBands; ++n)
        columns << QStringLiteral("b.faixa%1").arg(n);
    // The title and the number go into one arg call, which replaces both markers in a single pass.
    // Chained calls would search the inserted title for markers again.
    for (int n = 1; n <= priceBands; ++n)
        columns << QStringLiteral("(%1)::varchar AS titulo_faixa%2").arg(bandTitle(n), QString::number(n));
    // The band's amount is added before the granted discount is taken: p = 10, an amount of 0.5
    // and a discount of 10 give 10.5 * 90 / 100 = 9.45. The sum starts from b.p because b.x
    // already has the discount in it and would be reduced twice. A band without limit gets the
    // price 0, not null, so a 0 here means that the band does not exist.
    for (int n = 1; n <= priceBands; ++n)
        columns
            << QStringLiteral(
                   "CASE WHEN %1 IS NULL THEN 0 ELSE (b.p + coalesce(%2, 0)) * (100 - b.desconto_concedido) / 100 END"
                   " AS preco_faixa%3")
                   .arg(bandLimit(n), bandAmount(n), QString::number(n));
    return columns.join(QStringLiteral(",\n       "));
}

// Gives the twelve band columns of one source view. Both branches of the UNION ALL in
// consultaPrecos call it, because a union matches columns by position: the same order in both
// keeps each limit and amount in its place. The names come from the first branch and travel
// through base and precos to b, where bandLimit and bandAmount expect them.
QString bandSourceColumns(const QString &alias)
{
    QStringList columns;
    for (int n = 1; n <= priceBands; ++n)
        columns << QStringLiteral("%1.faixa%2").arg(alias, QString::number(n));
    // Band 1's amount is added apart because its column has no number, which is why the next loop
    // starts at 2. bandAmount makes the same exception.
    columns << alias + QStringLiteral(".vlr_desconto_faixa");
    for (int n = 2; n <= priceBands; ++n)
        columns << QStringLiteral("%1.vlr_desconto_faixa%2").arg(alias, QString::number(n));
    return columns.join(QStringLiteral(", "));
}

// One row per product of the table (or of the table's campaign) that the agent may sell, priced
// for the payment condition, with the agent's promotions, the integrated stock, the customer's
// pending cuts and its last invoiced order.
QString consultaPrecos()
{
    // The campaign id picks one branch of base: null or 0 reads the plain table, another value the
    // campaign's view. Only 'UN' rows and 'CA' rows with a rule get past precos. Example for 'CA':
    // price 10 with a type 'P' increase of 5 gives 10.50; a granted discount of 10 leaves x =
    // 9.45; an agreement of 2 with the flag set gives 9.45 + 0.189 = 9.639, truncated to four
    // places. With a campaign the agreement is not applied. Stock, cuts and last order are each
    // grouped by product and left joined, so they neither multiply nor remove rows.
    return sql::expand(QStringLiteral(R"(
WITH base AS (
  SELECT v.codigo_empresa, v.sequencial_tabela_preco, v.sequencial_produto, v.tipo_preco, v.preco,
         v.desconto_concedido, {FAIXAS_V}, NULL::numeric AS preco_promocao
    FROM zelta_ven.v_tabela_preco_variacao v
   WHERE v.sequencial_tabela_preco = :sequencial_tabela_preco
     AND coalesce(:ID_CAMPANHA_FIFO::numeric, 0) = 0
  UNION ALL
  SELECT f.codigo_empresa, f.sequencial_tabela_preco, f.sequencial_produto, f.tipo_preco, f.preco,
         f.desconto_concedido, {FAIXAS_F}, f.preco_promocao
    FROM zelta_ven.v_tabela_preco_variacao_fifo f
   WHERE f.sequencial_tabela_preco = :sequencial_tabela_preco
     AND coalesce(:ID_CAMPANHA_FIFO::numeric, 0) <> 0
     AND f.id_campanha_fifo = :ID_CAMPANHA_FIFO::numeric
     AND f.codigo_empresa = :CODIGO_EMPRESA
     AND {HOJE} BETWEEN date_trunc('day', f.data_vigencia_inicial) AND f.data_vigencia_final),
-- materials whose latest block entry blocks them
bloqueados AS (
  SELECT ult.codigo_material
    FROM (SELECT DISTINCT ON (h.codigo_material) h.codigo_material, h.tipo
            FROM zelta_mat.historico_bloqueio_material h
           ORDER BY h.codigo_material, h.id_historico_bloqueio_material DESC) ult
   WHERE ult.tipo = 'B'),
-- the condition's rule of a 'CA' table for each line: the rule for the line, else the rule without
-- line (resolved once per line, not per product)
regras AS (
  SELECT l.sequencial_linha, r.tipo_regra, r.acrescimo, r.precisao
    FROM zelta_ven.linha l
   CROSS JOIN LATERAL (
          SELECT r.tipo_regra, r.acrescimo, r.precisao
            FROM zelta_ven.tabela_preco_condicao r
           WHERE r.sequencial_tabela_preco = :sequencial_tabela_preco
             AND r.sequencial_condicao_pagamento = :sequencial_condicao_pagamento
             AND (r.sequencial_linha = l.sequencial_linha OR r.sequencial_linha IS NULL)
           ORDER BY r.sequencial_linha NULLS LAST, r.id_tabela_preco_condicao
           LIMIT 1) r),
-- price before the agreement: the table's price, adjusted for 'CA' tables by the rule of the
-- product's line; a 'CA' product without rule has no price
precos AS (
  SELECT s.*,
         CASE WHEN s.tipo_preco = 'UN' OR rc.acrescimo IS NULL THEN s.preco
              WHEN coalesce(rc.tipo_regra, 'P') = 'P' THEN round(s.preco + s.preco * rc.acrescimo / 100, rc.precisao::integer)
              ELSE round(s.preco + rc.acrescimo, 4) END AS p,
         pr.codigo_produto, pr.sequencial_linha, pr.codigo_material, pr.descricao, pr.forma_expedicao_padrao,
         pr.codigo_unidade_medida
    FROM base s
    JOIN zelta_ven.produto pr ON pr.sequencial_produto = s.sequencial_produto
    LEFT JOIN regras rc ON s.tipo_preco = 'CA' AND rc.sequencial_linha = pr.sequencial_linha
   WHERE (s.tipo_preco = 'UN' OR rc.sequencial_linha IS NOT NULL)
     AND EXISTS (SELECT 1 FROM zelta_crm.parametro_callcenter pc WHERE pc.codigo_empresa = :CODIGO_EMPRESA)
     AND NOT EXISTS (SELECT 1 FROM bloqueados bl WHERE bl.codigo_material = pr.codigo_material)
     AND pr.sequencial_linha IN (SELECT lr.sequencial_linha FROM zelta_ven.linha_representante lr
                                  WHERE lr.codigo_representante = :codigo_representante)),
estoque AS (
  SELECT e.sequencial_produto, sum(e.quantidade) AS quantidade, sum(e.peso) AS peso
    FROM zelta_ven.pkg_estoque_integrado__ppl_estoque_integrado(
           :CODIGO_EMPRESA::numeric, {HOJE} + interval '90 days', 2, 0, 0, coalesce(:ID_CAMPANHA_FIFO::numeric, 0)) e
   GROUP BY e.sequencial_produto),
-- cuts of the customer's orders with this agent not yet recovered (discarded ones count too)
cortes AS (
  SELECT i.sequencial_produto, sum({PESO_CORTE}) AS qtde_corte_peso, sum({QTDE_CORTE}) AS qtde_corte_caixa,
         string_agg(i.observacao, ',' ORDER BY i.sequencial_item_pedido) AS observacao_item
    FROM zelta_ven.pedido p
    JOIN zelta_ven.item_pedido i ON i.sequencial_pedido = p.sequencial_pedido
   WHERE p.codigo_cliente = :CODIGO_CLIENTE
     AND p.codigo_representante = :codigo_representante
     AND p.codigo_empresa = :CODIGO_EMPRESA
     AND coalesce(i.quantidade_corte, 0) - coalesce(i.quantidade_resgatada, 0) > 0
   GROUP BY i.sequencial_produto),
ultima AS (
  SELECT i.sequencial_produto, sum({PESO_ITEM}) AS peso_item_ultima, sum({QUANTIDADE_ITEM}) AS quantidade_item_ultima
    FROM (SELECT p.sequencial_pedido FROM zelta_ven.pedido p
           WHERE p.codigo_cliente = :CODIGO_CLIENTE AND p.codigo_empresa = :CODIGO_EMPRESA AND p.situacao = 'F'
           ORDER BY coalesce(p.data_faturamento, p.data_emissao) DESC, p.sequencial_pedido DESC
           LIMIT 1) u
    JOIN zelta_ven.item_pedido i ON i.sequencial_pedido = u.sequencial_pedido
    JOIN zelta_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto
   GROUP BY i.sequencial_produto),
acordo AS (
  SELECT coalesce(:CONDICAO_DESCONTO_ACRESCER::numeric, 0) = 1 AS acrescer,
         coalesce(:CONDICAO_DESCONTO_VALOR::numeric, 0) AS valor,
         coalesce(:ID_CAMPANHA_FIFO::numeric, 0) AS campanha)
SELECT b.codigo_empresa, b.sequencial_tabela_preco, t.numero_tabela, t.descricao AS nome_tabela,
       b.sequencial_produto, nullif(zelta.so_numero(b.codigo_produto), '')::numeric AS codigo_produto,
       b.sequencial_linha, b.codigo_material, b.descricao, l.codigo_linha, l.descricao AS linha, b.tipo_preco,
       (CASE b.forma_expedicao_padrao WHEN 'U' THEN 'UN' ELSE 'KG' END)::varchar(2) AS unidade_medida_pedido,
       b.codigo_unidade_medida,
       CASE WHEN b.tipo_preco = 'UN' THEN 0 ELSE :sequencial_condicao_pagamento::numeric END AS sequencial_condicao,
       CASE WHEN b.tipo_preco = 'UN' THEN 'TODAS' ELSE cp.descricao END AS codicao_pagamento,
       CASE WHEN a.campanha = 0 AND a.acrescer THEN trunc(b.x + b.x * a.valor / 100, 4) ELSE b.x END AS preco,
       par.almoxarifado_padrao,
       0::numeric AS producao_dia,
       coalesce(est.quantidade, 0) AS qtde_disponivel_producao,
       coalesce(est.peso, 0) AS peso_disponivel_producao,
       CASE WHEN a.campanha <> 0 THEN b.preco_promocao WHEN a.acrescer THEN 0 ELSE pm.preco_promocional END
         AS preco_promocional,
       pm.data_final AS validade_promocao,
       CASE WHEN pm.sequencial_produto IS NULL THEN 0 ELSE 1 END AS promocoes,
       0::numeric AS quantidade, 0::numeric AS valor_unitario, 0::numeric AS valor_total,
       '          '::varchar(10) AS descricao_qtde_pedido,
       ult.quantidade_item_ultima, ult.peso_item_ultima,
       c.qtde_corte_caixa, c.qtde_corte_peso,
       CASE WHEN c.sequencial_produto IS NULL THEN 0 ELSE 1 END AS cortes,
       c.observacao_item,
       b.forma_expedicao_padrao, t.variacao_unidade_vendida,
       {FAIXAS},
       a.campanha AS id_campanha_fifo
  FROM (SELECT precos.*, precos.p * (100 - precos.desconto_concedido) / 100 AS x FROM precos) b
  CROSS JOIN acordo a
  JOIN zelta_ven.tabela_preco t ON t.sequencial_tabela_preco = b.sequencial_tabela_preco
  LEFT JOIN zelta_ven.linha l ON l.sequencial_linha = b.sequencial_linha
  LEFT JOIN zelta_ven.condicao_pagamento cp ON cp.sequencial_condicao_pagamento = :sequencial_condicao_pagamento
  LEFT JOIN zelta_ven.parametros par ON par.codigo_empresa = :CODIGO_EMPRESA
  LEFT JOIN estoque est ON est.sequencial_produto = b.sequencial_produto
  LEFT JOIN zelta_ven.pkg_promocao__ppl_promocao_representante(:codigo_representante::numeric, {HOJE}) pm
         ON pm.sequencial_produto = b.sequencial_produto AND pm.sequencial_tabela_preco = b.sequencial_tabela_preco
  LEFT JOIN cortes c ON c.sequencial_produto = b.sequencial_produto
  LEFT JOIN ultima ult ON ult.sequencial_produto = b.sequencial_produto
 ORDER BY b.sequencial_tabela_preco, codigo_produto, b.descricao)"),
                       {{QStringLiteral("FAIXAS_V"), bandSourceColumns(QStringLiteral("v"))},
                        {QStringLiteral("FAIXAS_F"), bandSourceColumns(QStringLiteral("f"))},
                        {QStringLiteral("FAIXAS"), bandColumns()},
                        {QStringLiteral("PESO_CORTE"), sql::cutWeight},
                        {QStringLiteral("QTDE_CORTE"), sql::cutBoxes},
                        {QStringLiteral("PESO_ITEM"), sql::itemWeight},
                        {QStringLiteral("QUANTIDADE_ITEM"), sql::itemCount},
                        {QStringLiteral("HOJE"), sql::today}});
}

// The function takes its fifteen arguments by position, so their order here must follow its
// signature. The casts give every argument a definite type, so PostgreSQL can find the function
// even when a value is null.
const QString PplTabelaPreco = QStringLiteral(R"(
SELECT *
  FROM zelta_ven.pkg_tabela_preco__ppl_tabela_preco(
         :SEQ_TABELA_PRECO::numeric, :SEQ_PRODUTO::numeric, :CODIGO_EMPRESA::numeric, :CODIGO_CLIENTE::numeric,
         :SEQ_CONDICAO_PAGAMENTO::numeric, :DATA::timestamp, :SEQUENCIAL_LINHA::numeric,
         :SEQUENCIAL_REGIAO_VENDA::numeric, :CODIGO_REPRESENTANTE::numeric, :SEQ_ESPECIE_COBRANCA::numeric,
         :ID_SECAO_COMERCIAL::numeric, :PESO::numeric, :QUANTIDADE_PREVISTA::numeric,
         :SEQUENCIAL_ITEM_PEDIDO::numeric, :ID_CAMPANHA_FIFO::numeric))");

// "Nenhuma" first, then the company's campaigns valid today for the agent and a table of that number.
QString campanha()
{
    // The fixed row has the campaign id 0, which consultaPrecos reads as "no campaign", and it
    // keeps the list from being empty when nothing is valid. Its null is cast to timestamp so that
    // both halves of the union agree in type. The sort goes by column position: the FIFO range id,
    // whose 0 puts the fixed row ahead of positive ids, then the start date, then the campaign id.
    // Cutting the start date to midnight makes a campaign count from the beginning of its first
    // day.
    return sql::expand(QStringLiteral(R"(
SELECT 0::numeric AS id_faixa_fifo, 0::numeric AS id_campanha_fifo, 'Nenhuma'::varchar AS descricao,
       NULL::timestamp(0) AS data_vigencia_inicial
UNION ALL
SELECT c.id_faixa_fifo, c.id_campanha_fifo, c.descricao, c.data_vigencia_inicial
  FROM zelta_ven.campanha_fifo c
 WHERE c.codigo_empresa = :CODIGO_EMPRESA
   AND {HOJE} BETWEEN date_trunc('day', c.data_vigencia_inicial) AND c.data_vigencia_final
   AND EXISTS (SELECT 1 FROM zelta_ven.campanha_fifo_representante r
                WHERE r.id_campanha_fifo = c.id_campanha_fifo AND r.codigo_entidade = :CODIGO_ENTIDADE_REPRESENTANTE)
   AND EXISTS (SELECT 1 FROM zelta_ven.campanha_fifo_tabela_preco ct
                 JOIN zelta_ven.tabela_preco t ON t.sequencial_tabela_preco = ct.sequencial_tabela_preco
                WHERE ct.id_campanha_fifo = c.id_campanha_fifo AND t.numero_tabela = :NUMERO_TABELA::varchar)
 ORDER BY 1, 4, 2)"),
                       {{QStringLiteral("HOJE"), sql::today}});
}

// The agreement tests of a rule "d" besides its customer: company, agent, species, condition and
// commercial section (0 = any section); a null in the rule matches anything.
const QString agreementTests = QStringLiteral(R"(
   AND (d.codigo_empresa IS NULL OR d.codigo_empresa = :codigo_empresa)
   AND (d.codigo_representante IS NULL OR d.codigo_representante = :codigo_representante)
   AND (d.sequencial_especie_cobranca IS NULL OR d.sequencial_especie_cobranca = :seq_especie_cobranca)
   AND (d.sequencial_condicao_pagamento IS NULL OR d.sequencial_condicao_pagamento = :seq_condicao_pagamento)
   AND (coalesce(:id_secao_comercial::numeric, 0) = 0 OR coalesce(d.id_secao_comercial, 0) = :id_secao_comercial::numeric))");

// The customer's own agreement rules (REDE 0), then its head office's rules open to the chain
// (REDE 1); among them a rule naming the customer first, then the most specific (a rule that
// leaves a column open comes after one that names it); the screen takes the first, so equally
// specific rules go in the order they were registered.
QString acordoComercial()
{
    // Value and flag must come from the same discount, so both CASEs test desconto_financeiro:
    // with 0 there, a desconto_instrucao of 3 and its flag at 1, the rule gives 3 and 1. The chain
    // branch joins the rule's customer, so a rule without customer shows up only as REDE 0. NULLS
    // LAST is needed because PostgreSQL puts nulls first in a descending sort, which would favour
    // the open rules. A null parameter equals nothing, so only rules that leave that column open
    // match it. A section of 5 keeps only the rules stored with section 5.
    return sql::expand(QStringLiteral(R"(
SELECT x.rede, x.condicao_desconto_valor, x.condicao_desconto_acrescer, x.codigo_empresa, x.codigo_cliente,
       x.codigo_representante, x.sequencial_especie_cobranca, x.sequencial_condicao_pagamento
  FROM (SELECT 0 AS rede, {VALOR} AS condicao_desconto_valor, {ACRESCER} AS condicao_desconto_acrescer,
               d.codigo_empresa, d.codigo_cliente, d.codigo_representante, d.sequencial_especie_cobranca,
               d.sequencial_condicao_pagamento, d.id_condicao_desconto
          FROM zelta_ven.condicao_desconto d
         WHERE (d.codigo_cliente IS NULL OR d.codigo_cliente = :codigo_cliente)
           {TESTES}
        UNION ALL
        SELECT 1, {VALOR}, {ACRESCER},
               d.codigo_empresa, d.codigo_cliente, d.codigo_representante, d.sequencial_especie_cobranca,
               d.sequencial_condicao_pagamento, d.id_condicao_desconto
          FROM zelta_ven.condicao_desconto d
          JOIN zelta_fin.cliente matriz ON matriz.codigo_cliente = d.codigo_cliente
          JOIN zelta_fin.cliente c ON c.cgc_matriz = matriz.cgc
         WHERE c.codigo_cliente = :codigo_cliente
           AND d.incluir_rede = 1
           {TESTES}) x
 ORDER BY x.rede, x.codigo_cliente DESC NULLS LAST, x.codigo_empresa DESC NULLS LAST,
          x.codigo_representante DESC NULLS LAST, x.sequencial_especie_cobranca DESC NULLS LAST,
          x.sequencial_condicao_pagamento DESC NULLS LAST, x.id_condicao_desconto)"),
                       {{QStringLiteral("VALOR"),
                         QStringLiteral("CASE WHEN coalesce(d.desconto_financeiro, 0) > 0 THEN d.desconto_financeiro"
                                        " ELSE coalesce(d.desconto_instrucao, 0) END")},
                        {QStringLiteral("ACRESCER"),
                         QStringLiteral("CASE WHEN coalesce(d.desconto_financeiro, 0) > 0 THEN coalesce(d.desconto_financeiro_acrescido, 0)"
                                        " ELSE coalesce(d.desconto_instrucao_acrescido, 0) END")},
                        {QStringLiteral("TESTES"), agreementTests}});
}

// Turns a list of names into parameters that keep ParamDefinition's default type. One that needs
// another type has to be declared apart, as pplTabelaPreco does for its date.
std::vector<ParamDefinition> floats(const QStringList &names)
{
    std::vector<ParamDefinition> params;
    for (const QString &name : names)
        params.push_back({name});
    return params;
}

} // namespace

// Creates the price data sets: three chains and one plain query. Each result feeds the next by its
// values: the campaign chosen from CDS_Campanha and the agreement found in CDS_AcordoComercial
// have their counterparts in the parameters of Q_ConsultaPrecos, so they have to be known before
// the prices are opened.
void TDMTelemarketing::createPriceDataSets()
{
    // The agreement's two parameters and the campaign may be null, since the statement reads null
    // as 0. A null table, company or agent gives no rows at all. A null condition drops the 'CA'
    // products, which then find no rule, and keeps the 'UN' ones. A null customer only empties the
    // cuts and the last order. The masks show unit prices with four decimals, the precision to
    // which the agreement price is truncated, weights with three and totals with two.
    chain({.statement = {QStringLiteral("Q_ConsultaPrecos"), consultaPrecos(),
                         floats({QStringLiteral("CONDICAO_DESCONTO_ACRESCER"), QStringLiteral("CONDICAO_DESCONTO_VALOR"),
                                 QStringLiteral("sequencial_tabela_preco"), QStringLiteral("ID_CAMPANHA_FIFO"),
                                 QStringLiteral("CODIGO_EMPRESA"), QStringLiteral("sequencial_condicao_pagamento"),
                                 QStringLiteral("codigo_representante"), QStringLiteral("CODIGO_CLIENTE")})},
           .provider = QStringLiteral("DSP_ConsultaPrecos"),
           .cache = QStringLiteral("CDS_ConsultaPrecos"),
           .source = QStringLiteral("DTS_ConsultaPrecos"),
           .masks = {{{QStringLiteral("PRECO"), QStringLiteral("PRECO_PROMOCIONAL"), QStringLiteral("VALOR_UNITARIO")},
                      QStringLiteral("#,##0.0000")},
                     {{QStringLiteral("PESO_DISPONIVEL_PRODUCAO"), QStringLiteral("PESO_ITEM_ULTIMA")},
                      QStringLiteral("#,###,###,##0.000")},
                     {{QStringLiteral("VALOR_TOTAL")}, QStringLiteral("#,##0.00")},
                     {{QStringLiteral("PRECO_FAIXA1"), QStringLiteral("PRECO_FAIXA2"), QStringLiteral("PRECO_FAIXA3"),
                       QStringLiteral("PRECO_FAIXA4"), QStringLiteral("PRECO_FAIXA5"), QStringLiteral("PRECO_FAIXA6")},
                      QStringLiteral(",0.0000")},
                     {{QStringLiteral("QUANTIDADE_ITEM_ULTIMA")}, QStringLiteral("#,###,###,##0")}}},
          Q_ConsultaPrecos, DSP_ConsultaPrecos, CDS_ConsultaPrecos, DTS_ConsultaPrecos);

    // The definition is made by pplTabelaPreco at the end, so a change to its text or parameters
    // also changes this query.
    Q_PPL_TABELA_PRECO = query(statements::pplTabelaPreco());

    // The prefixes differ from the price chain above: here DTS_Campanha is the provider and
    // DS_Campanha the source, whereas DTS_ConsultaPrecos is a source. The table number is text, as
    // in the payment conditions, because it is compared as varchar.
    chain({.statement = {QStringLiteral("Q_Campanha"), campanha(),
                         {{QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE")}, {QStringLiteral("NUMERO_TABELA"), Type::Text},
                          {QStringLiteral("CODIGO_EMPRESA")}}},
           .provider = QStringLiteral("DTS_Campanha"),
           .cache = QStringLiteral("CDS_Campanha"),
           .source = QStringLiteral("DS_Campanha")},
          Q_Campanha, DTS_Campanha, CDS_Campanha, DS_Campanha);

    // This chain has no source, so its rows are read from the cache and not through a bound
    // control. The statement's sort puts the rule to apply in the first row; sorting the cache
    // another way would change which agreement is taken. No row means that no agreement fits.
    chain({.statement = {QStringLiteral("Q_AcordoComercial"), acordoComercial(),
                         floats({QStringLiteral("codigo_empresa"), QStringLiteral("codigo_cliente"),
                                 QStringLiteral("codigo_representante"), QStringLiteral("seq_especie_cobranca"),
                                 QStringLiteral("seq_condicao_pagamento"), QStringLiteral("id_secao_comercial")})},
           .provider = QStringLiteral("DSP_AcordoComercial"),
           .cache = QStringLiteral("CDS_AcordoComercial")},
          Q_AcordoComercial, DSP_AcordoComercial, CDS_AcordoComercial);
}

// Returns a new definition on each call, with the statement text and its fifteen parameters
// together, so every data set built from it starts with the same pair. It stands outside the
// unnamed namespace because it belongs to data::statements, but it uses that namespace's floats
// and PplTabelaPreco and so has to stay in this file.
StatementDefinition data::statements::pplTabelaPreco()
{
    // Fourteen of the fifteen parameters, with the default type. The names must match the
    // placeholders of PplTabelaPreco; a new argument of the function needs an entry here as well
    // as in the text.
    std::vector<ParamDefinition> pricing = floats(
        {QStringLiteral("SEQ_TABELA_PRECO"), QStringLiteral("SEQ_PRODUTO"), QStringLiteral("CODIGO_EMPRESA"),
         QStringLiteral("CODIGO_CLIENTE"), QStringLiteral("SEQ_CONDICAO_PAGAMENTO"), QStringLiteral("SEQUENCIAL_LINHA"),
         QStringLiteral("SEQUENCIAL_REGIAO_VENDA"), QStringLiteral("CODIGO_REPRESENTANTE"),
         QStringLiteral("SEQ_ESPECIE_COBRANCA"), QStringLiteral("ID_SECAO_COMERCIAL"), QStringLiteral("PESO"),
         QStringLiteral("QUANTIDADE_PREVISTA"), QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"),
         QStringLiteral("ID_CAMPANHA_FIFO")});
    // The date needs its own type because the statement casts it to timestamp. It is the last in
    // this list but the sixth argument in the call, which works because the placeholders are tied
    // to the parameters by name and not by position.
    pricing.push_back({QStringLiteral("DATA"), Type::DateTime});
    return {QStringLiteral("Q_PPL_TABELA_PRECO"), PplTabelaPreco, pricing};
}
