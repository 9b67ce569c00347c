/*
 * Checks the database connection against a live PostgreSQL server: result types, parameter
 * binding, error texts, transactions and a failed login. A one-row table with a column per type is
 * built once for the suite through the admin connection, and each fixture test then opens its own
 * connection to it. Because that row is shared, a test that commits a change has to undo it.
 * Failures are expected as db::Error exceptions carrying the server's message.
 */
#include "support/TestDatabase.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace {

class ConnectionTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Dropping the schema first lets the suite run again on a server that still has it, and
        // the grants follow the CREATE TABLE because they cover existing tables.
        tmtest::admin().execute(QStringLiteral(
            "DROP SCHEMA IF EXISTS teste_db CASCADE; CREATE SCHEMA teste_db; "
            "CREATE TABLE teste_db.tipos (id numeric PRIMARY KEY, flag numeric(1), curto numeric(4), medio numeric(8), "
            " longo numeric(12), preco numeric(15,4), livre numeric, inteiro integer, grande bigint, "
            " texto varchar(40), dia date, momento timestamp(0)); "
            "INSERT INTO teste_db.tipos VALUES (1, 1, 1234, 12345678, 123456789012, 10.1234, 0.5, 7, 8, 'ção', "
            " '2026-12-15', '2026-12-15 13:45:10'); "
            "GRANT USAGE ON SCHEMA teste_db TO zelta_user; GRANT ALL ON ALL TABLES IN SCHEMA teste_db TO zelta_user;"));
    }
    void SetUp() override { tmtest::openAsModule(connection, QStringLiteral("ana"), 0); }

    db::Connection connection;
};

TEST_F(ConnectionTest, MapsResultTypesAsTheModuleReadsThem)
{
    db::Cursor cursor = connection.select(QStringLiteral("select * from teste_db.tipos"));
    ASSERT_TRUE(cursor.next());
    // A numeric without decimals maps by its precision: 1 digit to Int8, 4 to Int16, 8 to Int32,
    // while 12 digits become Float. A numeric with decimals or without a declared precision is
    // Float as well, and a plain date is a DateTime.
    const std::pair<const char *, db::FieldType> expected[] = {
        {"id", db::FieldType::Float},       {"flag", db::FieldType::Int8},     {"curto", db::FieldType::Int16},
        {"medio", db::FieldType::Int32},    {"longo", db::FieldType::Float},   {"preco", db::FieldType::Float},
        {"livre", db::FieldType::Float},    {"inteiro", db::FieldType::Int32}, {"grande", db::FieldType::Int64},
        {"texto", db::FieldType::Text},     {"dia", db::FieldType::DateTime},  {"momento", db::FieldType::DateTime}};
    for (const auto &[name, type] : expected) {
        const int i = cursor.columnIndex(QString::fromLatin1(name));
        // Stops before a negative index, the sign of an unknown column, is used to subscript
        // columns().
        ASSERT_GE(i, 0) << name;
        EXPECT_EQ(cursor.columns()[i].type, type) << name;
    }
    // Column names are found whatever their case, as the two spellings of this one show.
    EXPECT_EQ(cursor.value(QStringLiteral("PRECO")).typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(cursor.value(QStringLiteral("preco")).toDouble(), 10.1234);
    EXPECT_EQ(cursor.value(QStringLiteral("medio")).toInt(), 12345678);
    EXPECT_EQ(cursor.value(QStringLiteral("texto")).toString(), QStringLiteral("ção"));
    // A date carries no time, so it arrives as midnight.
    EXPECT_EQ(cursor.value(QStringLiteral("dia")).toDateTime(), QDateTime(QDate(2026, 12, 15), QTime(0, 0)));
    EXPECT_EQ(cursor.value(QStringLiteral("momento")).toDateTime(), QDateTime(QDate(2026, 12, 15), QTime(13, 45, 10)));
    EXPECT_EQ(cursor.columns()[cursor.columnIndex(QStringLiteral("texto"))].size, 40);
}

TEST_F(ConnectionTest, BindsTypedParametersAndNulls)
{
    const QDateTime moment(QDate(2026, 12, 15), QTime(13, 45, 10));
    // The count is 1 just when all four conditions hold. Lower-case "m" must bind :M, and the "::"
    // of the cast must not be read as the start of a parameter.
    const QVariant found = connection.scalar(
        QStringLiteral("select count(*) from teste_db.tipos where momento = :M and texto = :T and id = :ID "
                       "and (:NADA::numeric is null)"),
        {{QStringLiteral("m"), moment}, {QStringLiteral("T"), QStringLiteral("ção")}, {QStringLiteral("ID"), 1.0},
         {QStringLiteral("NADA"), db::nullFloat()}});
    EXPECT_EQ(found.toLongLong(), 1);
}

TEST_F(ConnectionTest, ATextValueCannotChangeTheStatement)
{
    // Pasted into the text, this value would make the condition true for the row and count 1;
    // bound as a parameter it is merely a string that matches nothing.
    const QVariant found = connection.scalar(QStringLiteral("select count(*) from teste_db.tipos where texto = :T"),
                                             {{QStringLiteral("T"), QStringLiteral("x' or '1'='1")}});
    EXPECT_EQ(found.toLongLong(), 0);
}

TEST_F(ConnectionTest, ServerErrorsCarryTheServerText)
{
    try {
        connection.execute(QStringLiteral("DO $$ BEGIN RAISE EXCEPTION 'Pedido sem itens.'; END $$"));
        FAIL() << "no error";
    } catch (const db::Error &e) {
        // The message is the raised text alone, without a severity prefix; P0001 is PostgreSQL's
        // code for RAISE EXCEPTION.
        EXPECT_EQ(e.message(), QStringLiteral("Pedido sem itens."));
        EXPECT_EQ(e.sqlState(), QStringLiteral("P0001"));
    }
    try {
        // The error has to come from select() itself, before anything is fetched.
        connection.select(QStringLiteral("select nada from teste_db.tipos where id = :ID"), {{QStringLiteral("ID"), 1}});
        FAIL() << "no error";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("column \"nada\" does not exist"));
    }
}

