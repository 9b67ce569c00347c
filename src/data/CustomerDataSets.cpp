// The customer's registration, chain, credit-analysis picture, block history, calls and returns.

#include "data/SqlFragments.h"
#include "data/U_DMTelemarketing.h"

using namespace data;
using Type = dataset::Param::Type;

namespace {

// Address and identity columns come from the entity, sales columns from the customer; the inner
// join means that a customer without an entity yields no row. The company parameter only affects
// nome_cliente. The substr calls cap the function results at 200 and 60 characters, and a null
// ignorar_limite_credito_matriz reads as 0.
QString cliente()
{
    return sql::expand(QStringLiteral(R"(
SELECT e.cpf_cnpj, e.nome, e.fantasia, e.rg_inscricao, e.inscricao_municipal, e.cep, e.endereco, e.numero,
       e.bairro, e.cidade, e.uf, e.fone, e.fax, e.celular, e.e_mail, e.contato, e.tipo_entidade,
       c.codigo_cliente, c.sequencial_regiao_venda, c.cgc_matriz,
       {COBRANCA} AS cobranca,
       substr(zelta_fin.pkg_cliente__retorna_local_entrega(c.codigo_cliente, NULL), 1, 200) AS local_entrega,
       substr(zelta_fin.pkg_cliente__retorna_nome_cliente(c.codigo_cliente, :CODIGO_EMPRESA::numeric), 1, 60) AS nome_cliente,
       coalesce(c.ignorar_limite_credito_matriz, 0) AS ignorar_limite_credito_matriz
  FROM zelta_fin.cliente c
  JOIN zelta_ven.entidade e ON e.id_entidade = c.id_entidade
 WHERE c.codigo_cliente = :CODIGO_CLIENTE)"),
                       {{QStringLiteral("COBRANCA"), sql::addressText(QStringLiteral("c"), QStringLiteral("_cobranca"))}});
}

// The whole chain, whether the customer is its head office or a branch.
const QString MatrizFilial = QStringLiteral(R"(
SELECT c.codigo_cliente FROM zelta_fin.cliente c WHERE c.cgc = :CGC OR c.cgc_matriz = :CGC
UNION
SELECT c.codigo_cliente FROM zelta_fin.cliente c WHERE c.cgc = :CGC_MATRIZ OR c.cgc_matriz = :CGC_MATRIZ)");

// Gives a row only for customers whose forma_analise_credito is 2 and who have an analysis type;
// for the others the dataset opens empty, which readers have to expect.
const QString LogoTipoAnaliseCredito = QStringLiteral(R"(
SELECT t.id_tipo_analise_credito, t.supplier_logotipo
  FROM zelta_fin.cliente c
  JOIN zelta_fin.tipo_analise_credito t ON t.id_tipo_analise_credito = c.id_tipo_analise_credito
 WHERE c.codigo_cliente = :CODIGO_CLIENTE
   AND c.forma_analise_credito = 2)");

// The left join keeps entries that have no previous status. concat() skips nulls, where the ||
// operator would make the whole situacao_anterior null. Any tipo other than 'B' is shown as
// Desbloqueado. The id in the sort puts entries of the same date newest first.
const QString Bloqueio = QStringLiteral(R"(
SELECT h.id_historico_bloqueio, h.data, h.motivo,
       CASE WHEN h.tipo = 'B' THEN 'Bloqueado' ELSE 'Desbloqueado' END AS tipo,
       h.usuario,
       concat(s.codigo_situacao, ' - ', s.descricao) AS situacao_anterior
  FROM zelta_fin.historico_bloqueio_cliente h
  LEFT JOIN zelta_fin.situacao_cliente s ON s.sequencial_situacao_cliente = h.sequencial_situacao_anterior
 WHERE h.codigo_cliente = :CODIGO_CLIENTE
 ORDER BY h.data DESC, h.id_historico_bloqueio DESC)");

// A call that has not ended has no final_atendimento, so its start is used as the date, and ORDER
// BY 1 sorts on that computed value. The customer is taken from the call, not from the occurrence.
// The left join keeps occurrences whose agent has no representante row.
const QString Ocorrencias = QStringLiteral(R"(
SELECT coalesce(a.final_atendimento, a.inicio_atendimento) AS data,
       t.descricao AS descricao_ocorrencia, h.observacao, h.nome_contato, h.telefone,
       r.nome_fantasia AS agente
  FROM zelta_crm.historico_ocorrencia h
  JOIN zelta_crm.atendimento_callcenter a ON a.id_atendimento_callcenter = h.id_atendimento_callcenter
  JOIN zelta_crm.tipo_ocorrencia t ON t.id_tipo_ocorrencia = h.id_tipo_ocorrencia
  LEFT JOIN zelta_fin.representante r ON r.codigo_representante = a.id_agente_vendas
 WHERE a.codigo_cliente = :CODIGO_CLIENTE
 ORDER BY 1 DESC, h.id_historico_ocorrencia DESC)");

// A report tied to an order shows once per invoice of the order; one without an order, with its own.
const QString BO = QStringLiteral(R"(
SELECT b.data, b.id_boletim_ocorrencia_dev, m.descricao AS descricao_motivo,
       n.numero_nota AS nota_saida, n.data_saida,
       (SELECT sum(ib.peso) FROM zelta_ven.item_boletim_ocorrencia_dev ib
         WHERE ib.id_boletim_ocorrencia_dev = b.id_boletim_ocorrencia_dev) AS peso
  FROM zelta_ven.boletim_ocorrencia_dev b
  LEFT JOIN zelta_ven.motivo_devolucao_venda m ON m.id_motivo_devolucao_venda = b.id_motivo_devolucao_venda
  LEFT JOIN zelta_mat.nota_saida n
         ON (b.sequencial_pedido IS NOT NULL AND n.sequencial_pedido = b.sequencial_pedido)
         OR (b.sequencial_pedido IS NULL AND n.id_nota_saida = b.id_nota_saida)
 WHERE b.codigo_cliente = :CODIGO_CLIENTE
 ORDER BY b.data DESC, b.id_boletim_ocorrencia_dev, n.data_saida DESC, n.numero_nota)");

// Shared by the five chains below so that the name and the numeric type stay the same in all of
// them.
const ParamDefinition codigoCliente{QStringLiteral("CODIGO_CLIENTE")};

} // namespace

