// Payment conditions, billing species and order categories of the order header.

#include "data/U_DMTelemarketing.h"

using namespace data;
using Type = dataset::Param::Type;

namespace {

// The conditions the customer's situation allows in the company that have installments and fit the
// table number: listed by a 'CA' or 'CO' table of that number, or any condition when some 'UN'
// table has it.
const QString CondicaoPagamento = QStringLiteral(R"(
SELECT cp.descricao, cp.codigo_condicao_pagamento, cp.sequencial_condicao_pagamento,
       cs.sequencial_situacao_cliente, cs.principal
  FROM zelta_fin.cliente c
  JOIN zelta_fin.condicao_situacao cs ON cs.sequencial_situacao_cliente = c.sequencial_situacao_cliente
                                     AND (cs.codigo_empresa IS NULL OR cs.codigo_empresa = :codigo_empresa)
  JOIN zelta_ven.condicao_pagamento cp ON cp.sequencial_condicao_pagamento = cs.sequencial_condicao_pagamento
 WHERE c.codigo_cliente = :CODIGO_CLIENTE
   AND EXISTS (SELECT 1 FROM zelta_ven.parcela_condicao pc
                WHERE pc.sequencial_condicao_pagamento = cp.sequencial_condicao_pagamento)
   AND (EXISTS (SELECT 1 FROM zelta_ven.tabela_preco t
                  JOIN zelta_ven.tabela_preco_condicao tc ON tc.sequencial_tabela_preco = t.sequencial_tabela_preco
                 WHERE t.numero_tabela = :numero_tabela::varchar AND t.tipo_preco = 'CA'
                   AND tc.sequencial_condicao_pagamento = cp.sequencial_condicao_pagamento)
        OR EXISTS (SELECT 1 FROM zelta_ven.tabela_preco t
                     JOIN zelta_ven.item_preco ip ON ip.sequencial_tabela_preco = t.sequencial_tabela_preco
                    WHERE t.numero_tabela = :numero_tabela::varchar AND t.tipo_preco = 'CO'
                      AND ip.sequencial_condicao_pagamento = cp.sequencial_condicao_pagamento)
        OR EXISTS (SELECT 1 FROM zelta_ven.tabela_preco t
                    WHERE t.numero_tabela = :numero_tabela::varchar AND t.tipo_preco = 'UN'))
 ORDER BY cs.principal DESC, cp.descricao, cp.sequencial_condicao_pagamento)");

// The customer's own species (the agent's when the customer has none) and the given species, those
// the payment condition accepts.
const QString Cobranca = QStringLiteral(R"(
SELECT concat(e.id_especie_cobranca, ' - ', e.descricao)::varchar(30) AS descricao, e.id_especie_cobranca,
       e.tipo::varchar(2) AS tipo
  FROM zelta_fin.especie_cobranca e
 WHERE e.id_especie_cobranca IN (
         SELECT ec.id_especie_cobranca FROM zelta_fin.especie_cobranca_cliente ec
          WHERE ec.codigo_cliente = :codigo_cliente
         UNION
         SELECT er.id_especie_cobranca FROM zelta_fin.especie_cobranca_repres er
          WHERE er.codigo_representante = :codigo_representante
            AND NOT EXISTS (SELECT 1 FROM zelta_fin.especie_cobranca_cliente ec
                             WHERE ec.codigo_cliente = :codigo_cliente)
         UNION
         SELECT :ID_ESPECIE_COBRANCA::numeric WHERE :ID_ESPECIE_COBRANCA::numeric > 0)
   AND zelta_fin.pkg_especie_cobranca__especie_cobranca_permitida(
         e.id_especie_cobranca, :SEQUENCIAL_CONDICAO_PAGAMENTO::numeric) = 1
 ORDER BY e.id_especie_cobranca)");

// Looks up one species by its key, so it gives at most one row if the id is unique, and none for a
// null id. The type comes back at full length here, while Cobranca cuts it to two characters.
const QString EspecieCobranca = QStringLiteral(R"(
SELECT e.tipo, e.id_integracao_api, e.tipo_integracao_api, e.id_auto_texto_integracao
  FROM zelta_fin.especie_cobranca e
 WHERE e.id_especie_cobranca = :ID_ESPECIE_COBRANCA)");

// Reads the rules of one order category by its key. A null or unknown category gives no row, which
// a caller must tell apart from a row whose flags are null or 0.
const QString CategoriaLimite = QStringLiteral(R"(
SELECT c.bloqueio_por_limite, c.necessita_aprovacao, c.sub_operacao, c.gerar_nota_remessa,
       c.informar_qtde_aux_mov_estoque
  FROM zelta_ven.categoria_pedido c
 WHERE c.sequencial_categoria_pedido = :SEQUENCIAL_CATEGORIA_PEDIDO)");

} // namespace

