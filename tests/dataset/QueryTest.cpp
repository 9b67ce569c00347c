/*
 * Checks how a query takes its text and parameters, and how the dataset opened from it rereads
 * rows, reports errors and presents fields. A test sets text and parameters on the query, opens
 * the client dataset and reads rows from that; two tests open the query directly. Parameter values
 * belong to the query and outlive a close, so changing one and opening again is enough to requery.
 * The rows are prepared once for the suite, so a test that writes must restore them.
 */
#include "ScratchTables.h"

#include "dataset/Error.h"
#include "db/Error.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

using dstest::ids;

namespace {

class QueryTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { dstest::resetItems(); }
    void SetUp() override { tmtest::openAsModule(connection); }

    db::Connection connection;
};

// A null valor counts as 0 here, while a null qtd fails its comparison whatever :QTD is, because
// SQL does not treat a comparison with null as true.
const QString ByTypeAndDay = QStringLiteral(
    "SELECT id, nome FROM teste_dataset.fila WHERE tipo = :TIPO AND data_filtro >= :DIA AND qtd >= :QTD"
    " AND coalesce(valor, 0) >= :VALOR ORDER BY id");

TEST_F(QueryTest, OpensWithTypedParametersAndKeepsThemBetweenOpenings)
{
    dstest::Chain chain(connection, ByTypeAndDay);
    // Parameter names are matched without regard to case: "tipo" sets :TIPO.
    chain.query.paramByName(QStringLiteral("tipo")).setAsString(QStringLiteral("A"));
    chain.query.paramByName(QStringLiteral("DIA")).setAsDateTime(QDateTime(QDate(2026, 12, 14), QTime(0, 0)));
    chain.query.paramByName(QStringLiteral("QTD")).setAsInteger(0);
    chain.query.paramByName(QStringLiteral("VALOR")).setAsFloat(1000.5);
    chain.cds.open();
    EXPECT_EQ(ids(chain.cds), std::vector<int>{1});

    // Refresh as the screens do: close, change one parameter, open again; the others stay.
    chain.cds.close();
    chain.query.paramByName(QStringLiteral("VALOR")).setAsFloat(0);
    chain.cds.open();
    EXPECT_EQ(ids(chain.cds), std::vector<int>{1}); // id 4 has no qtd
    chain.cds.close();
    // DIA and QTD still hold the values set before the first opening.
    chain.query.paramByName(QStringLiteral("TIPO")).setAsString(QStringLiteral("B"));
    chain.cds.open();
    EXPECT_EQ(ids(chain.cds), std::vector<int>{2});
}

TEST_F(QueryTest, RefreshRereadsKeepingThePosition)
{
    dstest::ItemChain chain(connection);
    chain.cds.open();
    chain.cds.moveTo(2);
    // Written behind the dataset's back, so only a real reread can show the new text.
    tmtest::admin().execute(QStringLiteral("UPDATE teste_dataset.item SET descricao = 'Café torrado' WHERE id = 3"));
    chain.cds.refresh();
    EXPECT_EQ(chain.cds.recNo(), 3);
    EXPECT_EQ(chain.cds.fieldByName(QStringLiteral("descricao")).asString(), QStringLiteral("Café torrado"));
    // Puts back the changed description for the tests that follow. A failed EXPECT does not end
    // the test, so this line is still reached.
    dstest::resetItems();
}

TEST_F(QueryTest, ReplacedTextKeepsTheValuesOfParametersThatRemain)
{
    dataset::Query query(connection, QStringLiteral("Q_Direto"));
    query.setSql(QStringLiteral("SELECT id FROM teste_dataset.fila WHERE tipo = :TIPO ORDER BY id"));
    query.paramByName(QStringLiteral("TIPO")).setAsString(QStringLiteral("A"));
    // TIPO occurs in both texts and keeps "A"; only MINIMO is new and needs a value. Of the A rows
    // 1 and 4, id > 1 leaves 4.
    query.setSql(QStringLiteral("SELECT id FROM teste_dataset.fila WHERE tipo = :TIPO AND id > :MINIMO ORDER BY id"));
    query.paramByName(QStringLiteral("MINIMO")).setAsFloat(1);
    query.open();
    EXPECT_EQ(ids(query), std::vector<int>{4});
}

TEST_F(QueryTest, DirectQueryIsWalkedToEof)
{
    dataset::Query query(connection, QStringLiteral("Q_Direto"));
    query.setSql(QString::fromLatin1(dstest::FilaSql));
    query.open();
    std::vector<QString> names;
    for (query.first(); !query.eof(); query.next())
        names.push_back(query.fieldByName(QStringLiteral("NOME")).asString());
    EXPECT_EQ(names.size(), 6u);
    EXPECT_EQ(names.front(), QStringLiteral("ALFA LTDA"));
    // Running into eof leaves the cursor on the last row, not past it. One step back therefore
    // lands on row 5 and clears eof.
    EXPECT_EQ(query.recNo(), 6);
    query.prior();
    EXPECT_FALSE(query.eof());
    EXPECT_EQ(query.recNo(), 5);
}

