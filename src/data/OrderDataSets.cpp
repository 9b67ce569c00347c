// The order header, the scratch items of a new order and the items of an existing order.

#include "data/SqlFragments.h"
#include "data/U_DMTelemarketing.h"
#include "host/U_ZELTA7.h"

using namespace data;

namespace {

// Every column of the order; its billing and delivery texts default to the customer's addresses.
QString pedido()
{
    // jsonb_populate_record starts from the stored row and replaces only cobranca and
    // local_entrega, so p.* keeps the table's columns and types. A coalesce written beside p.*
    // would return a second column of the same name instead. The item totals come from a lateral
    // subquery without GROUP BY, which yields one row even for an order with no items; the outer
    // coalesces then turn its nulls into 0. restante_mix_produto is the planned quantity less the
    // units in the items: 100 planned and 30 in the items leaves 70, and the result is negative
    // once the items exceed the plan.
    return sql::expand(QStringLiteral(R"(
SELECT p.*,
       c.razao_social AS razao_social_cliente, c.nome_fantazia,
       cat.descricao AS descricao_categoria, t.numero_tabela, t.descricao AS descricao_tabela,
       e.descricao AS especie_cobranca, cp.descricao AS descricao_condicao,
       coalesce(p.quantidade_prevista, 0) - coalesce(it.quantidade_mix, 0) AS restante_mix_produto,
       coalesce(t.variacao_unidade_vendida, 0) AS variacao_unidade_vendida, t.tipo_qtde_negociada,
       concat(cat.sequencial_categoria_pedido, ' - ', cat.descricao) AS ped_descricao_categoria,
       concat(t.codigo_tabela_preco, ' - ', t.descricao) AS ped_descricao_tabela_preco,
       cp.codigo_condicao_pagamento,
       concat(cp.codigo_condicao_pagamento, ' - ', cp.descricao) AS ped_descricao_cond_pgto,
       coalesce(it.valor_total, 0) AS valor_total,
       coalesce(it.peso_total, 0) AS peso_total,
       coalesce(it.qtde_total, 0) AS qtde_total,
       e.tipo,
       CASE p.cartao_situacao WHEN 'P' THEN 'Aguardando Aprovação Financeira'
                              WHEN 'A' THEN 'Financeiro Aprovado'
                              WHEN 'R' THEN 'Financeiro Reprovado'
                              WHEN 'C' THEN 'Aprovação Cancelado' END AS descricao_cartao_situacao,
       cr.razao_social AS razao_cliente_remessa, cr.nome_fantazia AS fantasia_cliente_remessa
  FROM zelta_ven.pedido gravado
  JOIN zelta_fin.cliente c ON c.codigo_cliente = gravado.codigo_cliente
  -- the stored row, with the address texts filled in where the order has none
  CROSS JOIN LATERAL jsonb_populate_record(gravado, jsonb_build_object(
         'cobranca', coalesce(gravado.cobranca, {COBRANCA}),
         'local_entrega', coalesce(gravado.local_entrega, {LOCAL_ENTREGA}))) p
  JOIN zelta_ven.categoria_pedido cat ON cat.sequencial_categoria_pedido = p.sequencial_categoria_pedido
  JOIN zelta_ven.tabela_preco t ON t.sequencial_tabela_preco = p.sequencial_tabela_preco
  LEFT JOIN zelta_fin.especie_cobranca e ON e.id_especie_cobranca = p.id_especie_cobranca
  LEFT JOIN zelta_ven.condicao_pagamento cp ON cp.sequencial_condicao_pagamento = p.sequencial_condicao_pagamento
  LEFT JOIN zelta_fin.cliente cr ON cr.codigo_cliente = p.codigo_cliente_remessa
  LEFT JOIN LATERAL (
        SELECT sum(round({VALOR}, 2)) AS valor_total,
               sum({PESO}) AS peso_total,
               sum({QUANTIDADE}) AS qtde_total,
               sum(CASE WHEN i.expedido = 1 THEN coalesce(nullif(i.quantidade_expedido, 0), i.quantidade)
                        WHEN i.tipo_unidade_medida = 'U' THEN coalesce(i.quantidade, 0)
                        ELSE i.quantidade / nullif(pr.peso_liquido, 0) END) AS quantidade_mix
          FROM zelta_ven.item_pedido i
          JOIN zelta_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto
         WHERE i.sequencial_pedido = p.sequencial_pedido) it ON true
 WHERE gravado.codigo_cliente = :CODIGO_CLIENTE
   AND gravado.codigo_empresa = :CODIGO_EMPRESA
   AND (coalesce(:SEQUENCIAL_PEDIDO::numeric, 0) = 0 OR gravado.sequencial_pedido = :SEQUENCIAL_PEDIDO::numeric)
 ORDER BY p.sequencial_pedido)"),
                       {{QStringLiteral("COBRANCA"), sql::addressText(QStringLiteral("c"), QStringLiteral("_cobranca"))},
                        {QStringLiteral("LOCAL_ENTREGA"), sql::addressText(QStringLiteral("c"))},
                        {QStringLiteral("VALOR"), sql::itemValue},
                        {QStringLiteral("PESO"), sql::itemWeight},
                        {QStringLiteral("QUANTIDADE"), sql::itemCount}});
}

// Columns both item lists show the same way, over the item or scratch row "i", its product "pr"
// and invoicing product "pf".
const QString itemColumns = QStringLiteral(R"(
       pr.codigo_produto::varchar(10) AS codigo_produto, pr.descricao::varchar(60) AS descricao,
       i.tipo_unidade_medida::varchar(1) AS tipo_unidade_medida,
       (CASE i.tipo_unidade_medida WHEN 'U' THEN 'Unidade' ELSE 'Peso' END)::varchar(7) AS desc_tipo_unidade_medida,
       (CASE i.tipo_unidade_medida WHEN 'U' THEN 'UN' ELSE 'KG' END)::varchar(2) AS unidade_medida_pedido,
       i.sequencial_produto,
       i.valor_unitario,
       pr.forma_expedicao_padrao::varchar(1) AS forma_expedicao_padrao,
       pr.sequencial_linha, pr.codigo_unidade_medida::varchar(3) AS codigo_unidade_medida,
       i.sequencial_produto_faturamento,
       coalesce(i.acrescimo_desconto, 0) AS acrescimo_desconto,
       i.tipo_acrescimo_desconto::varchar(2) AS tipo_acrescimo_desconto,
       (CASE coalesce(i.tipo_acrescimo_desconto, 'DV') WHEN 'AP' THEN '+%' WHEN 'AV' THEN '+$'
                                                     WHEN 'DP' THEN '-%' WHEN 'DV' THEN '-$' END)::varchar(2)
         AS desc_tipo_acrescimo_desconto,
       pf.codigo_produto::varchar(10) AS codigo_produto_faturamento,
       pf.descricao::varchar(60) AS nome_produto_faturamento,
       coalesce(s.qtde_disponivel_producao, 0) AS qtde_disponivel_producao,
       coalesce(s.peso_disponivel_producao, 0) AS peso_disponivel_producao,
       CASE i.tipo_unidade_medida WHEN 'P' THEN i.quantidade ELSE round(i.quantidade * pr.peso_liquido, 3) END AS peso,
       round(CASE i.tipo_unidade_medida WHEN 'P' THEN round(i.quantidade / nullif(pr.peso_liquido, 0), 3)
                                        ELSE i.quantidade END, 2) AS qtde_un,
       i.peso_minimo_negociado, i.valor_unitario_minimo,
       i.observacao::varchar(800) AS observacao_item,
       i.sequencial_item_pedido,
       '0,0000'::varchar(20) AS preco_minimo)");

// Totals over every listed row; the item count leaves out `countedRows`' exceptions.
QString itemTotals(const QString &countedRows)
{
    // OVER () repeats each total on every row, so any row of the list can supply it and an empty
    // list has none. countedRows is SQL pasted into the CASE, and it has to be a condition over
    // the columns of x. A row that fails it contributes null, which sum() skips: with rows of 5
    // and 3, the second labelled CANCELADO, the edit list counts 5 items, while the unit, weight
    // and value totals still include both rows.
    return QStringLiteral(R"(
       sum(x.qtde_un) OVER () AS qtde_un_total,
       sum(x.peso) OVER () AS peso_total,
       sum(x.valor_total) OVER () AS valor_total_pedido,
       sum(CASE WHEN %1 THEN x.quantidade_item_fator END) OVER () AS total_quantidade_item)")
        .arg(countedRows);
}

// The scratch rows of this session (the server keeps them private to it) with their product and
// its available stock in the working company (none when the company holds no balance of it).
QString tempItemPedido()
{
    // The inner select names the computed columns, so the outer one can total them, and its
    // DISTINCT removes identical rows before they are summed. An item sold by weight is turned
    // into units before calcula_fator is called: 12 kg with a PESO_MEDIO of 2.4 is 5 units, and
    // with a null PESO_MEDIO and a net weight of 3 it is 4. A PESO_MEDIO of 0 does not fall back
    // to the net weight; nullif makes the divisor null, so the units are null and there is no
    // division by zero.
    return sql::expand(QStringLiteral(R"(
SELECT x.*, {TOTAIS}
  FROM (SELECT DISTINCT {ITEM},
               i.data_ultima_compra, i.valor_ultima_compra,
               trunc(i.quantidade_ultima_compra) AS qtde_ultima_compra,
               i.quantidade::numeric(11, 3) AS quantidade,
               i.valor_unitario AS valor_unitario_tabela,
               i.valor_total,
               zelta_ven.pkg_item_preco__calcula_fator(:SEQUENCIAL_TABELA_PRECO::numeric, i.sequencial_produto,
                   CASE i.tipo_unidade_medida WHEN 'U' THEN coalesce(i.quantidade, 0)
                        ELSE i.quantidade / nullif(coalesce(:PESO_MEDIO::numeric, pr.peso_liquido, 0), 0) END)
                 AS quantidade_item_fator,
               i.id_campanha_fifo
          FROM zelta_crm.temp_item_pedido i
          JOIN zelta_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto
          LEFT JOIN zelta_ven.produto pf ON pf.sequencial_produto = i.sequencial_produto_faturamento
          LEFT JOIN LATERAL zelta_mat.pkg_saldo_estoque__ppl_saldo_disponivel(
                 zelta.pkg_zelta__get_empresa(), 0, pr.codigo_material, {HOJE}) s
            ON s.sequencial_produto = i.sequencial_produto) x
 ORDER BY x.descricao, x.sequencial_produto)"),
                       {{QStringLiteral("ITEM"), itemColumns},
                        {QStringLiteral("TOTAIS"), itemTotals(QStringLiteral("true"))},
                        {QStringLiteral("HOJE"), sql::today}});
}

// The order's items with their stock in the order's company (none without a balance there) and the
// product's previous purchase by the customer (the latest other order of the customer in the company
// with the product, else this one).
QString itemPedidoEdicao()
{
    // The item's value has three cases. For a unit item that meets the {KG} condition, 4 units of
    // 2.5 kg at 10.00 are worth 100.00. Any other unit item uses the shipped quantity when it is
    // not zero: 3 shipped of 4 ordered at 10.00 is 30.00. A weight item is quantity times price.
    // The last purchase is read from a single order and grouped by its date, with max() over the
    // product's rows, so a product entered twice in that order does not double the item here.
    return sql::expand(QStringLiteral(R"(
SELECT x.*, {TOTAIS}
  FROM (SELECT {ITEM},
               ult.data_ultima_compra, ult.valor_ultima_compra, ult.qtde_ultima_compra,
               i.quantidade,
               i.valor_unitario_tabela::numeric(13, 3) AS valor_unitario_tabela,
               round(CASE WHEN i.tipo_unidade_medida = 'U' AND {KG} THEN i.quantidade * pr.peso_liquido * i.valor_unitario
                          WHEN i.tipo_unidade_medida = 'U'
                          THEN coalesce(nullif(i.quantidade_expedido, 0), i.quantidade) * i.valor_unitario
                          ELSE i.quantidade * i.valor_unitario END, 2) AS valor_total,
               zelta_ven.pkg_item_preco__calcula_fator(p.sequencial_tabela_preco, i.sequencial_produto,
                   CASE WHEN i.expedido = 1 THEN coalesce(nullif(i.quantidade_expedido, 0), i.quantidade)
                        WHEN i.tipo_unidade_medida = 'U' THEN coalesce(i.quantidade, 0)
                        ELSE i.quantidade / nullif(coalesce(i.peso_medio_estoque, pr.peso_liquido, 0), 0) END)
                 AS quantidade_item_fator,
               coalesce(i.id_campanha_fifo, 0) AS id_campanha_fifo,
               i.sequencial_pedido, i.rotulo::varchar(15) AS rotulo, p.codigo_empresa, p.codigo_cliente,
               i.quantidade_corte
          FROM zelta_ven.item_pedido i
          JOIN zelta_ven.pedido p ON p.sequencial_pedido = i.sequencial_pedido
          JOIN zelta_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto
          LEFT JOIN zelta_ven.produto pf ON pf.sequencial_produto = i.sequencial_produto_faturamento
          LEFT JOIN LATERAL zelta_mat.pkg_saldo_estoque__ppl_saldo_disponivel(
                 p.codigo_empresa, 0, pr.codigo_material, {HOJE}) s
            ON s.sequencial_produto = i.sequencial_produto
          LEFT JOIN LATERAL (
                SELECT u.data_emissao AS data_ultima_compra, max(ui.valor_unitario) AS valor_ultima_compra,
                       max(ui.quantidade) AS qtde_ultima_compra
                  FROM zelta_ven.pedido u
                  JOIN zelta_ven.item_pedido ui ON ui.sequencial_pedido = u.sequencial_pedido
                                               AND ui.sequencial_produto = i.sequencial_produto
                 WHERE u.sequencial_pedido = coalesce(
                         (SELECT max(op.sequencial_pedido)
                            FROM zelta_ven.pedido op
                            JOIN zelta_ven.item_pedido oi ON oi.sequencial_pedido = op.sequencial_pedido
                           WHERE op.codigo_cliente = p.codigo_cliente AND op.codigo_empresa = p.codigo_empresa
                             AND op.sequencial_pedido <> p.sequencial_pedido
                             AND oi.sequencial_produto = i.sequencial_produto),
                         p.sequencial_pedido)
                 GROUP BY u.data_emissao) ult ON true
         WHERE i.sequencial_pedido = :SEQUENCIAL_PEDIDO) x
 ORDER BY x.sequencial_item_pedido)"),
                       {{QStringLiteral("ITEM"), itemColumns},
                        {QStringLiteral("TOTAIS"), itemTotals(QStringLiteral("x.rotulo IS DISTINCT FROM 'CANCELADO'"))},
                        {QStringLiteral("KG"), sql::kgProduct},
                        {QStringLiteral("HOJE"), sql::today}});
}

// Returns the stored item columns as they are, without the product, stock or totals that the edit
// list adds. preco_minimo is a constant text in this result, as in the two lists, and not a stored
// price.
const QString ItemPedido = QStringLiteral(R"(
SELECT i.*, '0,0000'::varchar(20) AS preco_minimo
  FROM zelta_ven.item_pedido i
 WHERE i.sequencial_pedido = :p_sequencial_pedido
 ORDER BY i.sequencial_item_pedido)");

// Columns of both item chains that are shown, not written.
const QStringList itemDisplayColumns{
    QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("VALOR_UNITARIO_TABELA"), QStringLiteral("DESCRICAO"),
    QStringLiteral("DESC_TIPO_UNIDADE_MEDIDA"), QStringLiteral("SEQUENCIAL_LINHA"), QStringLiteral("CODIGO_UNIDADE_MEDIDA"),
    QStringLiteral("DESC_TIPO_ACRESCIMO_DESCONTO"), QStringLiteral("CODIGO_PRODUTO_FATURAMENTO"),
    QStringLiteral("NOME_PRODUTO_FATURAMENTO"), QStringLiteral("QTDE_DISPONIVEL_PRODUCAO"),
    QStringLiteral("PESO_DISPONIVEL_PRODUCAO"), QStringLiteral("QTDE_ULTIMA_COMPRA"), QStringLiteral("QTDE_UN"),
    QStringLiteral("QTDE_UN_TOTAL"), QStringLiteral("PESO")};

// The statements round QTDE_UN to two decimals: 10 kg of a product weighing 3 kg is 3.33 units.
// Kept apart from itemMasks because the item queries also use it alone.
const MaskDefinition unitCounts{{QStringLiteral("QTDE_UN"), QStringLiteral("QTDE_UN_TOTAL")}, QStringLiteral("#,###,###,##0.##")};

// Builds the masks shared by the two item lists, which differ only in QTDE_ULTIMA_COMPRA: the
// scratch list asks for its mask and the edit list does not.
std::vector<MaskDefinition> itemMasks(bool withLastPurchaseQuantity)
{
    // The field names must match the column aliases of itemColumns, itemTotals and the two item
    // statements, so renaming an alias there means changing it here as well.
    std::vector<MaskDefinition> masks{
        unitCounts,
        {{QStringLiteral("VALOR_UNITARIO"), QStringLiteral("VALOR_ULTIMA_COMPRA")}, QStringLiteral("#,####0.0000")},
        {{QStringLiteral("VALOR_TOTAL")}, QStringLiteral(",0.00")},
        {{QStringLiteral("QUANTIDADE"), QStringLiteral("PESO")}, QStringLiteral(",0.000")},
        {{QStringLiteral("PESO_DISPONIVEL_PRODUCAO")}, QStringLiteral("#,###,###,##0.000")},
        {{QStringLiteral("PESO_TOTAL")}, QStringLiteral(",0.0")},
        {{QStringLiteral("VALOR_TOTAL_PEDIDO")}, QStringLiteral("#,####0.00")}};
    if (withLastPurchaseQuantity)
        masks.push_back({{QStringLiteral("QTDE_ULTIMA_COMPRA")}, QStringLiteral(",0.00")});
    return masks;
}

// A new item is sold by unit, with a discount in value of nothing.
void itemDefaults(dataset::DataSet &items)
{
    // A freshly inserted row has not been through the SELECT, so the descriptions that itemColumns
    // derives with CASE have to be written by hand. Each description must agree with its code:
    // 'Unidade' belongs to 'U'.
    items.fieldByName(QStringLiteral("DESC_TIPO_UNIDADE_MEDIDA")).setValue(QStringLiteral("Unidade"));
    items.fieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA")).setValue(QStringLiteral("U"));
    // '-$' is the text itemColumns gives for 'DV', which is also what it shows when the stored
    // type is null, so a new row looks like a stored row without a discount.
    items.fieldByName(QStringLiteral("DESC_TIPO_ACRESCIMO_DESCONTO")).setValue(QStringLiteral("-$"));
    items.fieldByName(QStringLiteral("TIPO_ACRESCIMO_DESCONTO")).setValue(QStringLiteral("DV"));
    // Zero instead of null, matching the coalesce in itemColumns.
    items.fieldByName(QStringLiteral("ACRESCIMO_DESCONTO")).setValue(0.0);
}

} // namespace