// Builds the lists to choose from (conditions, species, categories) as chains with provider, cache
// and source, and the two lookups by key as plain queries. Q_Categoria starts with an empty
// statement and no parameters, so it cannot be opened until buscaCategoriasPedido has given it
// one.
void TDMTelemarketing::createPaymentDataSets()
{
    // The table number is bound as text because the statement compares it as varchar: as a number,
    // '010' would become 10 and match no table. The statement uses numero_tabela three times, but
    // it is declared once. Rows marked principal sort ahead of the others, so the order of the
    // result carries meaning for whoever takes the first row.
    chain({.statement = {QStringLiteral("Q_CondicaoPagamento"), CondicaoPagamento,
                         {{QStringLiteral("CODIGO_CLIENTE")}, {QStringLiteral("codigo_empresa")},
                          {QStringLiteral("numero_tabela"), Type::Text}}},
           .provider = QStringLiteral("DSP_CondicaoPagamento"),
           .cache = QStringLiteral("CDS_CondicaoPagamento"),
           .source = QStringLiteral("DS_CondicaoPagamento")},
          Q_CondicaoPagamento, DSP_CondicaoPagamento, CDS_CondicaoPagamento, DS_CondicaoPagamento);

    // A species id of 0 or null adds no candidate, since neither passes the "> 0" test. For
    // example, a customer with species 3 and 5 and a given species 7 has the candidates 3, 5 and
    // 7, and the agent's species are ignored because the customer has some of its own. The package
    // function then drops those the payment condition refuses, the given one included. The label
    // is cut at 30 characters: with id 12, the prefix "12 - " takes five and leaves 25 for the
    // description.
    chain({.statement = {QStringLiteral("Q_Cobranca"), Cobranca,
                         {{QStringLiteral("codigo_cliente")}, {QStringLiteral("codigo_representante")},
                          {QStringLiteral("ID_ESPECIE_COBRANCA")}, {QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO")}}},
           .provider = QStringLiteral("DSP_Cobranca"),
           .cache = QStringLiteral("CDS_Cobranca"),
           .source = QStringLiteral("DTS_Cobranca"),
           .required = {QStringLiteral("DESCRICAO")}},
          Q_Cobranca, DSP_Cobranca, CDS_Cobranca, DTS_Cobranca);

    // Holds a single species at a time: ID_ESPECIE_COBRANCA has to be set and the query opened
    // again whenever the species changes.
    Q_EspecieCobranca = query({QStringLiteral("Q_EspecieCobranca"), EspecieCobranca, {{QStringLiteral("ID_ESPECIE_COBRANCA")}}});

    // Its statement is chosen by buscaCategoriasPedido.
    chain({.statement = {QStringLiteral("Q_Categoria"), {}, {}},
           .provider = QStringLiteral("DSP_Categoria"),
           .cache = QStringLiteral("CDS_Categoria"),
           .source = QStringLiteral("DTS_Categoria")},
          Q_Categoria, DSP_Categoria, CDS_Categoria, DTS_Categoria);

    // Takes the category's sequential number, the same key that the call centre's defaults return
    // as sequencial_categoria_pedido.
    Q_Categoria_Limite = query({QStringLiteral("Q_Categoria_Limite"), CategoriaLimite,
                                {{QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO")}}});
}
