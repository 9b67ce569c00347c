/*
 * Maintains the store slots of an order's distribution rows, with the work done by set-based SQL
 * rather than row by row. Templates are filled by eachSlot, which repeats a fragment per slot, and
 * by ofTheOrder, which limits a statement to the order's items and therefore needs the parameter
 * from orderKey. Slot changes write the same column in all rows of the order, which keeps a slot
 * order-wide. Rows must exist before a store can be placed; linhasCompletas checks data already
 * loaded, so a caller can tell whether completaLinhas is needed.
 */
#include "orders/ChainDistribution.h"

#include "data/SharedStatements.h"
#include "data/SqlFragments.h"
#include "dataset/DataSet.h"
#include "dataset/Error.h"
#include "host/U_Global_Library.h"

#include <QStringList>
#include <array>

namespace orders::distribuicao {

namespace {

db::Connection &connection() { return Global_Library->DBXConnection; }

db::Params orderKey(double pedido) { return {{QStringLiteral("SEQUENCIAL_PEDIDO"), pedido}}; }

// The distribution rows of the order's items.
const QString ofTheOrder = QStringLiteral(
    "SEQUENCIAL_ITEM_PEDIDO IN (SELECT SEQUENCIAL_ITEM_PEDIDO FROM ZELTA_VEN.ITEM_PEDIDO WHERE SEQUENCIAL_PEDIDO = "
    ":SEQUENCIAL_PEDIDO)");

// A column name cannot be a bound parameter, so the number goes into the statement text; the range
// check ensures that only an existing slot column can be named.
QString slotColumn(int coluna)
{
    if (coluna < 1 || coluna > maxLojas)
        throw dataset::Error(QStringLiteral("Coluna de distribuição inválida: %1.").arg(coluna));
    return QStringLiteral("CODIGO_CLIENTE_%1").arg(coluna);
}

} // namespace

// NOT EXISTS makes the call repeatable: with three items, one of which already has a row, it
// inserts two, and a second call inserts none.
void criaLinhas(double pedido)
{
    connection().execute(QStringLiteral(R"(
INSERT INTO ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO)
SELECT nextval('zelta_ven.sq_pedido_distribuicao_rede'), IP.SEQUENCIAL_ITEM_PEDIDO
  FROM ZELTA_VEN.ITEM_PEDIDO IP
 WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
   AND NOT EXISTS (SELECT 1 FROM ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE PDR
                    WHERE PDR.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO))"),
                         orderKey(pedido));
}

// The lojas step pivots (coluna, codigo_cliente) pairs into a single row with one column per slot,
// null where a slot has no store. Parts of one PostgreSQL statement share a snapshot, so the
// UPDATE cannot see rows that novas inserts. The coalesce keeps a row's own value when lojas has
// none, and IS DISTINCT FROM treats two nulls as equal, so matching rows are not rewritten.
void completaLinhas(double pedido)
{
    // The slot list is read before the new rows exist, which hold no store of their own: they are
    // written with the order's stores at once, and the other rows get them where they differ.
    static const QString sql = data::sql::expand(
        QStringLiteral(R"(
WITH lojas AS (
  SELECT {LOJAS}
    FROM ({COLUNAS}) s),
novas AS (
  INSERT INTO ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO, {CLIENTES})
  SELECT nextval('zelta_ven.sq_pedido_distribuicao_rede'), IP.SEQUENCIAL_ITEM_PEDIDO, {DAS_LOJAS}
    FROM ZELTA_VEN.ITEM_PEDIDO IP CROSS JOIN lojas
   WHERE IP.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO
     AND NOT EXISTS (SELECT 1 FROM ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE PDR
                      WHERE PDR.SEQUENCIAL_ITEM_PEDIDO = IP.SEQUENCIAL_ITEM_PEDIDO))
UPDATE ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE D
   SET {ATRIBUICOES}
  FROM lojas
 WHERE D.{DO_PEDIDO}
   AND ({DIFERENCAS}))"),
        {{QStringLiteral("LOJAS"),
          data::sql::eachSlot(QStringLiteral("max(s.codigo_cliente) FILTER (WHERE s.coluna = %1) AS loja_%1"))},
         {QStringLiteral("COLUNAS"), data::statements::localizaColuna().sql},
         {QStringLiteral("CLIENTES"), data::sql::eachSlot(QStringLiteral("CODIGO_CLIENTE_%1"))},
         {QStringLiteral("DAS_LOJAS"), data::sql::eachSlot(QStringLiteral("lojas.loja_%1"))},
         {QStringLiteral("ATRIBUICOES"),
          data::sql::eachSlot(QStringLiteral("CODIGO_CLIENTE_%1 = coalesce(lojas.loja_%1, D.CODIGO_CLIENTE_%1)"))},
         {QStringLiteral("DO_PEDIDO"), ofTheOrder},
         {QStringLiteral("DIFERENCAS"),
          data::sql::eachSlot(QStringLiteral(
                                  "D.CODIGO_CLIENTE_%1 IS DISTINCT FROM coalesce(lojas.loja_%1, D.CODIGO_CLIENTE_%1)"),
                              QStringLiteral(" OR "))}});
    // PostgreSQL runs the insert in novas to completion even though the UPDATE never refers to it.
    connection().execute(sql, orderKey(pedido));
}