TEST_F(ConnectionTest, AMissingParameterIsAnErrorNotANull)
{
    EXPECT_THROW(connection.scalar(QStringLiteral("select :FALTA::text")), db::Error);
}

TEST_F(ConnectionTest, TransactionsRollBackUnlessCommitted)
{
    {
        // Leaving the block without commit() rolls the update back.
        db::Transaction t(connection);
        connection.execute(QStringLiteral("update teste_db.tipos set texto = 'mudou' where id = 1"));
    }
    EXPECT_EQ(connection.scalar(QStringLiteral("select texto from teste_db.tipos where id = 1")).toString(), QStringLiteral("ção"));
    {
        db::Transaction t(connection);
        connection.execute(QStringLiteral("update teste_db.tipos set inteiro = inteiro + 1 where id = 1"));
        t.commit();
    }
    EXPECT_EQ(connection.scalar(QStringLiteral("select inteiro from teste_db.tipos where id = 1")).toInt(), 8);
    // Puts back the 7 the suite inserted, since the 8 was committed and the other tests share the
    // row.
    connection.execute(QStringLiteral("update teste_db.tipos set inteiro = 7 where id = 1"));
}

TEST_F(ConnectionTest, StatementsFailedInsideATransactionAreFreedWhenItEnds)
{
    // Static because the message handler is a plain function pointer and its lambda cannot
    // capture.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &message) { warnings << message; });
    {
        db::Transaction t(connection);
        // The text "x" cannot be cast to numeric, and that failure aborts the transaction, so the
        // valid statement after it fails too.
        EXPECT_THROW(connection.execute(QStringLiteral("update teste_db.tipos set id = :V::numeric where id = 1"),
                                        {{QStringLiteral("V"), QStringLiteral("x")}}),
                     db::Error);
        EXPECT_THROW(connection.scalar(QStringLiteral("select :A::int"), {{QStringLiteral("A"), 1}}), db::Error)
            << "the transaction is aborted";
    }
    // Restored after the transaction has ended, so a warning raised while statements are being
    // freed is still collected.
    qInstallMessageHandler(previous);
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join(u'\n').toStdString();
    // PostgreSQL refuses further commands in an aborted transaction, so statements can be freed
    // only once it ends. The view lists the current session's prepared statements, hence the query
    // on the same connection.
    EXPECT_EQ(connection.scalar(QStringLiteral("select count(*) from pg_prepared_statements")).toInt(), 0);
}

// A plain TEST, because the fixture would already have opened a connection; this one must stay
// closed after the failure.
TEST(ConnectionOpen, AWrongPasswordFailsWithTheServerMessage)
{
    db::Connection connection;
    try {
        connection.open({tmtest::cluster().server, QStringLiteral("ana"), QStringLiteral("errada")});
        FAIL() << "opened";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("password authentication failed for user \"ana\""));
    }
    EXPECT_FALSE(connection.isOpen());
}

} // namespace
