// The distribution of an order's items over the stores of a chain: 50 store slots per item.

#include "data/SharedStatements.h"
#include "data/SqlFragments.h"
#include "data/U_DMTelemarketing.h"

#include <QStringList>

using namespace data;

namespace {

using sql::eachSlot;
using sql::storeSlots;

// Only the first 15 slots get a corporate name, while the trade name is fetched for all of them.
// The constant feeds both the select list and the never-written columns, which must cover the same
// slots.
constexpr int slotsWithCorporateName = 15;
const QString columnSeparator = QStringLiteral(",\n       ");

// The store's `column` for slots 1 to `count`, named `name`_n.
QString storeNames(const QString &column, const QString &name, int count)
{
    // The three arguments are replaced in one pass, so the "%1" put in for %2 survives as the
    // placeholder that eachSlot fills with the slot number. Chained single arg() calls would
    // overwrite it. For column nome_fantazia, name nome_fantasia and slot 3 the result reads
    // c.nome_fantazia where the customer is d.codigo_cliente_3, AS nome_fantasia_3.
    return eachSlot(QStringLiteral(
                        "(SELECT c.%1 FROM zelta_fin.cliente c WHERE c.codigo_cliente = d.codigo_cliente_%2) AS %3_%2")
                        .arg(column, QStringLiteral("%1"), name),
                    columnSeparator, count);
}

// One row per item of the order, with its distribution row when it has one.
QString itemDistribuicaoRede()
{
    // The left join keeps items not yet distributed: their key, stores and slot quantities are
    // null, but the total is 0. Each quantity in the total has its own coalesce, since one empty
    // slot would make the whole sum null; 5, null and 3 give 8.
    return sql::expand(QStringLiteral(R"(
SELECT d.id_pedido_distribuicao_rede, i.sequencial_item_pedido,
       {CLIENTES},
       {RAZOES},
       {FANTASIAS},
       {QUANTIDADES},
       {TOTAL} AS total_distribuido,
       pr.codigo_produto, pr.descricao,
       {PESO} AS peso_item,
       {QUANTIDADE} AS quantidade_item,
       i.quantidade,
       CASE i.tipo_unidade_medida WHEN 'U' THEN 'UN' ELSE 'KG' END AS tipo_unidade_medida
  FROM zelta_ven.item_pedido i
  JOIN zelta_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto
  LEFT JOIN zelta_ven.pedido_distribuicao_rede d ON d.sequencial_item_pedido = i.sequencial_item_pedido
 WHERE i.sequencial_pedido = :SEQUENCIAL_PEDIDO
 ORDER BY i.sequencial_item_pedido)"),
                       {{QStringLiteral("CLIENTES"), eachSlot(QStringLiteral("d.codigo_cliente_%1"), columnSeparator)},
                        {QStringLiteral("RAZOES"), storeNames(QStringLiteral("razao_social"),
                                                              QStringLiteral("razao_social"), slotsWithCorporateName)},
                        {QStringLiteral("FANTASIAS"),
                         storeNames(QStringLiteral("nome_fantazia"), QStringLiteral("nome_fantasia"), storeSlots)},
                        {QStringLiteral("QUANTIDADES"), eachSlot(QStringLiteral("d.quantidade_%1"), columnSeparator)},
                        {QStringLiteral("TOTAL"),
                         eachSlot(QStringLiteral("coalesce(d.quantidade_%1, 0)"), QStringLiteral(" + "))},
                        {QStringLiteral("PESO"), sql::itemWeight},
                        {QStringLiteral("QUANTIDADE"), sql::itemCount}});
}

// Which store occupies which slot: for each slot filled in some distribution row of the order's
// items, the store of the first such row. One pass over the rows: per slot, the least
// (row key, store) pair among the rows that fill it.
QString localizaColuna()
{
    // Arrays compare element by element, so the row key decides and the store is merely carried
    // along. If slot 1 holds store 120 in row 7 and store 80 in row 9, the least pair is [7, 120]
    // and [2] takes 120. If slot 2 is filled only in row 9, FILTER leaves that row alone. Unfilled
    // slots stay in the array as nulls until unnest has numbered the positions; dropping them
    // earlier would shift the slot numbers. An order without distribution rows gives an array of
    // nulls and so an empty result.
    return sql::expand(QStringLiteral(R"(
SELECT s.codigo_cliente, s.coluna::integer AS coluna
  FROM (SELECT ARRAY[{PRIMEIRAS}] AS lojas
          FROM zelta_ven.item_pedido i
          JOIN zelta_ven.pedido_distribuicao_rede d ON d.sequencial_item_pedido = i.sequencial_item_pedido
         WHERE i.sequencial_pedido = :SEQUENCIAL_PEDIDO) ordem
  CROSS JOIN LATERAL unnest(ordem.lojas) WITH ORDINALITY AS s(codigo_cliente, coluna)
 WHERE s.codigo_cliente IS NOT NULL
 ORDER BY s.coluna)"),
                       {{QStringLiteral("PRIMEIRAS"),
                         eachSlot(QStringLiteral("(min(ARRAY[d.id_pedido_distribuicao_rede, d.codigo_cliente_%1])"
                                                 " FILTER (WHERE d.codigo_cliente_%1 IS NOT NULL))[2]"),
                                  columnSeparator)}});
}

// Numbering starts at 1 to match the aliases in the statement: RAZAO_SOCIAL_ with 15 gives
// RAZAO_SOCIAL_1 to RAZAO_SOCIAL_15.
QStringList slotColumns(const QString &prefix, int count)
{
    QStringList names;
    for (int n = 1; n <= count; ++n)
        names << prefix + QString::number(n);
    return names;
}

} // namespace

