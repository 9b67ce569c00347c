/*
 * Runs the library's database routines against a test server, then two text helpers that need no
 * connection. The Routines fixture adds two entities with negative ids and opens the global
 * connection before each test. Checks of the in-list table go through that same connection,
 * because its rows belong to the session that wrote them. Tests about separate sessions open
 * further connections as the module, and use the administrator where rows of another session have
 * to be seen. Several tests share fixed list keys such as 77 and 78, and clear them before and
 * after use.
 */
#include "host/TextLines.h"
#include "host/U_Global_Library.h"
#include "host/U_ZELTA7.h"
#include "support/TestDatabase.h"

#include <QThread>
#include <gtest/gtest.h>

namespace {

class Routines : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Deletes first so that rows left by an interrupted run do not make the insert fail.
        // Entity -2 has no flag, for the NULL case.
        tmtest::admin().execute(QStringLiteral(
            "DELETE FROM zelta_ven.entidade WHERE id_entidade IN (-1, -2);"
            "INSERT INTO zelta_ven.entidade (id_entidade, codigo_entidade, nome, ativa) "
            "VALUES (-1, -1, 'Teste ativo', 1), (-2, -2, 'Teste sem flag', NULL)"));
    }
    static void TearDownTestSuite()
    {
        tmtest::admin().execute(QStringLiteral("DELETE FROM zelta_ven.entidade WHERE id_entidade IN (-1, -2)"));
    }
    void SetUp() override
    {
        if (!Global_Library)
            Global_Library = new TGlobal_Library;
        // Cleared before opening so that a company set by an earlier test does not carry over; the
        // library object itself is kept between tests.
        Global_Library->defaultCompany.clear();
        Global_Library->open(tmtest::agentSettings());
    }

    static qlonglong count(const QString &where)
    {
        // The condition is pasted into the SQL as it stands, so it must be a literal written in
        // the test.
        return Global_Library->DBXConnection.scalar(QStringLiteral("select count(*) from zelta.clausula_in where ") + where).toLongLong();
    }
};

TEST_F(Routines, LookUpSingleValues)
{
    EXPECT_EQ(F_Busca_Valor(QStringLiteral("zelta_ven.entidade"), QStringLiteral("nome"), QStringLiteral("id_entidade"), -1.0),
              QVariant(QStringLiteral("Teste ativo")));
    // The number 1 in the column is expected back as text.
    EXPECT_EQ(F_Busca_Valor(QStringLiteral("zelta_ven.entidade"), QStringLiteral("ativa"), QStringLiteral("id_entidade"), -1.0),
              QVariant(QStringLiteral("1")));
    EXPECT_EQ(F_Busca_Valor(QStringLiteral("zelta_ven.entidade"), QStringLiteral("nome"), QStringLiteral("id_entidade"), -1.0,
                            QStringLiteral("ativa = 1")),
              QVariant(QStringLiteral("Teste ativo")));
    // The row exists but fails the extra condition, which gives the same null as the unknown id
    // -99 below.
    EXPECT_TRUE(F_Busca_Valor(QStringLiteral("zelta_ven.entidade"), QStringLiteral("nome"), QStringLiteral("id_entidade"), -1.0,
                              QStringLiteral("ativa = 0"))
                    .isNull());
    EXPECT_TRUE(F_Busca_Valor(QStringLiteral("zelta_ven.entidade"), QStringLiteral("nome"), QStringLiteral("id_entidade"), -99.0).isNull());
    EXPECT_FALSE(F_Config(QStringLiteral("nome_sistema")).isNull());
    EXPECT_THROW(F_Config(QStringLiteral("coluna_que_nao_existe")), db::Error);
}

TEST_F(Routines, EntityActiveFlagIsZeroWhenNullOrMissing)
{
    EXPECT_EQ(F_Entidade_Ativa(-1), 1);
    EXPECT_EQ(F_Entidade_Ativa(-2), 0);
    EXPECT_EQ(F_Entidade_Ativa(-99), 0);
}

