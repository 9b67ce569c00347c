// The customer's purchase history and the twelve-month sales graphs.

#include "data/SqlFragments.h"
#include "data/U_DMTelemarketing.h"

using namespace data;

namespace {

// Fills keyed list 20 with one date per day from today - 335 to today, so that every month of the
// graphs' window shows, with zero when nothing was sold.
const QString ClausulaInGraficos = QStringLiteral(R"(
WITH limpa AS (DELETE FROM zelta.clausula_in WHERE chave = 20)
INSERT INTO zelta.clausula_in (chave, data)
SELECT 20, dia
  FROM generate_series(date_trunc('day', zelta.sysdate()) - interval '335 days',
                       date_trunc('day', zelta.sysdate()), interval '1 day') AS dia)");

// Zero rows of every month of the calendar in keyed list 20.
const QString calendarMonths = QStringLiteral(R"(
SELECT to_char(k.data, 'MM/YYYY'), to_char(k.data, 'YYYYMM')::integer, 0
  FROM zelta.clausula_in k
 WHERE k.chave = 20)");

// Invoiced value per month for the customers in keyed list 19. That list must be filled
// beforehand; when it is empty, only the zero months from list 20 remain.
QString graficoFaturamento()
{
    // Grouping on ano_mes beside the label lets the months sort by time: as text '01/2024' comes
    // before '12/2023', while 202401 follows 202312. The calendar rows add 0 per day to their
    // month, so they create missing months without changing a sum. Month and 360-day window both
    // go by invoice date, not order date. The representative and category joins supply no column,
    // but as inner joins they leave out orders without a match. An invoice with a null situacao is
    // left out too, since the <> test is then not true.
    return sql::expand(QStringLiteral(R"(
SELECT m.label, m.ano_mes, sum(m.valor) AS valor
  FROM (SELECT to_char(n.data_emissao, 'MM/YYYY') AS label, to_char(n.data_emissao, 'YYYYMM')::integer AS ano_mes,
               coalesce(n.valor_total, 0) AS valor
          FROM zelta_ven.pedido p
          JOIN zelta_fin.representante r ON r.codigo_representante = p.codigo_representante
          JOIN zelta_ven.categoria_pedido cat ON cat.sequencial_categoria_pedido = p.sequencial_categoria_pedido
          JOIN zelta_mat.nota_saida n ON n.sequencial_pedido = p.sequencial_pedido
         WHERE p.codigo_empresa = :CODIGO_EMPRESA
           AND p.codigo_cliente IN (SELECT k.numero FROM zelta.clausula_in k WHERE k.chave = 19)
           AND n.data_emissao BETWEEN {HOJE} - interval '360 days' AND {HOJE}
           AND n.situacao <> 'C'
        UNION ALL {MESES}) m
 GROUP BY m.label, m.ano_mes
 ORDER BY m.ano_mes)"),
                       {{QStringLiteral("HOJE"), sql::today}, {QStringLiteral("MESES"), calendarMonths}});
}

// Items of the chain's orders, once per invoice of their order that is not cancelled.
const QString invoicedItems = QStringLiteral(R"(
  FROM zelta_ven.pedido p
  JOIN zelta_ven.item_pedido i ON i.sequencial_pedido = p.sequencial_pedido
  JOIN zelta_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto
  JOIN zelta_mat.nota_saida n ON n.sequencial_pedido = p.sequencial_pedido AND n.situacao <> 'C'
 WHERE p.codigo_empresa = :CODIGO_EMPRESA
   AND p.codigo_cliente IN (SELECT k.numero FROM zelta.clausula_in k WHERE k.chave = 19))");

// Weight per product, heaviest first, over orders issued in the last 365 days by the customers in
// keyed list 19.
QString graficoProdutos()
{
    // {ITENS} ends inside a WHERE clause, so the date condition after it has to begin with AND. It
    // also brings in the :CODIGO_EMPRESA marker, which is why the query needs that parameter
    // although this text does not show it. NULLS LAST is needed because PostgreSQL puts nulls
    // first in a descending order, and products without a weight would then lead the graph. The
    // code is part of the label because two products may share the first 20 characters of their
    // description.
    return sql::expand(QStringLiteral(R"(
SELECT pr.codigo_produto, pr.descricao,
       concat(substr(pr.descricao, 1, 20), ' - ', pr.codigo_produto) AS descricao_grafico,
       sum({PESO}) AS peso_grafico
{ITENS}
   AND p.data_emissao BETWEEN {HOJE} - interval '365 days' AND {HOJE}
 GROUP BY pr.codigo_produto, pr.descricao
 ORDER BY peso_grafico DESC NULLS LAST)"),
                       {{QStringLiteral("ITENS"), invoicedItems},
                        {QStringLiteral("PESO"), sql::graphWeight},
                        {QStringLiteral("HOJE"), sql::today}});
}

// Takes its item rows from the same fragment as graficoProdutos(), but sums them by month over all
// products; there is no product filter or column.
QString graficoProdutoMes()
{
    // The month comes from the order's issue date while the 365-day window tests the invoice's, so
    // an order issued on 30 April and invoiced on 2 May counts in April. The calendar rows must
    // keep the same three columns in the same order: label, ano_mes and value.
    return sql::expand(QStringLiteral(R"(
SELECT m.label, m.ano_mes, sum(m.valor) AS valor
  FROM (SELECT to_char(p.data_emissao, 'MM/YYYY') AS label, to_char(p.data_emissao, 'YYYYMM')::integer AS ano_mes,
               {PESO} AS valor
        {ITENS}
           AND n.data_emissao BETWEEN {HOJE} - interval '365 days' AND {HOJE}
        UNION ALL {MESES}) m
 GROUP BY m.label, m.ano_mes
 ORDER BY m.ano_mes)"),
                       {{QStringLiteral("ITENS"), invoicedItems},
                        {QStringLiteral("PESO"), sql::graphWeight},
                        {QStringLiteral("HOJE"), sql::today},
                        {QStringLiteral("MESES"), calendarMonths}});
}

// Order-level columns both purchase lists show, over the order "p", its customer "c" and agent "r".
QString orderColumns()
{
    // Lookups that could find several rows are subqueries, so they do not multiply the order's
    // rows. min() settles on one user name when the agent's entity has several, with nome_fantasia
    // as the fallback. pedido_minimo falls back to 0, which any total from 0 up meets; its
    // subquery has no aggregate, so two rows for the same representative and id_especie_cobranca
    // would make the statement fail. expedido turns 1 as soon as one item has a lot, even if the
    // others have none. The text has no trailing comma; the host statement supplies it.
    return sql::expand(QStringLiteral(R"(
       coalesce((SELECT min(f.username) FROM zelta_rh.funcionario f WHERE f.id_entidade = r.id_entidade),
                r.nome_fantasia) AS "Agente",
       p.codigo_representante, p.codigo_cliente, p.sequencial_local_entrega, p.sequencial_categoria_pedido,
       p.sequencial_tabela_preco, p.id_especie_cobranca, p.id_secao_comercial, p.sequencial_condicao_pagamento,
       p.desconto_promocional, p.desconto_especial, p.desconto_duplicata,
       p.observacao_nota, p.observacao, p.observacao_corpo_nota,
       {COBRANCA} AS cobranca, {LOCAL_ENTREGA} AS local_entrega,
       p.situacao, p.sequencial_regiao_venda, cat.descricao AS descricao_categoria, cp.descricao AS condicao_pagamento,
       (SELECT count(*) FROM zelta_ven.item_pedido n WHERE n.sequencial_pedido = p.sequencial_pedido)::numeric AS quantia_itens,
       coalesce((SELECT er.pedido_minimo FROM zelta_fin.especie_cobranca_repres er
                  WHERE er.codigo_representante = p.codigo_representante
                    AND er.id_especie_cobranca = p.id_especie_cobranca), 0) AS pedido_minimo,
       CASE WHEN EXISTS (SELECT 1 FROM zelta_ven.item_pedido n
                           JOIN zelta_ven.item_pedido_lote l ON l.sequencial_item_pedido = n.sequencial_item_pedido
                          WHERE n.sequencial_pedido = p.sequencial_pedido) THEN 1 ELSE 0 END AS expedido,
       ro.numero_lacre)"),
                       {{QStringLiteral("COBRANCA"), sql::addressText(QStringLiteral("c"), QStringLiteral("_cobranca"))},
                        {QStringLiteral("LOCAL_ENTREGA"), sql::addressText(QStringLiteral("c"))}});
}

// Goes after a source aliased p that has the order's columns: the table itself in
// ultimasComprasProduto(), the ranked CTE in ultimasCompras(). Only the customer is an inner join;
// the others are outer so that an order without representative, category, payment terms or
// romaneio still shows, with nulls. orderColumns() depends on these aliases, so the two fragments
// must change together.
const QString orderJoins = QStringLiteral(R"(
  JOIN zelta_fin.cliente c ON c.codigo_cliente = p.codigo_cliente
  LEFT JOIN zelta_fin.representante r ON r.codigo_representante = p.codigo_representante
  LEFT JOIN zelta_ven.categoria_pedido cat ON cat.sequencial_categoria_pedido = p.sequencial_categoria_pedido
  LEFT JOIN zelta_ven.condicao_pagamento cp ON cp.sequencial_condicao_pagamento = p.sequencial_condicao_pagamento
  LEFT JOIN zelta_ven.romaneio ro ON ro.sequencial_romaneio = p.sequencial_romaneio)");

// The lines of the product both lists need for the display weight and quantity.
const QString productUnitColumns = QStringLiteral(R"(
       pr.codigo_unidade_medida, pr.codigo_unidade_peso, pr.quantidade_embalagem, pr.peso_liquido,
       CASE i.tipo_unidade_medida WHEN 'U' THEN 'Unidade' ELSE 'Peso' END AS tipo_unidade_medida)");

// Reads x, so it fits only the outer SELECT of the purchase lists. concat() skips nulls: should
// the function give null, the text is still 'Faturado NF: ', where || would make all of it null.
const QString invoiceText = QStringLiteral("concat('Faturado', ' NF: ', zelta_ven.notas_pedido(x.sequencial_pedido))");

// One row per item of the customer's latest orders (every order without a limit, one order when
// asked for); an order without items still shows, with its situation.
QString ultimasCompras()
{
    // Orders are ranked in the CTE before items are joined, so QTD counts orders: with QTD 2 and
    // orders of 5 and 3 items, 8 rows come back. The rank goes by delivery date where there is
    // one. Zero or null in QTD or SEQUENCIAL_PEDIDO switches that filter off. valor_total_pedido
    // is complete because the rank keeps or drops whole orders. The CASE order matters:
    // 'Incompleto' is tested before the approved and invoiced states, so an approved order of 420
    // with a minimum of 500 shows 'Incompleto'. An order without items lands there too, unless
    // cancelled.
    return sql::expand(QStringLiteral(R"(
WITH recentes AS (
  SELECT p.*, row_number() OVER (ORDER BY coalesce(p.data_entrega, p.data_emissao) DESC, p.sequencial_pedido DESC) AS recencia
    FROM zelta_ven.pedido p
   WHERE p.codigo_cliente = :CODIGO_CLIENTE
     AND (coalesce(:SEQUENCIAL_PEDIDO::numeric, 0) = 0 OR p.sequencial_pedido = :SEQUENCIAL_PEDIDO::numeric))
SELECT x.*,
       CASE WHEN x.situacao = 'E' AND x.quantia_itens > 0 AND x.valor_total_pedido >= x.pedido_minimo THEN 'Pendente'
            WHEN x.situacao <> 'C' AND (x.quantia_itens = 0 OR x.valor_total_pedido < x.pedido_minimo) THEN 'Incompleto'
            WHEN x.expedido = 1 AND x.situacao = 'A' AND nullif(x.numero_lacre, '') IS NULL THEN 'Em Expedição'
            WHEN x.expedido = 1 AND x.situacao = 'A' THEN 'Expedido'
            WHEN x.situacao = 'A' THEN 'Aprovado'
            WHEN x.situacao = 'C' THEN 'Cancelado'
            WHEN x.situacao = 'F' THEN {NF}
            WHEN x.situacao = 'R' THEN 'Reprovado' END AS "Situação",
       CASE x.situacao WHEN 'C' THEN 'Cancelado' WHEN 'R' THEN 'Reprovado' WHEN 'E' THEN 'Pendente'
                       ELSE 'Aprovado' END AS "Situação Aprovação",
       {PESO_EXIBICAO} AS peso_exibicao,
       {QUANTIDADE_EXIBICAO} AS quantidade_exibicao,
       CASE WHEN x.peso_corte > 0 THEN x.peso_corte END AS peso_corte_nulo,
       CASE WHEN x.qtde_corte > 0 THEN x.qtde_corte END AS qtde_corte_nulo
  FROM (SELECT p.codigo_empresa, p.sequencial_pedido, p.sequencial_pedido AS "Pedido", p.sequencial_romaneio,
               p.data_emissao, coalesce(p.data_entrega, p.data_emissao) AS data_entrega,
               0::numeric AS "Valor",
               CASE WHEN EXISTS (SELECT 1 FROM zelta_crm.historico_ocorrencia h
                                  WHERE h.sequencial_pedido = p.sequencial_pedido) THEN 1 ELSE 0 END AS telemarketing,
               {PEDIDO},
               pr.codigo_produto, pr.descricao AS descricao_produto, i.quantidade, i.quantidade_original,
               {PESO_CORTE} AS peso_corte, {QTDE_CORTE} AS qtde_corte,
               {UNIDADES},
               {QF} AS quantidade_faturada,
               i.valor_unitario,
               ({QF}) * i.valor_unitario AS valor_total,
               sum(({QF}) * i.valor_unitario) OVER (PARTITION BY p.sequencial_pedido) AS valor_total_pedido
          FROM recentes p
          {JUNCOES}
          LEFT JOIN zelta_ven.item_pedido i ON i.sequencial_pedido = p.sequencial_pedido
          LEFT JOIN zelta_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto
         WHERE coalesce(:QTD::numeric, 0) = 0 OR p.recencia <= :QTD::numeric) x
 ORDER BY x.data_emissao DESC, x.descricao_produto, x.sequencial_pedido DESC)"),
                       {{QStringLiteral("PEDIDO"), orderColumns()},
                        {QStringLiteral("JUNCOES"), orderJoins},
                        {QStringLiteral("UNIDADES"), productUnitColumns},
                        {QStringLiteral("QF"), sql::invoicedQuantity},
                        {QStringLiteral("PESO_CORTE"), sql::cutWeight},
                        {QStringLiteral("QTDE_CORTE"), sql::cutBoxes},
                        {QStringLiteral("PESO_EXIBICAO"), sql::displayWeight},
                        {QStringLiteral("QUANTIDADE_EXIBICAO"), sql::displayQuantity},
                        {QStringLiteral("NF"), invoiceText}});
}

// The customer's invoiced purchases of one product, newest first, cut at NUMERO_LINHAS.
QString ultimasComprasProduto()
{
    // Rows are numbered inside and cut outside because a window result cannot be tested in the
    // WHERE of its own level. NUMERO_LINHAS counts item rows, not orders: an order with the
    // product on two items uses up two, and 0 or null returns all rows. nullif() turns an empty
    // code text into null, as casting '' to numeric would raise an error; such a product then
    // matches nothing. Comparing as numbers makes leading zeros irrelevant. data_emissao holds the
    // delivery date when there is one, and the numbering and final sort both start from that date.
    return sql::expand(QStringLiteral(R"(
SELECT x.*,
       CASE WHEN x.expedido = 0 AND x.situacao IN ('E', 'A') THEN 'Pendente'
            WHEN x.expedido = 1 AND x.situacao = 'A' AND nullif(x.numero_lacre, '') IS NULL THEN 'Em Expedição'
            WHEN x.expedido = 1 AND x.situacao = 'A' THEN 'Aguardando Faturar'
            WHEN x.situacao = 'F' THEN {NF}
            WHEN x.situacao = 'C' THEN 'Cancelado'
            ELSE 'Nenhum' END AS "Situação",
       {PESO_EXIBICAO} AS peso_exibicao,
       {QUANTIDADE_EXIBICAO} AS quantidade_exibicao
  FROM (SELECT p.codigo_empresa, p.sequencial_pedido,
               coalesce(p.data_entrega, p.data_emissao) AS data_emissao,
               coalesce(p.data_entrega, p.data_emissao) AS "Data",
               p.sequencial_pedido AS "Pedido",
               coalesce((SELECT sum(CASE WHEN n.tipo_unidade_medida = 'U'
                                          AND coalesce(np.codigo_unidade_peso, np.codigo_unidade_medida) = 'KG'
                                         THEN n.quantidade * np.peso_liquido * n.valor_unitario
                                         WHEN n.tipo_unidade_medida = 'U'
                                         THEN coalesce(nullif(n.quantidade_expedido, 0), n.quantidade) * n.valor_unitario
                                         ELSE n.quantidade * n.valor_unitario END)
                           FROM zelta_ven.item_pedido n
                           JOIN zelta_ven.produto np ON np.sequencial_produto = n.sequencial_produto
                          WHERE n.sequencial_pedido = p.sequencial_pedido), 0) AS "Valor",
               (SELECT count(*) FROM zelta_crm.historico_ocorrencia h
                 WHERE h.sequencial_pedido = p.sequencial_pedido)::numeric AS telemarketing,
               p.sequencial_romaneio, p.data_entrega,
               {PEDIDO},
               pr.codigo_produto, pr.codigo_produto AS "Cod. Produto",
               pr.descricao AS descricao_produto, pr.descricao AS "Descrição",
               pr.codigo_unidade_medida AS "Unid. Medida",
               i.quantidade AS "Quantidade",
               i.valor_unitario AS "Valor Unitário",
               coalesce({QF}, 0) * i.valor_unitario AS "Total",
               cat.descricao AS "Descrição Categoria",
               cp.descricao AS "Condição de Pagamento",
               {QF} AS quantidade_faturada,
               {UNIDADES},
               row_number() OVER (ORDER BY coalesce(p.data_entrega, p.data_emissao) DESC, pr.descricao,
                                           p.sequencial_pedido DESC) AS numero_linha
          FROM zelta_ven.pedido p
          JOIN zelta_ven.item_pedido i ON i.sequencial_pedido = p.sequencial_pedido
          JOIN zelta_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto
          {JUNCOES}
         WHERE p.codigo_cliente = :CODIGO_CLIENTE
           AND p.situacao = 'F'
           AND nullif(zelta.so_numero(pr.codigo_produto), '')::numeric = :CODIGO_PRODUTO::numeric) x
 WHERE coalesce(:NUMERO_LINHAS::numeric, 0) = 0 OR x.numero_linha <= :NUMERO_LINHAS::numeric
 ORDER BY x.data_emissao DESC, x.descricao_produto, x.sequencial_pedido DESC)"),
                       {{QStringLiteral("PEDIDO"), orderColumns()},
                        {QStringLiteral("JUNCOES"), orderJoins},
                        {QStringLiteral("UNIDADES"), productUnitColumns},
                        {QStringLiteral("QF"), sql::invoicedQuantity},
                        {QStringLiteral("PESO_EXIBICAO"), sql::displayWeight},
                        {QStringLiteral("QUANTIDADE_EXIBICAO"), sql::displayQuantity},
                        {QStringLiteral("NF"), invoiceText}});
}

// Formats the column "Valor", which ultimasCompras() fills with the constant 0; the order's total
// is in valor_total_pedido.
const MaskDefinition money{{QStringLiteral("Valor")}, QStringLiteral("#,###,###,##0.00")};

} // namespace