// chain() fills the member pointers passed to it, so each attach() has to come after the chain()
// call of its dataset. The header cache built here is also what restageOrderItems() reads to find
// the order's number.
void TDMTelemarketing::createOrderDataSets()
{
    // The customer and company always restrict the list, while a null or zero SEQUENCIAL_PEDIDO
    // lists all their orders. A number that belongs to another customer or company returns
    // nothing. The update writes to the order table by the order's number; the long list names
    // stored columns that this cache shows but does not write, in the same role as
    // itemDisplayColumns for the items. A column that has to be saved from this cache must
    // therefore stay off that list.
    chain({.statement = {QStringLiteral("Q_Pedido"), pedido(),
                         {{QStringLiteral("CODIGO_CLIENTE")}, {QStringLiteral("CODIGO_EMPRESA")},
                          {QStringLiteral("SEQUENCIAL_PEDIDO")}}},
           .provider = QStringLiteral("DSP_Pedido"),
           .cache = QStringLiteral("CDS_Pedido"),
           .source = QStringLiteral("DTS_Pedido"),
           .masks = {{{QStringLiteral("DESCONTO_PROMOCIONAL"), QStringLiteral("DESCONTO_ESPECIAL"),
                       QStringLiteral("DESCONTO_DUPLICATA"), QStringLiteral("VALOR_FRETE")},
                      QStringLiteral(",0.00")},
                     {{QStringLiteral("QTDE_TOTAL")}, QStringLiteral("###,###0")},
                     {{QStringLiteral("PESO_TOTAL")}, QStringLiteral("###,###0.0")},
                     {{QStringLiteral("VALOR_TOTAL")}, QStringLiteral("###,###0.00")}},
           .update = UpdateDefinition{
               QStringLiteral("ZELTA_VEN.PEDIDO"), QStringLiteral("SEQUENCIAL_PEDIDO"),
               {QStringLiteral("SEQUENCIAL_COTA"), QStringLiteral("SEQUENCIAL_TRANSPORTADORA"),
                QStringLiteral("SEQUENCIAL_REDESPACHO"), QStringLiteral("SEQUENCIAL_MOTIVO_CANCELAMENTO"),
                QStringLiteral("COMISSAO"), QStringLiteral("DATA_APROVACAO"), QStringLiteral("DATA_CANCELAMENTO"),
                QStringLiteral("PREFERENCIA_FATURAMENTO"), QStringLiteral("DATA_FATURAMENTO"),
                QStringLiteral("CODIGO_NATUREZA_OPERACAO"), QStringLiteral("CODIGO_NATUREZA_REMESSA"),
                QStringLiteral("SEQUENCIAL_FATURA"), QStringLiteral("IMPRESSO"), QStringLiteral("FORMA_PEDIDO"),
                QStringLiteral("CODIGO_ERRO"), QStringLiteral("HORA_CHEGADA"), QStringLiteral("DATA_AGENDAMENTO"),
                QStringLiteral("USUARIO_AGENDAMENTO"), QStringLiteral("MOTIVO_AGENDAMENTO"), QStringLiteral("HORA_INICIAL"),
                QStringLiteral("HORA_FINAL"), QStringLiteral("REIMPRIMIR_NOTA"), QStringLiteral("SEQUENCIAL_PEDIDO_ORIGEM"),
                QStringLiteral("DATA_IMPRESSAO_NOTA"), QStringLiteral("MOTIVO_PENDENCIA"),
                QStringLiteral("SEQUENCIAL_PEDIDO_PRINCIPAL"), QStringLiteral("ID_MOVIMENTO_CHEQUE"),
                QStringLiteral("FORMATO_TROCA"), QStringLiteral("ID_CHEQUE_TROCA"), QStringLiteral("DATA_VENCIMENTO"),
                QStringLiteral("ID_SAFRA_CULTURA"), QStringLiteral("ID_PROPRIEDADE_RURAL"), QStringLiteral("ID_TIPO_FATURAMENTO"),
                QStringLiteral("QUANTIDADE_ITENS"), QStringLiteral("ENTREGA_IMEDIATA"), QStringLiteral("VALOR_NEGOCIADO"),
                QStringLiteral("CODIGO_EMPRESA_TRANSFERENCIA"), QStringLiteral("PERCENTUAL_FRETE"),
                QStringLiteral("MARGEM_PEDIDO"), QStringLiteral("USUARIO_ALTERACAO"), QStringLiteral("ID_CONTRATO"),
                QStringLiteral("EXPEDIDO"), QStringLiteral("CARTAO_SITUACAO")}}},
          Q_Pedido, DSP_Pedido, CDS_Pedido, DTS_Pedido);

    // Neither parameter filters the rows; both serve only to compute quantidade_item_fator, so the
    // list shows whatever the session has staged. Changes are written back by SEQUENCIAL_PRODUTO,
    // which means the list relies on one scratch row per product: with two rows for the same
    // product, the key could not tell them apart.
    chain({.statement = {QStringLiteral("Q_TempItemPedido"), tempItemPedido(),
                         {{QStringLiteral("SEQUENCIAL_TABELA_PRECO")}, {QStringLiteral("PESO_MEDIO")}}},
           .provider = QStringLiteral("DSP_TempItemPedido"),
           .cache = QStringLiteral("CDS_TempItemPedido"),
           .source = QStringLiteral("DTS_TempItemPedido"),
           .masks = itemMasks(true),
           .required = {QStringLiteral("FORMA_EXPEDICAO_PADRAO")},
           .update = UpdateDefinition{QStringLiteral("ZELTA_CRM.TEMP_ITEM_PEDIDO"), QStringLiteral("SEQUENCIAL_PRODUTO"),
                                itemDisplayColumns}},
          Q_TempItemPedido, DSP_TempItemPedido, CDS_TempItemPedido, DTS_TempItemPedido);
    // Runs each time the query opens and masks only the unit counts on the query itself; the full
    // set from itemMasks is handed to chain().
    Q_TempItemPedido->afterOpen.attach([](dataset::DataSet &q) { setMasks(q, {unitCounts}); });
    // No key is drawn for a new scratch row, because its key is the product. The edit list below
    // is keyed by an item number and needs a handler of its own.
    CDS_TempItemPedido->afterInsert.attach(itemDefaults);

    // Edits here go to the order's stored items, not to the scratch table, and are matched by item
    // number, so the same product may stand on two rows. The stock is looked up for the company of
    // the order, whereas the scratch list uses the session's working company. The display columns
    // left out of the write are the same for both lists.
    chain({.statement = {QStringLiteral("Q_ItemPedidoEdicao"), itemPedidoEdicao(), {{QStringLiteral("SEQUENCIAL_PEDIDO")}}},
           .provider = QStringLiteral("DSP_ItemPedidoEdicao"),
           .cache = QStringLiteral("CDS_ItemPedidoEdicao"),
           .source = QStringLiteral("DTS_ItemPedidoEdicao"),
           .masks = itemMasks(false),
           .required = {QStringLiteral("FORMA_EXPEDICAO_PADRAO"), QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")},
           .update = UpdateDefinition{QStringLiteral("ZELTA_VEN.ITEM_PEDIDO"), QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"),
                                itemDisplayColumns}},
          Q_ItemPedidoEdicao, DSP_ItemPedidoEdicao, CDS_ItemPedidoEdicao, DTS_ItemPedidoEdicao);
    // The same unit masks as on the scratch query, set again at each opening.
    Q_ItemPedidoEdicao->afterOpen.attach([](dataset::DataSet &q) { setMasks(q, {unitCounts}); });
    // Attached to the cache, where rows are inserted. It fills the key and the selling defaults;
    // the order's number and the product are not set by this handler.
    CDS_ItemPedidoEdicao->afterInsert.attach([](dataset::DataSet &items) {
        // The number is taken at insertion, not at saving, because the field is both required and
        // the key of the update: the new row can be told apart from the others while it is still
        // being filled in.
        items.fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"))
            .setValue(F_Proximo_Sequencial(QStringLiteral("ZELTA_VEN.SQ_ITEM_PEDIDO")));
        // Called explicitly because this handler takes the place that itemDefaults has directly on
        // the scratch cache; without the call a new item would have no unit type or discount type.
        itemDefaults(items);
    });

    // A bare query with no cache or update. Its parameter is p_sequencial_pedido, not the
    // SEQUENCIAL_PEDIDO of the edit list, so a caller has to use that name.
    Q_ItemPedido = query({QStringLiteral("Q_ItemPedido"), ItemPedido, {{QStringLiteral("p_sequencial_pedido")}}});
}

// Each item of the order becomes one scratch row again, valued as the order's lists value it.
void TDMTelemarketing::restageOrderItems()
{
    // Scratch rows serve an order being entered, so in any other Query_State the method leaves
    // them untouched. The header must be open as well, since the order's number is read from it
    // next.
    if (Query_State != u"Insert" || !CDS_Pedido->active())
        return;
    // This local hides the pedido() function above for the rest of the method.
    const double pedido = CDS_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).asFloat();
    // Without a positive number there is no stored order to copy items from.
    if (pedido <= 0)
        return;
    // The value uses the same itemValue fragment, rounded per item to two decimals, as the
    // header's valor_total, so the staged rows add up to the same total. Keep the aliases i and
    // pr, under which pedido() uses the fragment too. ON CONFLICT DO NOTHING skips an item whose
    // row would break a unique key of the scratch table: the row already there stays as it is and
    // the other items are still copied. The last purchase columns are not in the insert list, so
    // they take the table's defaults.
    connection_.execute(sql::expand(QStringLiteral(R"(
INSERT INTO zelta_crm.temp_item_pedido (sequencial_produto, quantidade, valor_unitario, valor_total, tipo_unidade_medida,
                                        modo_embarque, id_campanha_fifo, observacao, sequencial_item_pedido,
                                        sequencial_produto_faturamento, acrescimo_desconto, tipo_acrescimo_desconto,
                                        peso_minimo_negociado, valor_unitario_minimo)
SELECT i.sequencial_produto, i.quantidade, i.valor_unitario, round({VALOR}, 2), i.tipo_unidade_medida,
       i.modo_embarque, i.id_campanha_fifo, i.observacao, i.sequencial_item_pedido,
       i.sequencial_produto_faturamento, i.acrescimo_desconto, i.tipo_acrescimo_desconto,
       i.peso_minimo_negociado, i.valor_unitario_minimo
  FROM zelta_ven.item_pedido i
  JOIN zelta_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto
 WHERE i.sequencial_pedido = :SEQUENCIAL_PEDIDO
ON CONFLICT DO NOTHING)"),
                                    {{QStringLiteral("VALOR"), sql::itemValue}}),
                        {{QStringLiteral("SEQUENCIAL_PEDIDO"), pedido}});
}
