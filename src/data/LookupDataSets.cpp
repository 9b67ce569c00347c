// Lookups of the order header and items: freight, tables, last order, agents, lines, delivery places.

#include "data/SharedStatements.h"
#include "data/U_DMTelemarketing.h"

using namespace data;
using Type = dataset::Param::Type;

namespace {

// The customer's own modality first (with its freight charge), then the others (the company's
// default marked). Modalities 3 and 4 exist from version 4 of the electronic invoice layout on.
const QString ModalidadePadrao = QStringLiteral(R"(
SELECT x.*
  FROM (SELECT m.codigo_modalidade_frete, substr(concat(m.codigo_modalidade_frete, ' - ', m.descricao), 1, 120) AS desc_modalidade,
               1::numeric AS padrao, c.cobrar_frete_venda::numeric AS cobrar_frete_venda
          FROM zelta_fin.cliente c
          JOIN zelta_fis.modalidade_frete_nfe m ON m.codigo_modalidade_frete = c.codigo_modalidade_frete
         WHERE c.codigo_cliente = :codigo_cliente
        UNION ALL
        SELECT m.codigo_modalidade_frete, substr(concat(m.codigo_modalidade_frete, ' - ', m.descricao), 1, 120),
               CASE WHEN m.codigo_modalidade_frete = e.frete_padrao THEN 1 ELSE 0 END, 0
          FROM zelta_fis.modalidade_frete_nfe m
          JOIN zelta_fis.empresa e ON e.codigo_empresa = :CODIGO_EMPRESA
         WHERE m.codigo_modalidade_frete IS DISTINCT FROM
               (SELECT c.codigo_modalidade_frete FROM zelta_fin.cliente c WHERE c.codigo_cliente = :codigo_cliente)) x
 WHERE NOT (x.codigo_modalidade_frete IN (3, 4)
            AND substr(coalesce((SELECT e.versao_xml_nfe FROM zelta_fis.empresa e
                                  WHERE e.codigo_empresa = :CODIGO_EMPRESA), '0'), 1, 1) < '4')
 ORDER BY x.padrao DESC, x.codigo_modalidade_frete)");

// The customer's price table is read through the call-centre record. Both the record and its table
// number are needed: the inner join returns no row, rather than a row of nulls, when either is
// missing.
const QString TabelaCliente = QStringLiteral(R"(
SELECT cc.sequencial_tabela_preco, t.numero_tabela, t.descricao AS descricao_tabela_preco
  FROM zelta_crm.cliente_callcenter cc
  JOIN zelta_ven.tabela_preco t ON t.sequencial_tabela_preco = cc.sequencial_tabela_preco
 WHERE cc.codigo_cliente = :CODIGO_CLIENTE)");

// Table, category, condition and species of the customer's latest order in the company; nothing
// when that order lacks any of them.
const QString UltimoPedido = QStringLiteral(R"(
SELECT p.sequencial_tabela_preco, t.numero_tabela, t.descricao AS descricao_tabela_preco,
       p.sequencial_categoria_pedido, cat.descricao AS descricao_categoria,
       p.sequencial_condicao_pagamento, cp.codigo_condicao_pagamento, cp.descricao AS descricao_condicao,
       p.id_especie_cobranca, e.descricao AS descricao_especie_cobranca,
       p.sequencial_regiao_venda
  FROM (SELECT u.* FROM zelta_ven.pedido u
         WHERE u.codigo_empresa = :CODIGO_EMPRESA AND u.codigo_cliente = :CODIGO_CLIENTE
         ORDER BY u.sequencial_pedido DESC
         LIMIT 1) p
  JOIN zelta_ven.tabela_preco t ON t.sequencial_tabela_preco = p.sequencial_tabela_preco
  JOIN zelta_ven.categoria_pedido cat ON cat.sequencial_categoria_pedido = p.sequencial_categoria_pedido
  JOIN zelta_ven.condicao_pagamento cp ON cp.sequencial_condicao_pagamento = p.sequencial_condicao_pagamento
  JOIN zelta_fin.especie_cobranca e ON e.id_especie_cobranca = p.id_especie_cobranca)");

// It joins nothing, so an agent without a commission type still comes back, with a null
// id_tipo_comissao.
const QString PercentualAgente = QStringLiteral(R"(
SELECT r.razao_social, r.codigo_representante, r.percentual_limite_pedido, r.id_tipo_comissao
  FROM zelta_fin.representante r
 WHERE r.codigo_representante = :CODIGO_REPRESENTANTE)");

// The left join keeps an agent who has no commission type; composicao and descricao are null then.
// An inner join would make such an agent look as if it did not exist.
const QString Representante = QStringLiteral(R"(
SELECT r.codigo_representante, tc.composicao, tc.descricao
  FROM zelta_fin.representante r
  LEFT JOIN zelta_fin.tipo_comissao tc ON tc.id_tipo_comissao = r.id_tipo_comissao
 WHERE r.codigo_representante = :codigo_representante)");

// The agent whose entity is the customer's own entity.
const QString ClienteSintegra = QStringLiteral(R"(
SELECT r.codigo_representante, tc.composicao, tc.descricao
  FROM zelta_fin.cliente c
  JOIN zelta_fin.representante r ON r.id_entidade = c.id_entidade
  LEFT JOIN zelta_fin.tipo_comissao tc ON tc.id_tipo_comissao = r.id_tipo_comissao
 WHERE c.codigo_cliente = :CODIGO_CLIENTE)");

// The product code is compared as text, so leading zeros count: '007' does not find '7'.
const QString Linha = QStringLiteral(R"(
SELECT p.sequencial_linha FROM zelta_ven.produto p WHERE p.codigo_produto = :CODIGO_PRODUTO::varchar)");

// The scratch items of every other product of the order being taken.
const QString ValorTotalPedido = QStringLiteral(R"(
SELECT sum(t.valor_total) AS valor_total
  FROM zelta_crm.temp_item_pedido t
 WHERE t.sequencial_produto <> :SEQUENCIAL_PRODUTO)");

// DISTINCT gives one row per product however often it was bought: a product in three orders with
// situacao 'F' appears once, and one found only in orders of another situacao does not appear.
const QString ItensComprados = QStringLiteral(R"(
SELECT DISTINCT i.sequencial_produto
  FROM zelta_ven.pedido p
  JOIN zelta_ven.item_pedido i ON i.sequencial_pedido = p.sequencial_pedido
 WHERE p.codigo_cliente = :CODIGO_CLIENTE AND p.codigo_empresa = :CODIGO_EMPRESA AND p.situacao = 'F')");

// The field called RAZAO_SOCIAL holds the agent's nome_fantasia, which is also the sort key. A
// customer with no linked agent gets an empty list.
const QString Agente = QStringLiteral(R"(
SELECT cr.codigo_representante, r.nome_fantasia AS razao_social
  FROM zelta_fin.cliente_representante cr
  JOIN zelta_fin.representante r ON r.codigo_representante = cr.codigo_representante
 WHERE cr.codigo_cliente = :CODIGO_CLIENTE
 ORDER BY r.nome_fantasia)");

// The given customer (ORDEM 0) when the call or the order asks for it; for an order also every
// other customer (ORDEM 1).
const QString ClientePedido = QStringLiteral(R"(
SELECT c.codigo_cliente, c.razao_social, c.nome_fantazia, 0 AS ordem
  FROM zelta_fin.cliente c
 WHERE c.codigo_cliente = :CODIGO_CLIENTE
   AND (:ATENDIMENTO::varchar = 'S' OR :PEDIDO::varchar = 'S')
UNION ALL
SELECT c.codigo_cliente, c.razao_social, c.nome_fantazia, 1
  FROM zelta_fin.cliente c
 WHERE :PEDIDO::varchar = 'S' AND c.codigo_cliente <> :CODIGO_CLIENTE
 ORDER BY 4, 2)");

// The text of each place is built by a server function and cut to 200 characters; sorting by the
// place's number keeps the order of the list the same between openings.
const QString LocalEntrega = QStringLiteral(R"(
SELECT l.sequencial_local_entrega,
       substr(zelta_fin.pkg_cliente__retorna_local_entrega(l.codigo_cliente, l.sequencial_local_entrega), 1, 200)
         AS local_entrega
  FROM zelta_fin.local_entrega l
 WHERE l.codigo_cliente = :CODIGO_CLIENTE
 ORDER BY l.sequencial_local_entrega)");

// Shared by the statements that spell the parameter in capitals. It gives a name and no type, so
// it keeps the default type of ParamDefinition; text parameters have to state Type::Text.
const ParamDefinition customer{QStringLiteral("CODIGO_CLIENTE")};

} // namespace