// The graph queries are created alone, without provider, cache or source, unlike the two purchase
// lists. They share state through zelta.clausula_in: Q_ClausulaInGraficos fills list 20, which the
// two monthly graphs read, and list 19 must hold the customers for all three graphs. Creating the
// queries in this order does not run them in it, so the caller has to fill both lists first.
void TDMTelemarketing::createHistoryDataSets()
{
    // Has to be executed before the monthly graphs are read. The DELETE in the WITH runs although
    // nothing refers to it, so a second run replaces the list instead of adding to it. The series
    // includes both ends and writes 336 days: on 15 June 2024 it starts at 16 July 2023 and
    // touches the twelve months from July to June.
    Q_ClausulaInGraficos = query({QStringLiteral("Q_ClausulaInGraficos"), ClausulaInGraficos, {}});
    // With list 20 empty it still gives the months that have invoices, but no zero months between
    // them.
    Q_GraficoFaturamento = query({QStringLiteral("Q_GraficoFaturamento"), graficoFaturamento(),
                                  {{QStringLiteral("CODIGO_EMPRESA")}}});
    // The only one of the three graphs that does not read list 20; it depends on list 19 alone.
    Q_GraficoProdutos = query({QStringLiteral("Q_GraficoProdutos"), graficoProdutos(), {{QStringLiteral("CODIGO_EMPRESA")}}});
    // Needs lists 19 and 20 both filled; the customers are not a parameter, so a change of
    // customer means refilling list 19 and reading again.
    Q_GraficoProdutoMes = query({QStringLiteral("Q_GraficoProdutoMes"), graficoProdutoMes(),
                                 {{QStringLiteral("CODIGO_EMPRESA")}}});

    // Carries the order table's write settings although no screen writes through it.
    chain({.statement = {QStringLiteral("Q_UltimasCompras"), ultimasCompras(),
                         {{QStringLiteral("CODIGO_CLIENTE")}, {QStringLiteral("SEQUENCIAL_PEDIDO")}, {QStringLiteral("QTD")}}},
           .provider = QStringLiteral("DSP_UltimasCompras"),
           .cache = QStringLiteral("CDS_UltimasCompras"),
           .source = QStringLiteral("DST_UltimasCompras"),
           .masks = {money,
                     {{QStringLiteral("DESCONTO_PROMOCIONAL"), QStringLiteral("DESCONTO_ESPECIAL"),
                       QStringLiteral("DESCONTO_DUPLICATA"), QStringLiteral("Valor_Unitario"), QStringLiteral("Valor_Total")},
                      QStringLiteral(",0.00")},
                     {{QStringLiteral("PESO_EXIBICAO"), QStringLiteral("QUANTIDADE_ORIGINAL"), QStringLiteral("PESO_CORTE")},
                      QStringLiteral(",0.000")},
                     {{QStringLiteral("QTDE_CORTE")}, QStringLiteral(",0")}},
           .update = UpdateDefinition{QStringLiteral("ZELTA_VEN.PEDIDO"), {}, {}}},
          Q_UltimasCompras, DSP_UltimasCompras, CDS_UltimasCompras, DST_UltimasCompras);

    // "Valor" is the value of the whole order and "Total" that of the row's item, so "Valor"
    // repeats when an order has the product on two items. In "Valor", a unit item weighed in KG
    // counts by weight: 10 units of 2.5 at a price of 4 add 100. Other unit items use the shipped
    // quantity, or the ordered one when that is 0 or null: 8 shipped of 10 at 5 add 40, none
    // shipped adds 50. The DTS_ name belongs to the provider here, not to the source as in the
    // finance chains.
    chain({.statement = {QStringLiteral("Q_UltimasComprasProduto"),
                         ultimasComprasProduto(),
                         {{QStringLiteral("CODIGO_CLIENTE")},
                          {QStringLiteral("CODIGO_PRODUTO")},
                          {QStringLiteral("NUMERO_LINHAS")}}},
           .provider = QStringLiteral("DTS_UltimasComprasProduto"),
           .cache = QStringLiteral("CDS_UltimasComprasProduto"),
           .source = QStringLiteral("DS_UltimasComprasProduto"),
           .masks = {{{QStringLiteral("Total"), QStringLiteral("valor")}, QStringLiteral("#,###,###,##0.00")},
                     {{QStringLiteral("Valor Unitário")}, QStringLiteral("###,##0.0000")},
                     {{QStringLiteral("peso_exibicao")}, QStringLiteral("#,###0.000")}}},
          Q_UltimasComprasProduto, DTS_UltimasComprasProduto, CDS_UltimasComprasProduto, DS_UltimasComprasProduto);
}