// Comparing each row with row 0 is enough, since rows that all equal the first equal one another.
// Stores 7, 7 and null in one slot fail at the third row.
bool linhasCompletas(const dataset::DataSet &linhas)
{
    if (linhas.isEmpty())
        return true;
    // Field positions are looked up once, so the loop over rows and slots does no search by name.
    const int id = linhas.fieldByName(QStringLiteral("ID_PEDIDO_DISTRIBUICAO_REDE")).index();
    std::array<int, maxLojas> lojas{};
    for (int n = 0; n < maxLojas; ++n)
        lojas[std::size_t(n)] = linhas.fieldByName(QStringLiteral("CODIGO_CLIENTE_%1").arg(n + 1)).index();
    // Two nulls match, a null and a store do not, and stores compare as numbers whatever variant
    // type carries them.
    const auto mesmaLoja = [](const QVariant &a, const QVariant &b) {
        return a.isNull() ? b.isNull() : !b.isNull() && a.toDouble() == b.toDouble();
    };
    for (int row = 0; row < linhas.recordCount(); ++row) {
        // A null id means the item was read without a distribution row.
        if (linhas.value(row, id).isNull())
            return false;
        for (const int loja : lojas)
            if (!mesmaLoja(linhas.value(row, loja), linhas.value(0, loja)))
                return false;
    }
    return true;
}

void gravaColuna(double pedido, int coluna, const QVariant &cliente)
{
    db::Params params = orderKey(pedido);
    // A null variant of whatever type is replaced by the same db::nullFloat() value before it is
    // bound.
    params.set(QStringLiteral("CODIGO_CLIENTE"), cliente.isNull() ? db::nullFloat() : cliente);
    connection().execute(QStringLiteral(
                             "UPDATE ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE SET %1 = :CODIGO_CLIENTE::numeric WHERE %2")
                             .arg(slotColumn(coluna), ofTheOrder),
                         params);
}