// Sets up the editable grid of items by store slot and the query that tells which store owns which
// slot. Both take the order as SEQUENCIAL_PEDIDO and must be given the same one for their slots to
// agree.
void TDMTelemarketing::createDistributionDataSets()
{
    // These columns are computed or come from the item, product and customer tables, so they do
    // not exist in the target table under that meaning. What remains to be written is the key, the
    // item and the numbered store and quantity columns. QUANTIDADE is the ordered quantity, not a
    // slot's QUANTIDADE_n. A new joined or computed column in the statement must be added here
    // too.
    const QStringList neverWritten = slotColumns(QStringLiteral("RAZAO_SOCIAL_"), slotsWithCorporateName)
                                     + slotColumns(QStringLiteral("NOME_FANTASIA_"), storeSlots)
                                     + QStringList{QStringLiteral("TOTAL_DISTRIBUIDO"), QStringLiteral("CODIGO_PRODUTO"),
                                                   QStringLiteral("DESCRICAO"), QStringLiteral("PESO_ITEM"),
                                                   QStringLiteral("QUANTIDADE_ITEM"), QStringLiteral("QUANTIDADE"),
                                                   QStringLiteral("TIPO_UNIDADE_MEDIDA")};
    // The statement joins several tables, so the update part names the single one that is written
    // and the key that locates its row.
    chain({.statement = statements::itemDistribuicaoRede(),
           .provider = QStringLiteral("DSP_ItemDistribuicaoRede"),
           .cache = QStringLiteral("CDS_ItemDistribuicaoRede"),
           .source = QStringLiteral("DTS_ItemDistribuicaoRede"),
           .masks = {{{QStringLiteral("TOTAL_DISTRIBUIDO"), QStringLiteral("PESO_ITEM")},
                      QStringLiteral("###,###0.000")},
                     {{QStringLiteral("QUANTIDADE_ITEM")}, QStringLiteral("###,###0")}},
           .update = UpdateDefinition{QStringLiteral("ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE"),
                                      QStringLiteral("ID_PEDIDO_DISTRIBUICAO_REDE"), neverWritten}},
          Q_ItemDistribuicaoRede, DSP_ItemDistribuicaoRede, CDS_ItemDistribuicaoRede, DTS_ItemDistribuicaoRede);

    Q_LocalizaColuna = query(statements::localizaColuna());
}

// The leading :: picks the SQL builder at the top of the file; without it the name would refer to
// this function itself.
StatementDefinition data::statements::itemDistribuicaoRede()
{
    // Being static, the long slot text is put together once, on the first call, and callers
    // receive copies.
    static const StatementDefinition statement{QStringLiteral("Q_ItemDistribuicaoRede"),
                                               ::itemDistribuicaoRede(),
                                               {{QStringLiteral("SEQUENCIAL_PEDIDO")}}};
    return statement;
}

StatementDefinition data::statements::localizaColuna()
{
    // Built once like the statement above, with the order as its only parameter.
    static const StatementDefinition statement{QStringLiteral("Q_LocalizaColuna"),
                                               ::localizaColuna(),
                                               {{QStringLiteral("SEQUENCIAL_PEDIDO")}}};
    return statement;
}
