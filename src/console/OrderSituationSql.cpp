/*
 * Produces the SELECT that gives each order its value, weight and situation code, used by both
 * sqlCardHoje and sqlMinhasVendas so that they classify alike. The inner query adds up the items
 * of each order in a lateral join and brings in the agent's minimum and the company's parameters;
 * the outer CASE then derives the code from those sums. The text is a bare SELECT, so a caller
 * that uses it as a table must add the parentheses and an alias.
 */
#include "console/OrderSituationSql.h"

namespace console {

// The first matching WHEN decides. An order with no items has 0 of 0 expedited, so the 'I' test
// must stand before the 'E' test. With a value of 80 and a minimum of 100, a closed order in
// situation 'E' is 'I', or 'P' when corte_automatico_pedido is 1. A code that no branch takes
// gives null. Ten units of a kilogram product with peso_liquido 2.5 at 4 each are worth 100 as
// ordered; once expedited with a weight of 24 they are worth 96, and a zero or null weight falls
// back to the ordered 25 kg.
QString orderSituationSql(const QString &orderCondition)
{
    // Item value: an expedited item counts what left (its weight, for unit items of kilogram
    // products), an item not yet expedited what was ordered.
    return QStringLiteral(R"(SELECT s.*,
       CASE
         WHEN s.fechado = 1 AND s.situacao = 'E' AND s.quantia_itens > 0
              AND (s.valor_total >= s.pedido_minimo OR s.corte_automatico_pedido = 1) THEN 'P'
         WHEN s.situacao NOT IN ('C', 'F', 'R')
              AND (coalesce(s.fechado, 0) <> 1 OR s.quantia_itens = 0
                   OR (s.valor_total < s.pedido_minimo AND coalesce(s.corte_automatico_pedido, 0) = 0)
                   OR s.situacao_sintegra = 'N') THEN 'I'
         WHEN s.situacao = 'A' AND s.quantia_itens = s.count_expedido THEN 'E'
         WHEN s.situacao = 'A' AND (s.quantidade_peso <> 0 OR s.quantidade_expedido <> 0) THEN 'X'
         WHEN s.situacao IN ('A', 'C', 'F', 'R') THEN s.situacao
       END AS situacao_ped_filtro
  FROM (SELECT p.*,
               coalesce(i.valor_total, 0) AS valor_total,
               coalesce(ecr.pedido_minimo, 0) AS pedido_minimo,
               coalesce(i.quantia_itens, 0) AS quantia_itens,
               coalesce(i.count_expedido, 0) AS count_expedido,
               coalesce(i.quantidade_peso, 0) AS quantidade_peso,
               coalesce(i.quantidade_expedido, 0) AS quantidade_expedido,
               coalesce(i.peso, 0) AS peso,
               CASE WHEN tp.tipo_qtde_negociada = 'P' AND tp.variacao_unidade_vendida = 1 THEN 1 ELSE 0 END AS pedido_mix,
               par.corte_automatico_pedido
          FROM zelta_ven.pedido p
          LEFT JOIN zelta_ven.parametros par ON par.codigo_empresa = p.codigo_empresa
          LEFT JOIN zelta_ven.tabela_preco tp ON tp.sequencial_tabela_preco = p.sequencial_tabela_preco
          LEFT JOIN zelta_fin.especie_cobranca_repres ecr
                 ON ecr.codigo_representante = p.codigo_representante
                AND ecr.id_especie_cobranca = p.id_especie_cobranca
          LEFT JOIN LATERAL (
                SELECT count(*) AS quantia_itens,
                       count(*) FILTER (WHERE it.expedido = 1) AS count_expedido,
                       sum(it.quantidade_peso) AS quantidade_peso,
                       sum(it.quantidade_expedido) AS quantidade_expedido,
                       sum(CASE WHEN it.tipo_unidade_medida = 'P' THEN it.quantidade
                                ELSE it.quantidade * pr.peso_liquido END) AS peso,
                       sum(CASE
                             WHEN it.expedido = 1 AND it.tipo_unidade_medida = 'U' AND pr.kg
                               THEN coalesce(nullif(it.quantidade_peso, 0), it.quantidade * pr.peso_liquido)
                             WHEN it.expedido = 1 AND it.tipo_unidade_medida = 'U'
                               THEN coalesce(nullif(it.quantidade_expedido, 0), it.quantidade)
                             WHEN it.expedido = 1
                               THEN coalesce(nullif(it.quantidade_peso, 0), it.quantidade)
                             WHEN it.tipo_unidade_medida = 'U' AND pr.kg
                               THEN it.quantidade * pr.peso_liquido
                             ELSE it.quantidade
                           END * it.valor_unitario) AS valor_total
                  FROM zelta_ven.item_pedido it
                  JOIN (SELECT sequencial_produto, peso_liquido,
                               coalesce(codigo_unidade_peso, codigo_unidade_medida) = 'KG' AS kg
                          FROM zelta_ven.produto) pr ON pr.sequencial_produto = it.sequencial_produto
                 WHERE it.sequencial_pedido = p.sequencial_pedido) i ON true
         WHERE )") +
           orderCondition + QStringLiteral(") s");
}

} // namespace console
