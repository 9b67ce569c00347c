/*
 * Builds the PostgreSQL tables and dataset chains that the dataset tests share.
 * createScratchTables makes the schema once per process, and resetItems calls it before rewriting
 * the item rows, so a test that edits items needs just the latter. Chain wires query, provider,
 * cache and data source over one statement, and ItemChain adds what writing needs: parameter,
 * target table, key and read-only fields. Neither opens the dataset; the test does that.
 */
#include "ScratchTables.h"

#include "dataset/UpdateFlags.h"
#include "support/TestDatabase.h"

namespace dstest {

// Ordering by id lets tests address rows by position: row 0 is id 1 and row 5 is id 6.
const char *const FilaSql = "SELECT id, tipo, nome, data_agenda, data_filtro, valor, qtd, obs FROM teste_dataset.fila ORDER BY id";

// The LEFT JOIN keeps an item whose product is missing, and `total` is NULL when either factor is.
const char *const ItemSql =
    "SELECT i.id, i.grupo, i.id_produto, i.descricao, i.quantidade, i.valor, i.observacao, i.alterado_por, "
    "       i.situacao, p.nome AS nome_produto, i.quantidade * i.valor AS total"
    "  FROM teste_dataset.item i LEFT JOIN teste_dataset.produto p ON p.id = i.id_produto"
    " WHERE i.grupo = :GRUPO ORDER BY i.id";

void createScratchTables()
{
    static bool done = false;
    if (done)
        return;
    // GRANT ON ALL TABLES covers the tables that exist when it runs, so the grants come last.
    tmtest::admin().execute(QStringLiteral(
        "DROP SCHEMA IF EXISTS teste_dataset CASCADE; CREATE SCHEMA teste_dataset;"
        "CREATE TABLE teste_dataset.fila (id numeric PRIMARY KEY, tipo varchar(1), nome varchar(40),"
        "  data_agenda timestamp(0), data_filtro timestamp(0), valor numeric(15,2), qtd integer, obs varchar(40));"
        "INSERT INTO teste_dataset.fila VALUES"
        " (1, 'A', 'ALFA LTDA', '2026-12-15 09:30', '2026-12-15', 1500.50, 3, 'x'),"
        " (2, 'B', 'Beta Comércio', '2026-12-15 00:00', '2026-12-15', 20.00, 0, NULL),"
        " (3, 'C', 'GAMA', '2026-12-16 10:00', '2026-12-16', -5.25, 12, 'O''Brien'),"
        " (4, 'A', 'delta', NULL, '2026-12-14', NULL, NULL, ''),"
        " (5, 'M', 'ALFA & CIA', '2026-12-17 00:00', '2026-12-17', 1234567.89, 7, NULL),"
        " (6, 'L', 'EPSILON', '2026-12-15 14:00', '2026-12-15', 0, 5, 'y');"
        "CREATE TABLE teste_dataset.produto (id numeric PRIMARY KEY, nome varchar(30));"
        "INSERT INTO teste_dataset.produto VALUES (100, 'Produto Cem'), (101, 'Produto Cento e Um');"
        "CREATE TABLE teste_dataset.item (id numeric PRIMARY KEY, grupo numeric NOT NULL, id_produto numeric,"
        "  descricao varchar(30) NOT NULL, quantidade numeric(11,3), valor numeric(15,2) CHECK (valor >= 0),"
        "  observacao varchar(40), alterado_por varchar(20), situacao varchar(1) NOT NULL DEFAULT 'A');"
        "GRANT USAGE ON SCHEMA teste_dataset TO zelta_user;"
        "GRANT ALL ON ALL TABLES IN SCHEMA teste_dataset TO zelta_user;"));
    // Set after the script, so a call that throws leaves it false and the next call starts over
    // with the DROP.
    done = true;
}

void resetItems()
{
    createScratchTables();
    // Deleting rows rather than recreating the table keeps its grants. Item 4 belongs to group 20,
    // so a chain on group 10 must not show it.
    tmtest::admin().execute(QStringLiteral(
        "DELETE FROM teste_dataset.item;"
        "INSERT INTO teste_dataset.item (id, grupo, id_produto, descricao, quantidade, valor, observacao, alterado_por)"
        " VALUES (1, 10, 100, 'Arroz', 2, 10.00, 'o1', 'sistema'), (2, 10, 101, 'Feijão', 1, 5.50, NULL, 'sistema'),"
        "        (3, 10, 100, 'Café', 3, 20.00, 'o3', 'sistema'), (4, 20, 101, 'Sal', 1, 1.00, NULL, 'sistema');"));
}

// Members are built in the order the struct declares them, so each link exists before the next one
// refers to it, and they are destroyed in reverse.
Chain::Chain(db::Connection &connection, const QString &sql)
    : query(connection, QStringLiteral("Q_Teste")), provider(query, QStringLiteral("DSP_Teste")),
      cds(provider, QStringLiteral("CDS_Teste")), source(cds, QStringLiteral("DTS_Teste"))
{
    query.setSql(sql);
}

ItemChain::ItemChain(db::Connection &connection, double group) : Chain(connection, QString::fromLatin1(ItemSql))
{
    query.paramByName(QStringLiteral("GRUPO")).setAsFloat(group);
    provider.getTableName = [](dataset::Provider &) { return QStringLiteral("TESTE_DATASET.ITEM"); };
    // The flags are set after opening because they are put on the dataset's fields; a test that
    // clears this handler before reopening gets a chain without a key.
    cds.afterOpen.attach([](dataset::DataSet &ds) {
        dataset::SetFlagKey(ds, {QStringLiteral("ID")});
        dataset::SetFlagField(ds, {QStringLiteral("ALTERADO_POR"), QStringLiteral("NOME_PRODUTO"), QStringLiteral("TOTAL")}, {});
    });
    cds.setAutoApply(true);
}

std::vector<int> ids(const dataset::DataSet &dataSet)
{
    // Reads by row number through value(), which leaves the current row where it is.
    std::vector<int> result;
    result.reserve(dataSet.recordCount());
    const int id = dataSet.fieldByName(QStringLiteral("ID")).index();
    for (int row = 0; row < dataSet.recordCount(); ++row)
        result.push_back(dataSet.value(row, id).toInt());
    return result;
}

} // namespace dstest