TEST_F(Routines, SequencesAreTrimmedAndAMissingOneIsNamed)
{
    // The padded and the plain name must advance the same sequence, which the second call shows by
    // returning the next number. This holds only while nobody else draws from it in between.
    const double first = F_Proximo_Sequencial(QStringLiteral("  zelta_ven.sq_entidade "));
    EXPECT_EQ(F_Proximo_Sequencial(QStringLiteral("zelta_ven.sq_entidade")), first + 1);
    try {
        F_Proximo_Sequencial(QStringLiteral(" zelta.sq_nada "));
        FAIL() << "no error";
    } catch (const db::Error &e) {
        EXPECT_EQ(e.message(), QStringLiteral("Sequence zelta.sq_nada não existe!"));
    }
}

TEST_F(Routines, ServerClockIsTheServers)
{
    // The last argument, false, keeps the setting for the session rather than just the current
    // transaction, so the routine's own query still sees it.
    Global_Library->DBXConnection.execute(QStringLiteral("SELECT set_config('zelta.relogio_fixo', '2026-12-15 08:30:00', false)"));
    EXPECT_EQ(F_Data_Servidor(), QDateTime(QDate(2026, 12, 15), QTime(8, 30)));
}

// Integers and doubles go to numero, date-times to data and texts to caracter. Four values are
// stored in all: two numbers, one date and one text.
TEST_F(Routines, InListsTakeTheColumnOfTheValuesType)
{
    P_Limpa_Clausula_In(77);
    P_Insere_Clausula_In(77, 10);
    P_Insere_Clausula_In(77, 10.5);
    P_Insere_Clausula_In(77, QDateTime(QDate(2026, 12, 1), QTime(0, 0)));
    P_Insere_Clausula_In(77, QStringLiteral("SP"));
    EXPECT_EQ(count(QStringLiteral("chave = 77 and numero in (10, 10.5)")), 2);
    EXPECT_EQ(count(QStringLiteral("chave = 77 and data = '2026-12-01'")), 1);
    EXPECT_EQ(count(QStringLiteral("chave = 77 and caracter = 'SP'")), 1);

    // A Boolean, a 64-bit integer, an empty variant and a null double are refused with the same
    // message. The count of 4 afterwards shows that no refused value left a row.
    for (const QVariant &refused : {QVariant(true), QVariant(qlonglong(5)), QVariant(), QVariant(QMetaType::fromType<double>())}) {
        try {
            P_Insere_Clausula_In(77, refused);
            FAIL() << "accepted " << refused.typeName();
        } catch (const std::exception &e) {
            EXPECT_STREQ(e.what(), "Tipo de dado inválido!");
        }
    }
    EXPECT_EQ(count(QStringLiteral("chave = 77")), 4);
    P_Limpa_Clausula_In(77);
    EXPECT_EQ(count(QStringLiteral("chave = 77")), 0);
}

TEST_F(Routines, ManyInListElementsInOneStatementAreStoredAsOneByOne)
{
    // Besides the usual types, these texts hold quotes, a backslash, a comma, braces and the word
    // NULL, which all have a meaning in a PostgreSQL array literal, and an empty text. They must
    // arrive as plain text.
    const QVariantList values{7, 0.1, -2.5e-7, 123456789012.25, QDateTime(QDate(2026, 12, 1), QTime(23, 59, 59, 600)),
                              QDate(2027, 1, 2), QStringLiteral("SP"), QStringLiteral("a \"b\" \\c, {d} NULL"),
                              QStringLiteral("NULL"), QStringLiteral(""), QStringLiteral("São Paulo"), QByteArray("RJ")};
    P_Limpa_Clausula_In(80);
    P_Limpa_Clausula_In(81);
    for (const QVariant &value : values)
        P_Insere_Clausula_In(80, value);
    P_Insere_Clausula_In(81, values);
    const QString rows = QStringLiteral("select numero, data, caracter from zelta.clausula_in where chave = %1");
    EXPECT_EQ(count(QStringLiteral("chave = 81")), values.size());
    // Subtracts the rows of each key from the other's in both directions and counts what is left,
    // so 0 means equal contents. EXCEPT ALL also respects duplicates and treats two NULLs as
    // equal, which a comparison with the equals sign would not.
    EXPECT_EQ(Global_Library->DBXConnection
                  .scalar(QStringLiteral("select count(*) from ((%1 except all %2) union all (%2 except all %1)) x")
                              .arg(rows.arg(80), rows.arg(81)))
                  .toLongLong(),
              0);

    // One refused value refuses the whole list; an empty list writes nothing.
    try {
        // The 1 would be accepted on its own; the count of 0 for key 82 below shows that it was
        // not written before the Boolean was refused.
        P_Insere_Clausula_In(82, QVariantList{1, true});
        FAIL() << "accepted a Boolean";
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "Tipo de dado inválido!");
    }
    P_Insere_Clausula_In(82, QVariantList{});
    EXPECT_EQ(count(QStringLiteral("chave = 82")), 0);
    P_Limpa_Clausula_In(80);
    P_Limpa_Clausula_In(81);
}