TEST_F(QueryTest, BadInputIsAClearErrorAndLeavesTheDatasetUsable)
{
    dstest::Chain chain(connection, ByTypeAndDay);
    // A parameter nobody set.
    chain.query.paramByName(QStringLiteral("TIPO")).setAsString(QStringLiteral("A"));
    try {
        chain.cds.open();
        // FAIL returns from the test instead of throwing, so the catch below sees only errors
        // raised by open().
        FAIL() << "opened without all parameters";
    } catch (const dataset::Error &e) {
        // DIA, QTD and VALOR are all unset; the message names the one that comes first in the
        // text.
        EXPECT_TRUE(e.message().contains(QStringLiteral("Q_Teste: parâmetro 'DIA' sem valor"))) << e.what();
    }
    EXPECT_FALSE(chain.cds.active());
    EXPECT_THROW(chain.query.paramByName(QStringLiteral("NAO_EXISTE")), dataset::Error);

    // A statement the server refuses.
    chain.query.setSql(QStringLiteral("SELECT nada FROM teste_dataset.fila"));
    try {
        chain.cds.open();
        FAIL() << "opened a wrong statement";
    } catch (const db::Error &e) {
        // The server's own wording comes through with no prefix, so this comparison also needs its
        // messages to be in English.
        EXPECT_EQ(e.message(), QStringLiteral("column \"nada\" does not exist"));
    }
    EXPECT_FALSE(chain.cds.active());
    // A refused opening must not leave fields behind from the statement that failed.
    EXPECT_EQ(chain.cds.fieldCount(), 0);

    // The same objects work once the text is right.
    chain.query.setSql(QString::fromLatin1(dstest::FilaSql));
    // This text takes no parameters, so the values never set above no longer matter.
    chain.cds.open();
    EXPECT_EQ(chain.cds.recordCount(), 6);
    try {
        chain.cds.fieldByName(QStringLiteral("NAO_EXISTE"));
        FAIL() << "found an unknown field";
    } catch (const dataset::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("CDS_Teste: campo 'NAO_EXISTE' não encontrado."));
    }
}

TEST_F(QueryTest, FieldsCarryTypeSizeAndReadAsTheScreensAsk)
{
    dstest::Chain chain(connection, QString::fromLatin1(dstest::FilaSql));
    chain.cds.open();
    const dataset::Field &nome = chain.cds.fieldByName(QStringLiteral("nome"));
    EXPECT_EQ(nome.dataType(), db::FieldType::Text);
    EXPECT_EQ(nome.size(), 40);
    EXPECT_EQ(chain.cds.fieldByName(QStringLiteral("Valor")).dataType(), db::FieldType::Float);
    EXPECT_EQ(chain.cds.fieldByName(QStringLiteral("DATA_AGENDA")).dataType(), db::FieldType::DateTime);

    ASSERT_TRUE(chain.cds.locate(QStringLiteral("ID"), 1));
    EXPECT_DOUBLE_EQ(chain.cds.fieldByName(QStringLiteral("VALOR")).asFloat(), 1500.5);
    // Read as text, the number has a decimal comma but no thousands separator, and no padding
    // zeros.
    EXPECT_EQ(chain.cds.fieldByName(QStringLiteral("VALOR")).asString(), QStringLiteral("1500,5"));
    EXPECT_EQ(chain.cds.fieldByName(QStringLiteral("QTD")).asInteger(), 3);
    EXPECT_EQ(chain.cds.fieldByName(QStringLiteral("DATA_AGENDA")).asString(), QStringLiteral("15/12/2026 09:30:00"));
    // A plain date reads without a time, whereas DATA_AGENDA above shows its time down to the
    // seconds.
    EXPECT_EQ(chain.cds.fieldByName(QStringLiteral("DATA_FILTRO")).asString(), QStringLiteral("15/12/2026"));

    ASSERT_TRUE(chain.cds.locate(QStringLiteral("ID"), 4));
    EXPECT_TRUE(chain.cds.fieldByName(QStringLiteral("VALOR")).isNull());
    // A null reads as 0, as empty text or as an invalid date, depending on the accessor. Only
    // isNull() tells it from a real zero.
    EXPECT_EQ(chain.cds.fieldByName(QStringLiteral("VALOR")).asFloat(), 0);
    EXPECT_EQ(chain.cds.fieldByName(QStringLiteral("VALOR")).asString(), QString());
    EXPECT_FALSE(chain.cds.fieldByName(QStringLiteral("DATA_AGENDA")).asDateTime().isValid());
}

} // namespace
