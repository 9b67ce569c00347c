// The connection lost under a statement: what the caller gets, what the server keeps, and the
// connection opening again on its next use.

#include "SessionEnd.h"
#include "db/Error.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

using faults::SessionEndBefore;

class ConnectionLoss : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        tmtest::admin().executeUnprepared(QStringLiteral(
            "DROP SCHEMA IF EXISTS teste_queda CASCADE; CREATE SCHEMA teste_queda;"
            " CREATE TABLE teste_queda.linha (id integer PRIMARY KEY);"
            " GRANT USAGE ON SCHEMA teste_queda TO zelta_user; GRANT ALL ON teste_queda.linha TO zelta_user;"));
    }
    void SetUp() override
    {
        tmtest::admin().execute(QStringLiteral("DELETE FROM teste_queda.linha"));
        tmtest::openAsModule(connection, QStringLiteral("ana"), 0);
        connection.addReconnectListener([this] { ++reconnects; });
    }

    void insert(int id)
    {
        connection.execute(QStringLiteral("INSERT INTO teste_queda.linha VALUES (:ID::integer)"),
                           {{QStringLiteral("ID"), id}});
    }
    static int rows()
    {
        return tmtest::admin().scalar(QStringLiteral("SELECT count(*) FROM teste_queda.linha")).toInt();
    }
    // The message of the error `work` raises; empty when it raises none.
    static QString lostText(const std::function<void()> &work)
    {
        try {
            work();
        } catch (const db::ConnectionLost &lost) {
            return lost.message();
        }
        return {};
    }

    db::Connection connection;
    int reconnects = 0;
};

// Wherever a transaction loses its connection, none of it stays, the caller is told in words an
// agent understands, and the next use after the transaction works on a new session.
TEST_F(ConnectionLoss, ATransactionLostAnywhereLeavesNothingAndTheNextUseReconnects)
{
    // The insert (of three) that meets the lost connection; 0: the commit does.
    for (const int lostAt : {1, 2, 3, 0}) {
        SCOPED_TRACE(lostAt);
        const int before = reconnects;
        const int session = faults::sessionOf(connection);
        {
            SessionEndBefore end(connection, QStringLiteral("INSERT INTO teste_queda"), lostAt > 0 ? lostAt : 4);
            db::Transaction transaction(connection);
            const QString lost = lostText([&] {
                for (int id = 1; id <= 3; ++id)
                    insert(id);
                faults::endSession(session);
                transaction.commit();
            });
            EXPECT_EQ(lost, faults::lostConnectionText());
            // The rest of the transaction cannot go on as if nothing had happened.
            if (lostAt > 0) {
                EXPECT_EQ(lostText([&] { insert(4); }), faults::lostConnectionText());
                EXPECT_EQ(lostText([&] { transaction.commit(); }), faults::lostConnectionText());
            }
        }
        EXPECT_FALSE(connection.inTransaction());
        EXPECT_EQ(rows(), 0);
        // The next use opens a new session, prepared as the first one was.
        insert(9);
        EXPECT_EQ(rows(), 1);
        EXPECT_NE(faults::sessionOf(connection), session);
        EXPECT_EQ(connection.scalar(QStringLiteral("SELECT current_user")).toString(), QStringLiteral("zelta_user"));
        EXPECT_EQ(reconnects, before + 1);
        tmtest::admin().execute(QStringLiteral("DELETE FROM teste_queda.linha"));
    }
}

// A session the server ended while the module sat idle is replaced before the next statement is
// sent: the agent sees nothing of it.
TEST_F(ConnectionLoss, ASessionEndedWhileIdleIsReplacedSilently)
{
    const int session = faults::sessionOf(connection);
    faults::endSession(session);
    insert(1);
    EXPECT_EQ(rows(), 1);
    EXPECT_NE(faults::sessionOf(connection), session);
    EXPECT_EQ(reconnects, 1);

    // Also when the next use starts a transaction.
    faults::endSession(faults::sessionOf(connection));
    {
        db::Transaction transaction(connection);
        insert(2);
        transaction.commit();
    }
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(reconnects, 2);
}

// Rows that arrive while they are read: a loss half-way is an error, not a shorter result.
TEST_F(ConnectionLoss, ALossWhileRowsAreReadIsAnErrorNotFewerRows)
{
    const int session = faults::sessionOf(connection);
    db::Cursor cursor = connection.select(QStringLiteral("SELECT g FROM generate_series(1, 200000) g"));
    ASSERT_TRUE(cursor.next());
    faults::endSession(session);
    EXPECT_EQ(lostText([&] {
                  while (cursor.next()) {
                  }
              }),
              faults::lostConnectionText());
    EXPECT_EQ(connection.scalar(QStringLiteral("SELECT 1")).toInt(), 1);
}

// While the server refuses new sessions the agent is told the connection could not be made again;
// once it accepts them, the next use goes on.
TEST_F(ConnectionLoss, AReconnectRefusedIsToldAndTriedAgainOnTheNextUse)
{
    tmtest::admin().executeUnprepared(
        QStringLiteral("DROP ROLE IF EXISTS tm_queda; CREATE ROLE tm_queda LOGIN PASSWORD 'queda';"));
    db::Connection own;
    own.open({tmtest::cluster().server, QStringLiteral("tm_queda"), QStringLiteral("queda")});
    tmtest::admin().execute(QStringLiteral("ALTER ROLE tm_queda NOLOGIN"));
    faults::endSession(faults::sessionOf(own));
    const QString refused = lostText([&] { own.scalar(QStringLiteral("SELECT 1")); });
    EXPECT_TRUE(refused.startsWith(
        QStringLiteral("A conexão com o banco de dados foi perdida e não foi possível refazê-la.\n")))
        << refused.toStdString();
    EXPECT_TRUE(refused.contains(QStringLiteral("tm_queda")))
        << refused.toStdString(); // the server's reason, for support

    tmtest::admin().execute(QStringLiteral("ALTER ROLE tm_queda LOGIN"));
    EXPECT_EQ(own.scalar(QStringLiteral("SELECT current_user")).toString(), QStringLiteral("tm_queda"));
    own.close();
    tmtest::admin().execute(QStringLiteral("DROP ROLE tm_queda"));
}

} // namespace