TEST_F(Routines, InListsArePrivateToTheirSession)
{
    P_Limpa_Clausula_In(78);
    P_Insere_Clausula_In(78, 1);
    db::Connection other;
    tmtest::openAsModule(other);
    EXPECT_EQ(other.scalar(QStringLiteral("select count(*) from zelta.clausula_in where chave = 78")).toLongLong(), 0);
    // Even with the same key 78 the second session has nothing to delete, and the first session's
    // row is still there afterwards.
    other.execute(QStringLiteral("delete from zelta.clausula_in where chave = 78"));
    EXPECT_EQ(count(QStringLiteral("chave = 78")), 1);
    P_Limpa_Clausula_In(78);
}

// The key of a session's rows is the server's (backend pid and start time): another login that
// sets any key by hand, the real one included, reaches none of them.
TEST_F(Routines, NoKeySetByHandReachesAnotherSession)
{
    db::Connection &mine = Global_Library->DBXConnection;
    P_Limpa_Clausula_In(78);
    P_Insere_Clausula_In(78, 1);
    mine.execute(QStringLiteral("DELETE FROM zelta_crm.temp_item_pedido"));
    mine.execute(QStringLiteral("INSERT INTO zelta_crm.temp_item_pedido (sequencial_produto, quantidade) "
                                "SELECT min(sequencial_produto), 2 FROM zelta_ven.produto"));
    // Read by the administrator, since the test needs the session key the server stored with the
    // row.
    const QString key =
        tmtest::admin().scalar(QStringLiteral("SELECT min(sessao) FROM zelta.clausula_in WHERE chave = 78")).toString();
    const QString pid = mine.scalar(QStringLiteral("SELECT pg_backend_pid()::text")).toString();
    ASSERT_TRUE(key.startsWith(pid + u':')) << key.toStdString();

    db::Connection other;
    tmtest::openAsModule(other);
    // Tries the real key, the bare process id, the id with a wrong start time, and an empty key.
    for (const QString &taken : {key, pid, pid + QStringLiteral(":0"), QString()}) {
        SCOPED_TRACE(taken.toStdString());
        other.execute(QStringLiteral("SELECT set_config('zelta.sessao', :K, false)"), {{QStringLiteral("K"), taken}});
        for (const char *table : {"zelta.clausula_in", "zelta_crm.temp_item_pedido"}) {
            const QString name = QString::fromLatin1(table);
            EXPECT_EQ(other.scalar(QStringLiteral("SELECT count(*) FROM ") + name).toLongLong(), 0) << table;
            // Sets the column to itself, so only the number of rows reached matters: 0 means the
            // update found none.
            EXPECT_EQ(other.execute(QStringLiteral("UPDATE ") + name + QStringLiteral(" SET sessao = sessao")), 0)
                << table;
            EXPECT_EQ(other.execute(QStringLiteral("DELETE FROM ") + name), 0) << table;
        }
        // Writing a row under the first session's key must fail outright rather than be ignored.
        EXPECT_THROW(other.execute(QStringLiteral(
                                       "INSERT INTO zelta.clausula_in (chave, numero, sessao) VALUES (78, 2, :K)"),
                                   {{QStringLiteral("K"), key}}),
                     db::Error);
    }
    // The first session still has its list row and its quantity of 2, so none of the attempts
    // changed them.
    EXPECT_EQ(count(QStringLiteral("chave = 78")), 1);
    EXPECT_EQ(mine.scalar(QStringLiteral("SELECT quantidade FROM zelta_crm.temp_item_pedido")).toInt(), 2);
    mine.execute(QStringLiteral("DELETE FROM zelta_crm.temp_item_pedido"));
    P_Limpa_Clausula_In(78);
}