// Sets up two kinds of member: chain() fills a query, provider, cache and source together, while
// query() gives a bare query with no cache behind it. The parameters are only defined here, by
// name and type, so their values must be set before a dataset is opened.
void TDMTelemarketing::createLookupDataSets()
{
    // The statement is taken from the function at the end of the file, which is declared outside
    // the anonymous namespace, so the SQL and its parameters stay paired in one place.
    chain({.statement = statements::modalidadePadrao(),
           .provider = QStringLiteral("DSP_ModalidadePadrao"),
           .cache = QStringLiteral("CDS_ModalidadePadrao"),
           .source = QStringLiteral("DTS_ModalidadePadrao")},
          Q_ModalidadePadrao, DSP_ModalidadePadrao, CDS_ModalidadePadrao, DTS_ModalidadePadrao);

    Q_TabelaCliente = query({QStringLiteral("Q_TabelaCliente"), TabelaCliente, {customer}});
    // The latest order is the one with the highest number, not the newest date. LIMIT 1 is applied
    // before the joins, so an incomplete latest order gives no row instead of falling back to an
    // older one.
    Q_UltimoPedido = query({QStringLiteral("Q_UltimoPedido"), UltimoPedido, {{QStringLiteral("CODIGO_EMPRESA")}, customer}});
    Q_PercentualAgente = query({QStringLiteral("Q_PercentualAgente"), PercentualAgente, {{QStringLiteral("CODIGO_REPRESENTANTE")}}});
    Q_Representante = query({QStringLiteral("Q_Representante"), Representante, {{QStringLiteral("codigo_representante")}}});
    // Returns the same three columns as Q_Representante, so both results can be read the same way.
    Q_ClienteSintegra = query({QStringLiteral("Q_ClienteSintegra"), ClienteSintegra, {customer}});
    // The type is given because the statement casts this parameter to varchar.
    Q_Linha = query({QStringLiteral("Q_Linha"), Linha, {{QStringLiteral("CODIGO_PRODUTO"), Type::Text}}});
    // With product 10 at 50.00 and product 20 at 30.00 in the scratch rows, passing 10 gives
    // 30.00. When no other product is there, the sum still returns one row, holding null and not
    // zero.
    Q_ValorTotalPedido = query({QStringLiteral("Q_ValorTotalPedido"), ValorTotalPedido, {{QStringLiteral("SEQUENCIAL_PRODUTO")}}});
    Q_ItensComprados = query({QStringLiteral("Q_ItensComprados"), ItensComprados, {customer, {QStringLiteral("CODIGO_EMPRESA")}}});

    chain({.statement = {QStringLiteral("Q_Agente"), Agente, {customer}},
           .provider = QStringLiteral("DSP_Agente"),
           .cache = QStringLiteral("CDS_Agente"),
           .source = QStringLiteral("DTS_Agente")},
          Q_Agente, DSP_Agente, CDS_Agente, DTS_Agente);

    // The two flags decide how much is listed. ATENDIMENTO 'S' with PEDIDO 'N' gives the one
    // customer; PEDIDO 'S' gives that customer first and then the others by razao_social; with
    // neither at 'S' the list is empty. The flags are compared with the capital letter, so 's'
    // does not count.
    chain({.statement = {QStringLiteral("Q_ClientePedido"), ClientePedido,
                         {{QStringLiteral("ATENDIMENTO"), Type::Text}, {QStringLiteral("PEDIDO"), Type::Text}, customer}},
           .provider = QStringLiteral("DSP_ClientePedido"),
           .cache = QStringLiteral("CDS_ClientePedido"),
           .source = QStringLiteral("DTS_ClientePedido")},
          Q_ClientePedido, DSP_ClientePedido, CDS_ClientePedido, DTS_ClientePedido);

    chain({.statement = {QStringLiteral("Q_LocalEntrega"), LocalEntrega, {customer}},
           .provider = QStringLiteral("DSP_LocalEntrega"),
           .cache = QStringLiteral("CDS_LocalEntrega"),
           .source = QStringLiteral("DTS_LocalEntrega"),
           .required = {QStringLiteral("SEQUENCIAL_LOCAL_ENTREGA")}},
          Q_LocalEntrega, DSP_LocalEntrega, CDS_LocalEntrega, DTS_LocalEntrega);
}

// The customer's modality is compared with IS DISTINCT FROM because it can be null: a customer
// without one then still gets the other modalities, whereas <> would compare with null and drop
// them all.
StatementDefinition data::statements::modalidadePadrao()
{
    // Each parameter is defined once although the SQL uses it several times. The company also
    // decides on modalities 3 and 4 by the first character of its layout version: '3.10' gives
    // '3', which is below '4', and removes them; '4.00' keeps them; a missing version counts as
    // '0' and removes them.
    return {QStringLiteral("Q_ModalidadePadrao"),
            ModalidadePadrao,
            {{QStringLiteral("CODIGO_EMPRESA")}, {QStringLiteral("codigo_cliente")}}};
}