// Creates five chains and one bare query, all keyed by the customer except Q_MatrizFilial, which
// works on registration numbers. None of the definitions has an update part, so edits to these
// caches have no target table.
void TDMTelemarketing::createCustomerDataSets()
{
    chain({.statement = {QStringLiteral("Q_Cliente"), cliente(), {{QStringLiteral("CODIGO_EMPRESA")}, codigoCliente}},
           .provider = QStringLiteral("DSP_Cliente"),
           .cache = QStringLiteral("CDS_Cliente"),
           .source = QStringLiteral("DsCliente")},
          Q_Cliente, DSP_Cliente, CDS_Cliente, DsCliente);

    // The parameters are typed Text because the default Float would lose leading zeros, turning
    // '0123' into 123. From a head office, :CGC matches its own row and its branches; from a
    // branch, :CGC_MATRIZ matches the head office and all the branches, and UNION drops the branch
    // found twice. A null :CGC_MATRIZ matches nothing, which leaves the first arm's result.
    Q_MatrizFilial = query({QStringLiteral("Q_MatrizFilial"), MatrizFilial,
                            {{QStringLiteral("CGC"), Type::Text}, {QStringLiteral("CGC_MATRIZ"), Type::Text}}});

    // Mind the prefixes: here DTS_ names the provider and DS_ the binding point, whereas the other
    // chains in this method use DSP_ for the provider.
    chain({.statement = {QStringLiteral("Q_logoTipoAnaliseCredito"), LogoTipoAnaliseCredito, {codigoCliente}},
           .provider = QStringLiteral("DTS_logoTipoAnaliseCredito"),
           .cache = QStringLiteral("CDS_logoTipoAnaliseCredito"),
           .source = QStringLiteral("DS_logoTipoAnaliseCredito")},
          Q_logoTipoAnaliseCredito, DTS_logoTipoAnaliseCredito, CDS_logoTipoAnaliseCredito, DS_logoTipoAnaliseCredito);

    chain({.statement = {QStringLiteral("Q_Bloqueio"), Bloqueio, {codigoCliente}},
           .provider = QStringLiteral("DSP_Bloqueio"),
           .cache = QStringLiteral("CDS_Bloqueio"),
           .source = QStringLiteral("DS_Bloqueio")},
          Q_Bloqueio, DSP_Bloqueio, CDS_Bloqueio, DS_Bloqueio);

    chain({.statement = {QStringLiteral("Q_Ocorrencias"), Ocorrencias, {codigoCliente}},
           .provider = QStringLiteral("DSP_Ocorrencias"),
           .cache = QStringLiteral("CDS_Ocorrencias"),
           .source = QStringLiteral("DS_Ocorrencias")},
          Q_Ocorrencias, DSP_Ocorrencias, CDS_Ocorrencias, DS_Ocorrencias);

    // PESO is the total of the report's items, not of an invoice. A report of 12.5 whose order has
    // two invoices shows 12.5 on both rows, so adding up the column would count it twice. A report
    // without items has a null PESO.
    chain({.statement = {QStringLiteral("Q_BO"), BO, {codigoCliente}},
           .provider = QStringLiteral("DSP_BO"),
           .cache = QStringLiteral("CDS_BO"),
           .source = QStringLiteral("DS_BO"),
           .masks = {{{QStringLiteral("PESO")}, QStringLiteral("###,###0.0")}}},
          Q_BO, DSP_BO, CDS_BO, DS_BO);
}