namespace {

// The first slot that no distribution row of the order holds; 0 when all 50 are taken.
int primeiraColunaLivre(double pedido)
{
    // PostgreSQL arrays count from 1, so n.coluna picks the matching slot as long as eachSlot
    // lists them in ascending order. With slots 1, 2 and 4 held the result is 3. An order without
    // distribution rows gives 1. The prefix D. works because ofTheOrder begins with a column name.
    static const QString sql = data::sql::expand(QStringLiteral(R"(
SELECT coalesce(min(n.coluna), 0)
  FROM generate_series(1, {SLOTS}) AS n(coluna)
 WHERE NOT EXISTS (SELECT 1
                     FROM ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE D
                    WHERE D.{DO_PEDIDO}
                      AND (ARRAY[{CLIENTES}])[n.coluna] IS NOT NULL))"),
                                                 {{QStringLiteral("SLOTS"), QString::number(maxLojas)},
                                                  {QStringLiteral("DO_PEDIDO"), ofTheOrder},
                                                  {QStringLiteral("CLIENTES"),
                                                   data::sql::eachSlot(QStringLiteral("D.CODIGO_CLIENTE_%1"))}});
    return connection().scalar(sql, orderKey(pedido)).toInt();
}

} // namespace

// The order needs its distribution rows beforehand, since the UPDATE creates none. Whether the
// store already holds a slot is not tested here; that rule rests with the caller.
void adicionaLoja(double pedido, double cliente)
{
    const int coluna = primeiraColunaLivre(pedido);
    // This test comes before slotColumn, which would reject 0 with a message about an invalid
    // column.
    if (coluna == 0)
        throw dataset::Error(QStringLiteral(
            "ATENÇÃO! É permitido selecionar apenas 50 Lojas para a distribuição. Por favor verifique."));
    // A freed slot still holds the quantities of the store that left it: the new store starts
    // with none.
    db::Params params = orderKey(pedido);
    params.set(QStringLiteral("CODIGO_CLIENTE"), cliente);
    connection().execute(QStringLiteral("UPDATE ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE SET %1 = :CODIGO_CLIENTE::numeric, "
                                        "QUANTIDADE_%2 = NULL WHERE %3")
                             .arg(slotColumn(coluna), QString::number(coluna), ofTheOrder),
                         params);
}

// The chosen stores live only in these rows, so they go too; criaLinhas must run again before
// adicionaLoja can place one.
void excluiDistribuicao(double pedido)
{
    connection().execute(QStringLiteral("DELETE FROM ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE WHERE %1").arg(ofTheOrder),
                         orderKey(pedido));
}

// An aggregate without GROUP BY yields one row even from empty input, so the first item of an
// undistributed order is still inserted, with null slots. HAVING then drops that row if the item
// already has one. Copying the row with the lowest id is enough because a slot holds the same
// store throughout the order: stores 7 and 9 in slots 1 and 2 reach the new item in those slots.
void incluiItem(double pedido, double sequencialItemPedido)
{
    db::Params params = orderKey(pedido);
    params.set(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), sequencialItemPedido);
    // The aggregate over one row, or over none, gives the row's stores, or nulls.
    static const QString sql =
        data::sql::expand(QStringLiteral(R"(
INSERT INTO ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE (ID_PEDIDO_DISTRIBUICAO_REDE, SEQUENCIAL_ITEM_PEDIDO, {COLUNAS})
SELECT nextval('zelta_ven.sq_pedido_distribuicao_rede'), :SEQUENCIAL_ITEM_PEDIDO::numeric, {MAXIMOS}
  FROM (SELECT {COLUNAS}
          FROM ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE
         WHERE {DO_PEDIDO}
         ORDER BY ID_PEDIDO_DISTRIBUICAO_REDE
         LIMIT 1) R
HAVING NOT EXISTS (SELECT 1 FROM ZELTA_VEN.PEDIDO_DISTRIBUICAO_REDE
                    WHERE SEQUENCIAL_ITEM_PEDIDO = :SEQUENCIAL_ITEM_PEDIDO::numeric))"),
                          {{QStringLiteral("COLUNAS"), data::sql::eachSlot(QStringLiteral("CODIGO_CLIENTE_%1"))},
                           {QStringLiteral("MAXIMOS"), data::sql::eachSlot(QStringLiteral("max(R.CODIGO_CLIENTE_%1)"))},
                           {QStringLiteral("DO_PEDIDO"), ofTheOrder}});
    connection().execute(sql, params);
}

} // namespace orders::distribuicao
