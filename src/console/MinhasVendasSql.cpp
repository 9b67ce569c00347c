/*
 * Builds the statement of the user's own sales page around the shared order SELECT.
 * orderSituationSql finds the orders and their situation code as the derived table v; the outer
 * SELECT adds the code's text, the customer, agent, descriptions and latest invoice, and the page
 * totals. situationText writes its CASE against the alias v, so the two must agree on that name.
 * The finished text is kept in a static string, so the list of situations is read only once.
 */
#include "console/MinhasVendasSql.h"

#include "console/OrderSituationSql.h"
#include "orders/OrderSituation.h"

#include <QStringList>

namespace console {

namespace {

// SITUACAO_PED: the text of each situation code.
QString situationText()
{
    // One WHEN per entry of orderSituations(), so the texts come from that list and are not
    // repeated in the SQL.
    QStringList cases;
    for (const orders::OrderSituation &s : orders::orderSituations())
        cases << QStringLiteral("WHEN '%1' THEN '%2'").arg(QString(s.code), s.text);
    // Without an ELSE, a null code or one not in the list gives a null text. The cast cuts any
    // text longer than 20 characters.
    return QStringLiteral("(CASE v.situacao_ped_filtro %1 END)::varchar(20)").arg(cases.join(u' '));
}

} // namespace

// The order SELECT sits between two raw strings: the first ends with the opening parenthesis of
// FROM and the last begins with the closing one and the alias v. The end date is moved on by a day
// and compared with <, so a DATA_FINAL of 2 March takes in orders up to the last moment of that
// day. The lateral join picks only the invoice with the highest id_nota_saida; a second row for
// the same order would count its value and weight twice in the window totals. The totals cover the
// rows left after the inner joins.
const QString &sqlMinhasVendas()
{
    // The user's own orders are those whose agent is his own entity.
    static const QString sql = QStringLiteral("/* Minhas Vendas */\nSELECT v.*,\n       ") + situationText() +
                               QStringLiteral(R"( AS situacao_ped,
       ec.cpf_cnpj AS cgc_cliente, ec.fantasia AS nome_fantasia_cliente, ec.nome AS razao_social_cliente,
       ec.cep AS cliente_cep, ec.cidade AS cliente_cidade, ec.uf AS cliente_uf,
       c.cgc_matriz, c.id_entidade AS id_entidade_cliente,
       er.nome AS razao_social_representante, er.fantasia AS nome_fantasia_representante,
       t.descricao AS descricao_tabela_preco, cp.descricao AS descricao_condicao_pagamento,
       esp.descricao AS descricao_especie_cobranca, cat.descricao AS descricao_categoria,
       rv.descricao AS regiao_venda,
       nf.modelo AS modelo_nf, nf.especie, nf.serie, nf.numero_nota AS nr_nf, nf.data_emissao AS data_nf,
       (CASE WHEN nf.id_nota_saida IS NULL THEN NULL
             WHEN nf.situacao = 'G' THEN 'Gerada' WHEN nf.situacao = 'I' THEN 'Autorizada'
             WHEN nf.situacao = 'C' THEN 'Cancelada' WHEN nf.situacao = 'R' THEN 'Denegada'
             ELSE 'Divergente' END)::varchar(10) AS situacao_nf,
       (CASE WHEN c.tipo_pessoa = 'F' THEN 'Física' ELSE 'Jurídica' END)::varchar(8) AS tipo_pessoa,
       coalesce(v.desconto_promocional, 0) + coalesce(v.desconto_especial, 0) + coalesce(v.desconto_duplicata, 0)
         + coalesce(v.condicao_desconto_valor, 0) AS total_descontos,
       sum(v.valor_total) OVER () AS valor_total_geral,
       sum(v.peso) OVER () AS total_peso,
       count(*) OVER () AS total_pedido,
       1::numeric AS qtd_pedidos,
       to_char(coalesce(v.data_criacao, v.data_emissao), 'DD/MM/YYYY HH24:MI:SS')::varchar(19) AS data_criacao_tratada
  FROM ()") + orderSituationSql(QStringLiteral(R"(p.codigo_empresa = :CODIGO_EMPRESA::numeric
           AND p.sequencial_pedido > 0
           AND p.usuario_digitacao = zelta.usuario()
           AND p.data_emissao >= date_trunc('day', :DATA::timestamp)
           AND p.data_emissao < date_trunc('day', :DATA_FINAL::timestamp) + interval '1 day'
           AND (:MINHAVENDAAGENTE::numeric = 1
                OR p.codigo_representante IN (SELECT r.codigo_representante
                                                FROM zelta_fin.representante r
                                                JOIN zelta_rh.funcionario f ON f.id_entidade = r.id_entidade
                                               WHERE f.username = zelta.usuario())))")) +
                               QStringLiteral(R"() v
  JOIN zelta_fin.cliente c ON c.codigo_cliente = v.codigo_cliente
  JOIN zelta_ven.entidade ec ON ec.id_entidade = c.id_entidade
  JOIN zelta_fin.representante r ON r.codigo_representante = v.codigo_representante
  JOIN zelta_ven.entidade er ON er.id_entidade = r.id_entidade
  LEFT JOIN zelta_ven.tabela_preco t ON t.sequencial_tabela_preco = v.sequencial_tabela_preco
  LEFT JOIN zelta_ven.condicao_pagamento cp ON cp.sequencial_condicao_pagamento = v.sequencial_condicao_pagamento
  LEFT JOIN zelta_fin.especie_cobranca esp ON esp.id_especie_cobranca = v.id_especie_cobranca
  LEFT JOIN zelta_ven.categoria_pedido cat ON cat.sequencial_categoria_pedido = v.sequencial_categoria_pedido
  LEFT JOIN zelta_ven.regiao_venda rv ON rv.sequencial_regiao_venda = v.sequencial_regiao_venda
  LEFT JOIN LATERAL (SELECT n.* FROM zelta_mat.nota_saida n WHERE n.sequencial_pedido = v.sequencial_pedido
                      ORDER BY n.id_nota_saida DESC LIMIT 1) nf ON true
 ORDER BY v.numero_pedido DESC, v.sequencial_pedido DESC)");
    return sql;
}

} // namespace console