TEST_F(Routines, RowsOfEndedSessionsAreCleanedUp)
{
    QVariant endedPid;
    {
        // The inner block closes this connection at its end, leaving behind a row whose session
        // has gone.
        db::Connection ended;
        tmtest::openAsModule(ended);
        ended.execute(QStringLiteral("insert into zelta.clausula_in (chave, numero) values (79, 1)"));
        endedPid = ended.scalar(QStringLiteral("select pg_backend_pid()"));
    }
    // The server lets a backend go shortly after its client has left.
    for (int i = 0; i < 100 && tmtest::admin().scalar(QStringLiteral("select count(*) from pg_stat_activity where pid = :P"),
                                                    {{QStringLiteral("P"), endedPid}}).toInt() > 0; ++i)
        QThread::msleep(20);
    db::Connection next;
    // Opening a new module session is what is expected to remove the row; the administrator then
    // checks, as the new session could not see it anyway.
    tmtest::openAsModule(next);
    EXPECT_EQ(tmtest::admin().scalar(QStringLiteral("select count(*) from zelta.clausula_in where chave = 79")).toLongLong(), 0);
}

struct ReplaceCase {
    const char *text, *search, *replacement, *expected;
};

TEST(TextRoutines, ReplaceEveryOccurrenceWithoutOverlap)
{
    // The search runs from left to right and continues after the replaced part, so "aaa" becomes
    // "ba" and not "bb". It is case-sensitive, and an empty search text leaves the input
    // unchanged.
    const ReplaceCase cases[] = {{"a :X b :X", ":X", "1", "a 1 b 1"},
                                 {"aaa", "aa", "b", "ba"},
                                 {"Abc abc", "abc", "x", "Abc x"},
                                 {"sem", "", "x", "sem"},
                                 {"", "a", "b", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(F_Substitui_Texto(QString::fromLatin1(c.text), QString::fromLatin1(c.search), QString::fromLatin1(c.replacement)),
                  QString::fromLatin1(c.expected))
            << c.text;
}

TEST(TextRoutines, LocateLineWithinBoundsOrEverywhere)
{
    const QStringList lines{QStringLiteral("um"), QStringLiteral("dois"), QStringLiteral("tres"), QStringLiteral("dois")};
    EXPECT_EQ(F_Localiza_Linha(lines, QStringLiteral("dois"), 0, 3), 1);
    EXPECT_EQ(F_Localiza_Linha(lines, QStringLiteral("dois"), 2, 3), 3);
    EXPECT_EQ(F_Localiza_Linha(lines, QStringLiteral("dois"), 2, 2), -1);
    EXPECT_EQ(F_Localiza_Linha(lines, QStringLiteral("dois"), -1, 2), 1);
    EXPECT_EQ(F_Localiza_Linha(lines, QStringLiteral("dois"), 3, 1), 1);
    EXPECT_EQ(F_Localiza_Linha(lines, QStringLiteral("Dois"), 0, 3), -1);
    EXPECT_EQ(F_Localiza_Linha(lines, QStringLiteral("tr"), 0, 99), 2);
    EXPECT_TRUE(F_Pasta_Temporaria().endsWith(u'/'));
}

} // namespace
