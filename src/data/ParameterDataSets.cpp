// The company's sales and call-centre parameters (one row per company).

#include "data/U_DMTelemarketing.h"

using namespace data;
using Type = dataset::Param::Type;

namespace {

// Five columns, all of them also read by ParametrosVendas below, so a change to one of these
// columns has to be made in both statements. A company without a row in parametros gives an empty
// result, not default values.
const QString ParametroVenda = QStringLiteral(R"(
SELECT p.habilita_criterio_faturamento, p.consulta_sintegra, p.consulta_sintegra_marchant,
       p.corte_automatico_pedido, p.tabela_preco_descentralizada
  FROM zelta_ven.parametros p
 WHERE p.codigo_empresa = :CODIGO_EMPRESA)");

// Only busca_especie_cobranca_venda has a default: a null is read as 0. The other columns can
// arrive null, and a company without a row still gives no row at all, because coalesce works on a
// value and not on a missing row.
const QString ParametrosVendas = QStringLiteral(R"(
SELECT p.habilita_criterio_faturamento, p.consulta_sintegra, p.consulta_sintegra_marchant, p.utiliza_frete_pedido,
       p.corte_automatico_pedido, p.almoxarifado_padrao, p.layout_exportacao_dados,
       coalesce(p.busca_especie_cobranca_venda, 0) AS busca_especie_cobranca_venda,
       p.id_especie_cobranca_padrao, p.tabela_preco_descentralizada, p.item_pedido_abaixo_tabela,
       p.dias_maximo_entrega
  FROM zelta_ven.parametros p
 WHERE p.codigo_empresa = :CODIGO_EMPRESA)");

// With p.* the field list follows the table, so a column added, renamed or dropped there reaches
// the users of Q_Parametro without any change here.
const QString Parametro = QStringLiteral(R"(
SELECT p.*
  FROM zelta_crm.parametro_callcenter p
 WHERE p.codigo_empresa = :CODIGO_EMPRESA)");

// The call centre's defaults for a new order, with their descriptions.
const QString Parametros = QStringLiteral(R"(
SELECT p.sequencial_tabela_preco, t.numero_tabela, t.descricao AS descricao_tabela_preco,
       p.sequencial_categoria_pedido, cat.descricao AS descricao_categoria,
       p.sequencial_condicao_pagamento, cp.codigo_condicao_pagamento, cp.descricao AS descricao_condicao,
       p.id_especie_cobranca, e.descricao AS descricao_especie_cobranca,
       p.altera_tabela_preco, p.altera_condicao_pagamento, p.altera_especie_cobranca, p.altera_categoria_pedido
  FROM zelta_crm.parametro_callcenter p
  JOIN zelta_ven.categoria_pedido cat ON cat.sequencial_categoria_pedido = p.sequencial_categoria_pedido
  LEFT JOIN zelta_ven.tabela_preco t ON t.sequencial_tabela_preco = p.sequencial_tabela_preco
  LEFT JOIN zelta_ven.condicao_pagamento cp ON cp.sequencial_condicao_pagamento = p.sequencial_condicao_pagamento
  LEFT JOIN zelta_fin.especie_cobranca e ON e.id_especie_cobranca = p.id_especie_cobranca
 WHERE p.codigo_empresa = :CODIGO_EMPRESA)");

// This statement casts its parameter to integer, so it is declared with Type::Integer below and
// not with the shared company list.
const QString ParametrosCallCenter = QStringLiteral(R"(
SELECT p.especie_cobranca_cliente, p.condicao_pagamento_cliente, p.altera_condicao_pagamento,
       p.altera_especie_cobranca, p.altera_tabela_preco, p.tabela_preco_regiao_venda
  FROM zelta_crm.parametro_callcenter p
 WHERE p.codigo_empresa = :CODIGO_EMPRESA::integer)");

// The name differs from ParametrosCallCenter above by one "s" and the case of one letter; the two
// read different columns of the same table.
const QString ParametroCallcenter = QStringLiteral(R"(
SELECT p.id_tipo_ocorrencia_venda
  FROM zelta_crm.parametro_callcenter p
 WHERE p.codigo_empresa = :CODIGO_EMPRESA)");

// Shared by five of the six statements. The name must stay equal to the :CODIGO_EMPRESA
// placeholder in each of them.
const std::vector<ParamDefinition> company{{QStringLiteral("CODIGO_EMPRESA")}};

} // namespace

void TDMTelemarketing::createParameterDataSets()
{
    Q_ParametroVenda = query({QStringLiteral("Q_ParametroVenda"), ParametroVenda, company});
    Q_ParametrosVendas = query({QStringLiteral("Q_ParametrosVendas"), ParametrosVendas, company});
    // The only one of the six built with a provider, cache and source; the others are plain
    // queries read directly.
    chain({.statement = {QStringLiteral("Q_Parametro"), Parametro, company},
           .provider = QStringLiteral("DSP_Parametro"),
           .cache = QStringLiteral("cds_parametro"),
           .source = QStringLiteral("DS_Parametro")},
          Q_Parametro, DSP_Parametro, cds_parametro, DS_Parametro);
    // The category is an inner join, so a company whose parameters name no existing category gets
    // no row, and its other defaults are lost with it. A missing price table, condition or species
    // only leaves its description null, through the left joins.
    Q_Parametros = query({QStringLiteral("Q_Parametros"), Parametros, company});
    Q_ParametrosCallCenter = query({QStringLiteral("Q_ParametrosCallCenter"), ParametrosCallCenter,
                                    {{QStringLiteral("CODIGO_EMPRESA"), Type::Integer}}});
    Q_ParametroCallcenter = query({QStringLiteral("Q_ParametroCallcenter"), ParametroCallcenter, company});
}
