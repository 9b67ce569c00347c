/*
 * Supplies the SELECT texts that load an order: its header with derived status and totals, its
 * items, and the customer, credit, discount and delivery data around it. Each function builds its
 * text on the first call, keeps it in a local static and returns a reference to it; running it and
 * binding the named parameters is left to the caller. The longer texts are templates whose {NAME}
 * markers expand fills with formulas, many of them shared through data::sql. Those formulas refer
 * to the item as i and the product as pr, so the queries must keep these aliases.
 */
#include "orders/ConsultaPedidoSql.h"

#include "data/SqlFragments.h"

namespace orders::consulta {

namespace {

using data::sql::expand;

// The quantity a price factor is computed on (item "i", product "pr"): what left for an expedited
// item, the units of a unit item, the units a weight item makes at {PESO} kilograms each.
const QString factorQuantity = QStringLiteral(R"(
CASE WHEN i.expedido = 1 THEN coalesce(nullif(i.quantidade_expedido, 0), i.quantidade)
     WHEN i.tipo_unidade_medida = 'U' THEN coalesce(i.quantidade, 0)
     ELSE i.quantidade / nullif({PESO}, 0) END)");

// An order seen through its sales team weighs unit items by the product's net weight alone.
QString teamItemValue()
{
    // Works on a copy of the shared formula and depends on its exact wording. If that coalesce is
    // edited in data::sql, even in its spacing, the replacement finds nothing and the team value
    // silently equals the ordinary one. For an average stock weight of 2.1 and a net weight of
    // 2.0, the shared fragment yields 2.1 and this one 2.0.
    return QString(data::sql::itemValue)
        .replace(QStringLiteral("coalesce(i.peso_medio_estoque, pr.peso_liquido, 0)"),
                 QStringLiteral("coalesce(pr.peso_liquido, 0)"));
}

// A 'P' item's quantity is already a weight. Other items multiply by the net weight, which is
// first divided by the package quantity unless {KG} holds: 10 units at net weight 12 with 6 per
// package weigh 120 when it holds and 10 * 12 / 6 = 20 when it does not. A package quantity of
// zero gives null instead of a division error, and the sum skips it.
const QString teamItemWeight = QStringLiteral(R"(
CASE WHEN i.tipo_unidade_medida = 'P' THEN i.quantidade
     ELSE i.quantidade * CASE WHEN {KG} THEN pr.peso_liquido
                              ELSE pr.peso_liquido / nullif(pr.quantidade_embalagem, 0) END END)");

} // namespace

// The inner query gathers facts and totals as x; the outer one derives labels, since a select list
// cannot use its own aliases. In each CASE the first match wins, so branch order is part of the
// rule. A closed order in situation 'E' with two items, pedido_mix 0, total 150 and minimum 100 is
// 'Pendente'. With total 80, no automatic cut and espcob_cliente 2 it fails that branch and
// becomes 'Incompleto'. The tests for 'A' run from fully expedited to merely approved; moving the
// plain 'A' test up would hide the others.
const QString &detalhesPedido()
{
    // Set 1 (no sales team): the employee sees every order or those of his regions, and only his
    // own when restricted to them. Set 2: orders of a team the user belongs to. The employee's row
    // joins every order, so a user without one sees none.
    static const QString sql = expand(
        QStringLiteral(R"(/* Detalhe Pedido */
WITH func AS (SELECT f.* FROM zelta_rh.funcionario f WHERE f.username = zelta.usuario()),
cfg AS (SELECT coalesce((SELECT z.codigo_pais_empresa FROM zelta.config_zelta z LIMIT 1), 0) AS codigo_pais_empresa)
SELECT x.*,
       CASE WHEN x.fechado = 1 AND x.situacao = 'E' AND x.quantia_itens > 0
                 AND (x.pedido_mix = 0 OR (x.pedido_mix = 1 AND x.fechado = 1))
                 AND (x.valor_total >= x.pedido_minimo OR x.corte_automatico_pedido = 1) THEN 'Pendente'
            WHEN x.situacao NOT IN ('C', 'F', 'R')
                 AND (x.fechado = 0 OR x.quantia_itens = 0
                      OR (x.espcob_cliente <> 1 AND x.valor_total < x.pedido_minimo AND x.corte_automatico_pedido = 0)
                      OR x.situacao_sintegra = 'N') THEN 'Incompleto'
            WHEN x.situacao = 'A' AND x.quantia_itens = x.count_expedido THEN 'Expedido'
            WHEN x.situacao = 'A' AND (x.quantidade_expedido <> 0 OR x.quantidade_peso <> 0) THEN 'Em Expedição'
            WHEN x.situacao = 'A' THEN 'Aprovado'
            WHEN x.situacao = 'C' THEN 'Cancelado'
            WHEN x.situacao = 'F' THEN 'Faturado'
            WHEN x.situacao = 'R' THEN 'Reprovado'
       END::varchar(20) AS situacao_ped,
       CASE x.situacao_sintegra WHEN 'N' THEN 'Não foi possível consultar...' WHEN 'H' THEN 'HABILITADO'
                                WHEN 'B' THEN 'NÃO HABILITADO - VENDA BLOQUEADA!' WHEN 'F' THEN 'HABILITADO PELO USUÁRIO'
       END::varchar(40) AS descricao_situacao_sintegra,
       CASE WHEN x.situacao = 'C' THEN 'CA' WHEN x.quantia_itens > 0 AND x.valor_total >= x.pedido_minimo THEN 'C' ELSE 'E'
       END::varchar(2) AS situacao_pedido,
       CASE WHEN x.situacao = 'C' THEN 'CANCELADO'
            WHEN x.nota_saida > 0 OR x.v_pedido_plataforma = 1 OR (x.situacao = 'F' AND x.desconto_especial = 100) THEN 'FATURADO'
            WHEN x.sequencial_romaneio IS NULL THEN 'ABERTO'
            ELSE 'EXPEDIDO'
       END::varchar(10) AS condicao_pedido,
       x.valor_total AS valor_total_geral, x.peso AS total_peso, 1::numeric AS total_pedido, 1::numeric AS qtd_pedidos,
       concat(x.cifra, zelta.formata_valor(x.valor_total, CASE WHEN x.cifra = 'USD' THEN 3 ELSE 2 END))::varchar(30)
         AS valor_total_grid
  FROM (SELECT p.*,
               to_char(coalesce(p.data_criacao, p.data_emissao), 'DD/MM/YYYY HH24:MI:SS')::varchar(19) AS criacao,
               po.descricao AS descricao_porto,
               rv.descricao AS regiao_venda,
               substr(zelta_fin.pkg_cliente__retorna_nome_cliente(p.codigo_cliente, :CODIGO_EMPRESA::numeric), 1, 60)::varchar(60)
                 AS nome_cliente,
               ecl.codigo_entidade AS codigo_entidade_cliente,
               er.codigo_entidade AS codigo_entidade_representante,
               rep.nome_fantasia AS nome_fantasia_representante,
               rep.razao_social AS razao_social_representante,
               concat(t.descricao, CASE WHEN cfg.codigo_pais_empresa = 5860 THEN ' - ' || ind.descricao END)::varchar(120)
                 AS descricao_tabela_preco,
               t.numero_tabela, t.variacao_unidade_vendida, t.tipo_qtde_negociada,
               cp.codigo_condicao_pagamento, cp.descricao AS descricao_condicao_pagamento,
               ec.descricao AS descricao_especie_cobranca, ec.tipo AS tipo_especie_cobranca,
               cat.descricao AS descricao_categoria,
               eq.codigo_equipe_venda, eq.descricao AS descricao_equipe_venda,
               sec.descricao AS descricao_secao_comercial,
               sc.descricao AS descricao_situacao_cliente,
               crem.razao_social AS razao_social_cliente_remessa,
               sv.descricao AS descricao_setor_venda,
               ind.cifra,
               CASE p.cartao_situacao WHEN 'P' THEN 'Aguardando Aprovação Financeira' WHEN 'A' THEN 'Financeiro Aprovado'
                                      WHEN 'R' THEN 'Financeiro Reprovado' WHEN 'C' THEN 'Aprovação Cancelado'
               END::varchar(40) AS descricao_cartao_situacao,
               CASE WHEN p.id_equipe_venda IS NULL THEN it.valor_total_arredondado ELSE it.valor_total_equipe END AS valor_total,
               coalesce(p.quantidade_prevista, 0)
                 - CASE WHEN p.id_equipe_venda IS NULL THEN it.fator_medio ELSE it.fator_equipe END AS restante_mix_produto,
               coalesce(ecr.pedido_minimo, 0) AS pedido_minimo,
               it.quantia_itens, it.count_expedido, it.quantidade_peso, it.quantidade_expedido,
               (SELECT count(*) FROM zelta_mat.nota_saida ns WHERE ns.sequencial_pedido = p.sequencial_pedido) AS nota_saida,
               CASE WHEN p.id_equipe_venda IS NULL THEN it.peso ELSE it.peso_equipe END AS peso,
               CASE WHEN p.pedido_plataforma = 1
                         AND EXISTS (SELECT 1 FROM zelta_ven.item_distribuicao_pedido d
                                      WHERE d.sequencial_pedido = p.sequencial_pedido) THEN 1 ELSE 0 END AS v_pedido_plataforma,
               coalesce(par.corte_automatico_pedido, 0) AS corte_automatico_pedido,
               CASE WHEN t.variacao_unidade_vendida = 0 OR (t.variacao_unidade_vendida = 1 AND t.tipo_qtde_negociada <> 'P') THEN 0
                    WHEN t.variacao_unidade_vendida = 1 AND t.tipo_qtde_negociada = 'P' THEN 1 END AS pedido_mix,
               (SELECT count(*) FROM zelta_fin.especie_cobranca_cliente ecc
                 WHERE ecc.codigo_cliente = p.codigo_cliente) AS espcob_cliente,
               func.permite_liberar_preco_venda,
               CASE WHEN ne.id_nota_entrada IS NOT NULL THEN concat('Nota: ', ne.numero_nota, ' Série: ', ne.serie) END::varchar(60)
                 AS desc_entrada_dev,
               est.regiao AS regiao_estado_cliente,
               bpr.sequencial_pedido_refaturado
          FROM zelta_ven.pedido gravado
          CROSS JOIN LATERAL jsonb_populate_record(gravado, jsonb_build_object(
                 'fechado', coalesce(gravado.fechado, 0), 'reentrega', coalesce(gravado.reentrega, 0))) p
          CROSS JOIN func
          CROSS JOIN cfg
          JOIN zelta_fin.representante rep ON rep.codigo_representante = p.codigo_representante
          JOIN zelta_fin.cliente c ON c.codigo_cliente = p.codigo_cliente
          JOIN zelta_ven.tabela_preco t ON t.sequencial_tabela_preco = p.sequencial_tabela_preco
          JOIN zelta_ven.condicao_pagamento cp ON cp.sequencial_condicao_pagamento = p.sequencial_condicao_pagamento
          JOIN zelta_ven.categoria_pedido cat ON cat.sequencial_categoria_pedido = p.sequencial_categoria_pedido
          JOIN zelta_fin.situacao_cliente sc ON sc.sequencial_situacao_cliente = c.sequencial_situacao_cliente
          JOIN zelta_fin.especie_cobranca ec ON ec.id_especie_cobranca = p.id_especie_cobranca
          JOIN zelta_ven.regiao_venda rv ON rv.sequencial_regiao_venda = p.sequencial_regiao_venda
          JOIN zelta_ven.entidade er ON er.id_entidade = rep.id_entidade
          JOIN zelta_ven.entidade ecl ON ecl.id_entidade = c.id_entidade
          LEFT JOIN zelta_ven.secao_comercial sec ON sec.id_secao_comercial = p.id_secao_comercial
          LEFT JOIN zelta_ven.romaneio rom ON rom.sequencial_romaneio = p.sequencial_romaneio
          LEFT JOIN zelta_ven.porto po ON po.sequencial_porto = p.sequencial_porto
          LEFT JOIN zelta_fin.cliente crem ON crem.codigo_cliente = p.codigo_cliente_remessa
          LEFT JOIN LATERAL (SELECT b.sequencial_pedido_refaturado FROM zelta_ven.boletim_pedido_refaturado b
                              WHERE b.sequencial_pedido = p.sequencial_pedido
                              ORDER BY b.id_boletim_pedido_refaturado DESC LIMIT 1) bpr ON true
          LEFT JOIN zelta_fin.indice ind ON ind.codigo_indice = t.codigo_indice
          LEFT JOIN zelta_mat.nota_entrada ne ON ne.id_nota_entrada = p.nota_devolucao
          LEFT JOIN zelta_ven.parametros par ON par.codigo_empresa = p.codigo_empresa
          LEFT JOIN zelta_mat.estado est ON est.uf = c.uf
          LEFT JOIN zelta_ven.setor_venda sv ON sv.id_setor_venda = rv.id_setor_venda
          LEFT JOIN zelta_ven.equipe_venda eq ON eq.id_equipe_venda = p.id_equipe_venda
          LEFT JOIN zelta_fin.especie_cobranca_repres ecr
                 ON ecr.codigo_representante = p.codigo_representante AND ecr.id_especie_cobranca = p.id_especie_cobranca
          CROSS JOIN LATERAL (
                SELECT count(*) AS quantia_itens,
                       count(*) FILTER (WHERE i.expedido = 1) AS count_expedido,
                       coalesce(sum(i.quantidade_peso), 0) AS quantidade_peso,
                       coalesce(sum(i.quantidade_expedido), 0) AS quantidade_expedido,
                       coalesce(sum(round({VALOR}, 2)), 0) AS valor_total_arredondado,
                       coalesce(sum({VALOR_EQUIPE}), 0) AS valor_total_equipe,
                       coalesce(sum({PESO}), 0) AS peso,
                       coalesce(sum({PESO_EQUIPE}), 0) AS peso_equipe,
                       coalesce(sum(zelta_ven.pkg_item_preco__calcula_fator(p.sequencial_tabela_preco, i.sequencial_produto,
                                    {FATOR_MEDIO})), 0) AS fator_medio,
                       coalesce(sum(zelta_ven.pkg_item_preco__calcula_fator(p.sequencial_tabela_preco, i.sequencial_produto,
                                    {FATOR_EQUIPE})), 0) AS fator_equipe
                  FROM zelta_ven.item_pedido i
                  JOIN zelta_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto
                 WHERE i.sequencial_pedido = p.sequencial_pedido) it
         WHERE gravado.sequencial_pedido = :SEQUENCIAL_PEDIDO
           AND ((p.id_equipe_venda IS NULL
                 AND (func.visualizar_pedidos = 1
                      OR (func.visualizar_pedidos = 0
                          AND EXISTS (SELECT 1 FROM zelta_fin.regiao_usuario ru
                                       WHERE ru.sequencial_regiao_venda = p.sequencial_regiao_venda
                                         AND ru.usuario = zelta.usuario())))
                 AND (func.visualiza_pedidos_usuario = 0
                      OR (func.visualiza_pedidos_usuario = 1
                          AND (p.usuario_digitacao = zelta.usuario() OR rep.id_entidade = func.id_entidade))))
                OR EXISTS (SELECT 1 FROM zelta_ven.equipe_venda_usuario evu
                            WHERE evu.id_equipe_venda = p.id_equipe_venda AND evu.usuario = zelta.usuario()))) x)"),
        {{QStringLiteral("VALOR"), data::sql::itemValue},
         {QStringLiteral("VALOR_EQUIPE"), teamItemValue()},
         {QStringLiteral("PESO_EQUIPE"), expand(teamItemWeight, {{QStringLiteral("KG"), data::sql::kgProduct}})},
         {QStringLiteral("PESO"), data::sql::itemWeight},
         // Without a team a weight item's zero average weight falls back to the net weight.
         {QStringLiteral("FATOR_MEDIO"),
          expand(factorQuantity,
                 {{QStringLiteral("PESO"), QStringLiteral("coalesce(nullif(coalesce(i.peso_medio_estoque, "
                                                          "pr.peso_liquido, 0), 0), pr.peso_liquido)")}})},
         {QStringLiteral("FATOR_EQUIPE"),
          expand(factorQuantity,
                 {{QStringLiteral("PESO"), QStringLiteral("coalesce(i.peso_medio_estoque, pr.peso_liquido, 0)")}})}});
    // Factor and team weight markers are expanded separately, before the main template. In
    // factorQuantity {PESO} means kilograms per unit, while in the template it is the item's whole
    // weight, so one shared pass would mix them up. A weight item of 30 with average weight 0 and
    // net weight 2.5 counts 30 / 2.5 = 12 units without a team; the team variant has no such
    // fallback and gives null. The item aggregate has no GROUP BY, so an order without items still
    // appears, with zero totals. Values are rounded per item only for orders without a team.
    return sql;
}

// Returns no row when the company is not listed in zelta.empresas_permitidas, even if it exists.
// The parameters are joined with LEFT JOIN, so a company without them still appears, with null
// sintegra settings. The label pads the code to two digits: company 3 reads "(03) " followed by
// its name, and codes up to 99 fit the pattern.
const QString &empresas()
{
    static const QString sql = QStringLiteral(R"(
SELECT e.codigo_empresa,
       ('(' || to_char(e.codigo_empresa, 'FM00') || ') ' || e.razao_social)::varchar(120) AS razao_social,
       e.frete_padrao AS codigo_modalidade_frete,
       e.servidor_proxy, e.porta_proxy, e.usuario_proxy, e.url_servico_sintegra,
       par.consulta_sintegra, par.consulta_sintegra_marchant
  FROM zelta_fis.empresa e
  LEFT JOIN zelta_ven.parametros par ON par.codigo_empresa = e.codigo_empresa
 WHERE e.codigo_empresa = :CODIGO_EMPRESA
   AND e.codigo_empresa IN (SELECT codigo_empresa FROM zelta.empresas_permitidas))");
    return sql;
}

// Starts from the entity, so one that is not a customer still gives a row, with a null
// codigo_cliente and tem_secao 0; no row at all means the entity code is unknown. tem_secao is a
// count rather than a flag: a customer with three sections gives 3, so it should be tested against
// zero and not compared with 1.
const QString &cliente()
{
    static const QString sql = QStringLiteral(R"(
SELECT en.id_entidade, c.cgc_matriz, c.tipo_limite_pedido, c.codigo_cliente, c.exige_inf_pedido_compra_xml,
       (SELECT count(*) FROM zelta_ven.secao_comercial_cliente s WHERE s.codigo_cliente = c.codigo_cliente) AS tem_secao,
       coalesce(c.ignorar_limite_credito_matriz, 0) AS ignorar_limite_credito_matriz
  FROM zelta_ven.entidade en
  LEFT JOIN zelta_fin.cliente c ON c.id_entidade = en.id_entidade
 WHERE en.codigo_entidade = :CODIGO_ENTIDADE)");
    return sql;
}

// Tolerance is a percentage of the credit limit taken from the order's category, and counts as 0
// when the category is missing or has none. With a limit of 1000, tolerance 10, financial debt 300
// and pending orders 200, the tolerance value is 100, the total debt 500 and the available amount
// 1000 + 100 - 300 - 200 = 600. The amount goes negative once debt exceeds limit plus tolerance;
// nothing here clamps it.
const QString &creditoCliente()
{
    static const QString sql = expand(QStringLiteral(R"(
SELECT x.*,
       coalesce(x.valor_debito_financeiro, 0) + coalesce(x.valor_debito_pedidos_pendentes, 0) AS valor_debito_total,
       coalesce(x.valor_credito_total, 0) + x.valor_tolerancia_ctg - coalesce(x.valor_debito_financeiro, 0)
         - coalesce(x.valor_debito_pedidos_pendentes, 0) AS valor_disponivel,
       coalesce(x.valor_credito_total, 0) + x.valor_tolerancia_ctg - coalesce(x.valor_debito_financeiro, 0)
         - coalesce(x.valor_debito_ped_exibicao, 0) AS valor_disponivel_exibicao,
       substr(zelta_ven.pkg_pedido__vencimento_titulos(:DATA_ENTREGA::timestamp, :SEQUENCIAL_CONDICAO_PAGAMENTO::numeric,
                                                       :CODIGO_EMPRESA::numeric), 1, 100)::varchar(100) AS vencimentos
  FROM (SELECT upper(trim(translate(c.inscricao_estadual, '.-/', ''))) AS inscricao_estadual, c.uf, c.tipo_pessoa,
               s.descricao AS descricao_situacao, c.bloqueio_limite AS bloqueio_limite_cliente,
               coalesce(c.limite_pedido, 0) AS valor_limite_pedido,
               coalesce(zelta_fin.pkg_cliente__limite_credito(c.codigo_cliente), 0) * coalesce(cat.tolerancia, 0) / 100
                 AS valor_tolerancia_ctg,
               coalesce({LIMITE_REDE}, 0) AS valor_limite_pedido_rede,
               zelta_fin.pkg_cliente__limite_credito(c.codigo_cliente) AS valor_credito_total,
               zelta_fin.pkg_cliente__valor_debito(c.codigo_cliente) AS valor_debito_financeiro,
               zelta_fin.pkg_cliente__pedidos_pendentes(c.codigo_cliente, 0, 0) AS valor_debito_pedidos_pendentes,
               zelta_fin.pkg_cliente__pedidos_pendentes(c.codigo_cliente, 0, 0) AS valor_debito_ped_exibicao,
               c.forma_analise_credito, c.codigo_cliente
          FROM zelta_fin.cliente c
          LEFT JOIN zelta_fin.situacao_cliente s ON s.sequencial_situacao_cliente = c.sequencial_situacao_cliente
          LEFT JOIN zelta_ven.categoria_pedido cat ON cat.sequencial_categoria_pedido = :SEQUENCIAL_CATEGORIA_PEDIDO
         WHERE c.codigo_cliente = :CODIGO_CLIENTE) x)"),
                                      {{QStringLiteral("LIMITE_REDE"), data::sql::headOfficeOrderLimit}});
    // The due dates in vencimentos depend on the delivery date, payment condition and company
    // parameters, not on the customer row. Changing one of these on the order therefore calls for
    // running this query again, even for the same customer.
    return sql;
}

// The second branch supplies a row of single spaces when the order is not stored yet, so a caller
// finds a row either way. Its condition is the opposite of the first branch's, so the two cannot
// both contribute. UNION ALL matches columns by position: a note added to one branch needs a
// counterpart in the other, before the key. Notes that are null in a stored order stay null and
// are not turned into spaces.
const QString &observacoes()
{
    static const QString sql = QStringLiteral(R"(
SELECT p.observacao, p.observacao_nota, p.observacao_corpo_nota, p.observacao_certificado, p.observacao_frete,
       p.observacao_pedido, p.observacao_nota_remessa, p.sequencial_pedido
  FROM zelta_ven.pedido p
 WHERE p.sequencial_pedido = :SEQUENCIAL_PEDIDO
UNION ALL
SELECT ' ', ' ', ' ', ' ', ' ', ' ', ' ', :SEQUENCIAL_PEDIDO::numeric
 WHERE NOT EXISTS (SELECT 1 FROM zelta_ven.pedido p WHERE p.sequencial_pedido = :SEQUENCIAL_PEDIDO))");
    return sql;
}

// Rounding is applied to the item record itself, before any formula reads it, so weight, count,
// factor and value all start from the same rounded figures. When dolar.arredonda is false the
// overlay is an empty JSON object and the record passes through as stored. The dolar step yields
// one row even without configuration, and its coalesce turns a null comparison into false;
// otherwise the CROSS JOIN could drop every item.
const QString &itemPedido()
{
    // Quantities and weights of an order priced in the foreign currency count to three places.
    static const QString sql = expand(
        QStringLiteral(R"(
WITH dolar AS (SELECT coalesce((SELECT z.codigo_pais_empresa = 5860 AND z.moeda_estrangeira1 = :V_INDICE_DOLAR::numeric
                                  FROM zelta.config_zelta z LIMIT 1), false) AS arredonda)
SELECT x.*,
       sum(CASE WHEN x.rotulo IS DISTINCT FROM 'CANCELADO' THEN x.valor_total END) OVER () AS valor_total_geral_pedido,
       sum(CASE WHEN x.rotulo IS DISTINCT FROM 'CANCELADO' THEN x.quantidade_item_fator END) OVER () AS total_quantidade_item
  FROM (SELECT (row_number() OVER (ORDER BY i.sequencial_item_pedido) - 1)::numeric AS num_linha,
               i.sequencial_item_pedido, i.sequencial_pedido, i.sequencial_produto,
               round(i.quantidade, 3) AS quantidade, round(i.quantidade_original, 3) AS quantidade_original,
               i.valor_unitario, i.valor_unitario_tabela, i.desconto, i.data_validade, i.rotulo::varchar(15) AS rotulo,
               i.quantidade_expedido, i.quantidade_peso, coalesce(i.quantidade_corte, 0) AS quantidade_corte,
               i.peso_minimo_negociado, i.valor_unitario_minimo, i.observacao, i.peso_medio_estoque,
               coalesce(i.id_campanha_fifo, 0) AS id_campanha_fifo,
               i.valor_unitario_faturamento, i.preco_custo, i.peso_minimo_expedicao, i.valor_total_faturamento,
               i.quantidade_faturamento, i.quantidade_auxiliar,
               pr.codigo_produto, pr.descricao AS nome, pr.sequencial_linha,
               (CASE i.tipo_unidade_medida WHEN 'U' THEN 'UN' ELSE 'KG' END)::varchar(2) AS tipo_unidade_medida,
               (CASE i.tipo_unidade_medida WHEN 'U' THEN 'UNIDADE' ELSE 'QUILOS' END)::varchar(7) AS desc_unidade,
               pf.codigo_produto AS codigo_produto_faturamento, pf.descricao AS nome_produto_faturamento,
               cf.descricao AS descricao_campanha,
               coalesce(i.sequencial_tabela_preco, p.sequencial_tabela_preco) AS sequencial_tabela_preco,
               (SELECT count(*) FROM zelta_ven.item_pedido_lote l WHERE l.sequencial_item_pedido = i.sequencial_item_pedido)
                 AS expedido,
               {PESO} AS peso_item,
               {QUANTIDADE} AS quantidade_item,
               zelta_ven.pkg_item_preco__calcula_fator(p.sequencial_tabela_preco, i.sequencial_produto, {FATOR})
                 AS quantidade_item_fator,
               '0,0000'::varchar(20) AS preco_minimo,
               round({VALOR}, 2) AS valor_total
          FROM zelta_ven.item_pedido gravado
          CROSS JOIN dolar
          CROSS JOIN LATERAL jsonb_populate_record(gravado, CASE WHEN dolar.arredonda THEN jsonb_build_object(
                 'quantidade', round(gravado.quantidade, 3), 'quantidade_peso', round(gravado.quantidade_peso, 3),
                 'quantidade_expedido', round(gravado.quantidade_expedido, 3),
                 'peso_medio_estoque', round(gravado.peso_medio_estoque, 3)) ELSE '{}'::jsonb END) i
          JOIN zelta_ven.pedido p ON p.sequencial_pedido = i.sequencial_pedido
          JOIN zelta_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto
          LEFT JOIN zelta_ven.produto pf ON pf.sequencial_produto = i.sequencial_produto_faturamento
          LEFT JOIN zelta_ven.campanha_fifo cf ON cf.id_campanha_fifo = i.id_campanha_fifo
         WHERE gravado.sequencial_pedido = :SEQUENCIAL_PEDIDO) x
 ORDER BY x.sequencial_item_pedido)"),
        {{QStringLiteral("PESO"), data::sql::itemWeight},
         {QStringLiteral("QUANTIDADE"), data::sql::itemCount},
         {QStringLiteral("FATOR"),
          expand(factorQuantity,
                 {{QStringLiteral("PESO"), QStringLiteral("coalesce(i.peso_medio_estoque, pr.peso_liquido, 0)")}})},
         {QStringLiteral("VALOR"), data::sql::itemValue}});
    // Both totals are window sums over the whole order, repeated on each row. IS DISTINCT FROM
    // keeps items whose rotulo is null, which a plain <> would leave out: values of 100, 50 marked
    // 'CANCELADO' and 30 with a null rotulo give 130 on all three rows. If every item is cancelled
    // the totals are null, not 0. num_linha starts at 0 and counts cancelled items too. The
    // expedido column returned here is the number of lot rows, while the factor formula reads the
    // item's own i.expedido.
    return sql;
}

// The location filters sit in the ON clause so that the customer's own address comes back even
// when no location matches; in WHERE they would remove the row. For a customer with three
// locations, LOCAL_ENTREGA 1 with sequence 0 gives three rows, 1 with the sequence of one of them
// gives that one, and LOCAL_ENTREGA 0 gives one row with a null location.
const QString &localEntrega()
{
    // The address uses concat because it ignores a null numero, whereas || would turn the whole
    // label null. The other labels can use || since each tests its only column first. A cast after
    // END applies to the whole CASE and cuts longer text to the given length without an error.
    static const QString sql = QStringLiteral(R"(
SELECT CASE WHEN c.endereco IS NOT NULL THEN concat('Endereço: ', c.endereco, ' ', c.numero) ELSE '' END::varchar(80) AS endereco_cliente,
       CASE WHEN c.bairro IS NOT NULL THEN 'Bairro: ' || c.bairro ELSE '' END::varchar(60) AS bairro_cliente,
       CASE WHEN c.cidade IS NOT NULL THEN 'Cidade: ' || c.cidade ELSE '' END::varchar(60) AS cidade_cliente,
       CASE WHEN c.cep IS NOT NULL THEN 'Cep: ' || c.cep ELSE '' END::varchar(20) AS cep_cliente,
       CASE WHEN c.uf IS NOT NULL THEN 'UF: ' || c.uf ELSE '' END::varchar(10) AS uf_cliente,
       l.sequencial_local_entrega, l.codigo_local,
       CASE WHEN l.endereco IS NOT NULL THEN concat('Endereço: ', l.endereco, ' ', l.numero) ELSE '' END::varchar(80)
         AS endereco_local_entrega,
       CASE WHEN l.bairro IS NOT NULL THEN 'Bairro: ' || l.bairro ELSE '' END::varchar(60) AS bairro_local_entrega,
       CASE WHEN l.cidade IS NOT NULL THEN 'Cidade: ' || l.cidade ELSE '' END::varchar(60) AS cidade_local_entrega,
       CASE WHEN l.cep IS NOT NULL THEN 'Cep: ' || l.cep ELSE '' END::varchar(20) AS cep_local_entrega,
       CASE WHEN l.uf IS NOT NULL THEN 'UF: ' || l.uf ELSE '' END::varchar(10) AS uf_local_entrega
  FROM zelta_fin.cliente c
  LEFT JOIN zelta_fin.local_entrega l
         ON l.codigo_cliente = c.codigo_cliente AND :LOCAL_ENTREGA::numeric = 1
        AND (:SEQUENCIAL_LOCAL_ENTREGA::numeric = 0 OR l.sequencial_local_entrega = :SEQUENCIAL_LOCAL_ENTREGA::numeric)
 WHERE c.codigo_cliente = :CODIGO_CLIENTE
 ORDER BY l.sequencial_local_entrega)");
    return sql;
}

// Only 'R' bulletins that a delivery control row refers to are listed, because the inner join
// supplies the romaneio; a bulletin referred to by two control rows appears twice. The join
// compares the order as well as the bulletin id. Newest entries come first, and the id settles the
// order of bulletins with the same date.
const QString &historicoReentrega()
{
    static const QString sql = QStringLiteral(R"(
SELECT e.sequencial_romaneio AS romaneio, b.id_boletim_ocorrencia_dev,
       concat(m.codigo_motivo, ' - ', m.descricao)::varchar(100) AS motivo_ocorrencia,
       b.observacao, b.usuario, b.data
  FROM zelta_ven.boletim_ocorrencia_dev b
  JOIN zelta_ven.motivo_devolucao_venda m ON m.id_motivo_devolucao_venda = b.id_motivo_devolucao_venda
  JOIN zelta_ven.controle_pedido_entregas e
    ON e.sequencial_pedido = b.sequencial_pedido AND e.id_boletim_ocorrencia_dev = b.id_boletim_ocorrencia_dev
 WHERE b.operacao = 'R' AND b.sequencial_pedido = :SEQUENCIAL_PEDIDO
 ORDER BY b.data DESC, b.id_boletim_ocorrencia_dev DESC)");
    return sql;
}

// Only utiliza_numeracao_nf_reservada has its null turned into 0. The other columns arrive as
// stored, so a caller must be ready for nulls in them, and for no row when the category does not
// exist.
const QString &categoria()
{
    static const QString sql = QStringLiteral(R"(
SELECT c.bloqueio_por_limite, c.necessita_aprovacao, c.sub_operacao, c.gerar_nota_remessa,
       c.informar_qtde_aux_mov_estoque, c.utiliza_cota_estoque, coalesce(c.utiliza_numeracao_nf_reservada, 0) AS utiliza_numeracao_nf_reservada
  FROM zelta_ven.categoria_pedido c
 WHERE c.sequencial_categoria_pedido = :SEQUENCIAL_CATEGORIA_PEDIDO)");
    return sql;
}

// The parameters form a one-row source, and the agent and customer are left-joined to it, so a row
// comes back even when either is unknown, with null in their columns. The casts there give each
// parameter its type once, and every function call then takes the same five values in the same
// order. Agent and agreement discounts are returned side by side; choosing between them is left to
// the caller.
const QString &descontos()
{
    // desconto_suframa goes from the customer's state to its region and takes the highest discount
    // the category has there: entries of 5 and 7 give 7. It is null when the region has no entry
    // or the customer has no state.
    static const QString sql = QStringLiteral(R"(
SELECT r.desconto_promocional AS agente_desconto_promocional, r.desconto_concedido AS agente_desconto_concedido,
       r.desconto_especial AS agente_desconto_especial,
       c.permitir_desconto_especial, c.suframa, c.data_validade_suframa,
       zelta_ven.pkg_condicao_desconto__desconto_promocional(a.e, a.r, a.c, a.s, a.p) AS acordo_desconto_promocional,
       zelta_ven.pkg_condicao_desconto__desconto_promocional_ate(a.e, a.r, a.c, a.s, a.p) AS acordo_desconto_promocional_ate,
       zelta_ven.pkg_condicao_desconto__desconto_especial(a.e, a.r, a.c, a.s, a.p) AS acordo_desconto_especial,
       zelta_ven.pkg_condicao_desconto__desconto_especial_ate(a.e, a.r, a.c, a.s, a.p) AS acordo_desconto_especial_ate,
       zelta_ven.pkg_condicao_desconto__desconto_financeiro(a.e, a.r, a.c, a.s, a.p) AS acordo_desconto_financeiro,
       zelta_ven.pkg_condicao_desconto__desconto_financeiro_ate(a.e, a.r, a.c, a.s, a.p) AS acordo_desconto_financeiro_ate,
       (SELECT max(g.desconto_suframa)
          FROM zelta_ven.item_grupo_icms g
          JOIN zelta_mat.estado est ON est.regiao = g.regiao
         WHERE g.sequencial_categoria_pedido = :SEQUENCIAL_CATEGORIA_PEDIDO AND est.uf = c.uf) AS desconto_suframa
  FROM (SELECT :CODIGO_EMPRESA::numeric AS e, :CODIGO_REPRESENTANTE::numeric AS r, :CODIGO_CLIENTE::numeric AS c,
               :ID_ESPECIE_COBRANCA::numeric AS s, :SEQUENCIAL_CONDICAO_PAGAMENTO::numeric AS p) a
  LEFT JOIN zelta_fin.representante r ON r.codigo_representante = a.r
  LEFT JOIN zelta_fin.cliente c ON c.codigo_cliente = a.c)");
    return sql;
}

// Looks the table up by its number within a company, not by the sequencial_tabela_preco used for
// joins in the other queries. The join to indice selects nothing but acts as a filter: a price
// table whose currency index is null or does not exist gives no row, the same as an unknown table.
const QString &indiceMoeda()
{
    static const QString sql = QStringLiteral(R"(
SELECT t.codigo_indice
  FROM zelta_ven.tabela_preco t
  JOIN zelta_fin.indice i ON i.codigo_indice = t.codigo_indice
 WHERE t.numero_tabela = :NUMERO_TABELA AND t.codigo_empresa = :CODIGO_EMPRESA)");
    return sql;
}

} // namespace orders::consulta
