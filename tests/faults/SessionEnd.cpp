/*
 * Cuts a database session on purpose, so that tests can watch code meet a lost connection. The
 * process id is read over the connection under test, and a statement observer then has the
 * administrator's connection terminate that session when the chosen statement comes by.
 */
#include "SessionEnd.h"

#include "db/StatementObserver.h"
#include "support/TestDatabase.h"

#include <QElapsedTimer>
#include <QThread>
#include <stdexcept>

namespace faults {

QString lostConnectionText()
{
    return QStringLiteral("A conexão com o banco de dados foi perdida e a operação não foi concluída.\n"
                          "A conexão será refeita na próxima operação: confira os dados na tela e repita a operação.");
}

int sessionOf(db::Connection &connection)
{
    return connection.scalar(QStringLiteral("SELECT pg_backend_pid()")).toInt();
}

void endSession(int pid)
{
    db::Connection &admin = tmtest::admin();
    const db::Params session{{QStringLiteral("PID"), pid}};
    admin.execute(QStringLiteral("SELECT pg_terminate_backend(:PID::integer)"), session);
    QElapsedTimer waited;
    waited.start();
    // Termination is a signal that the server carries out a little later, so the session is polled
    // for until its row is gone.
    while (admin.scalar(QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE pid = :PID::integer"), session)
               .toInt() > 0) {
        if (waited.elapsed() > 10000)
            throw std::runtime_error("the server did not end the session");
        QThread::msleep(5);
    }
}

SessionEndBefore::SessionEndBefore(db::Connection &connection, QString fragment, int occurrence)
    : pid_(sessionOf(connection)), fragment_(std::move(fragment)), remaining_(occurrence)
{
    db::setStatementObserver([this](const QString &sql, const db::Params &) {
        // With an occurrence of 2, the first match lowers remaining_ to 1 and returns, the second
        // lowers it to 0 and goes on. Other statements leave the count alone.
        if (ended_ || !sql.contains(fragment_, Qt::CaseInsensitive) || --remaining_ > 0)
            return;
        ended_ = true; // before the administrator's own statements come by
        endSession(pid_);
    });
}

SessionEndBefore::~SessionEndBefore() { db::setStatementObserver({}); }

} // namespace faults
