/*
 * Connects the tests to their private PostgreSQL cluster. Two files under TM_VAR_DIR supply
 * address and passwords; cluster() reads them once and the connection helpers build their settings
 * from the result. admin() keeps one superuser connection for the whole program, while openAdmin
 * and openAsModule open a connection the caller owns.
 */
#include "TestDatabase.h"

#include "host/U_Global_Library.h"

#include <QFile>
#include <QHash>
#include <QTextStream>
#include <QTimeZone>
#include <memory>
#include <stdexcept>

namespace tmtest {

namespace {

QHash<QString, QString> readEnvFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error(("cannot read " + path + " (is the cluster started?)").toStdString());
    QHash<QString, QString> values;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const qsizetype eq = line.indexOf(u'=');
        // Skips lines without a key and splits at the first "=" only: A=b=c stores b=c under A.
        if (eq > 0)
            values.insert(line.left(eq), line.mid(eq + 1));
    }
    return values;
}

} // namespace

const ClusterInfo &cluster()
{
    // Runs on the first call. If a file cannot be read, the exception leaves info uninitialised
    // and the next call tries again.
    static const ClusterInfo info = [] {
        const auto env = readEnvFile(QStringLiteral(TM_VAR_DIR "/cluster.env"));
        const auto secrets = readEnvFile(QStringLiteral(TM_VAR_DIR "/secrets.env"));
        ClusterInfo c;
        c.server = env.value(QStringLiteral("TM_SERVER"));
        c.socketDir = env.value(QStringLiteral("PGHOST"));
        c.port = env.value(QStringLiteral("PGPORT")).toInt();
        c.demoPassword = secrets.value(QStringLiteral("DEMO_PASSWORD"));
        c.rolePassword = secrets.value(QStringLiteral("ZELTA_ROLE_PASSWORD"));
        return c;
    }();
    return info;
}

db::ConnectionSettings agentSettings(const QString &user)
{
    return {cluster().server, user, cluster().demoPassword};
}

namespace {
std::unique_ptr<db::Connection> &adminConnection()
{
    static std::unique_ptr<db::Connection> connection;
    return connection;
}
} // namespace

void closeConnections() { adminConnection().reset(); }

db::Connection &admin()
{
    auto &connection = adminConnection();
    if (!connection)
        connection = std::make_unique<db::Connection>();
    // Also reopens a connection that was closed in the meantime.
    if (!connection->isOpen())
        openAdmin(*connection, QStringLiteral("zelta"));
    return *connection;
}

void openAdmin(db::Connection &connection, const QString &database)
{
    // "Today" must be the same day for the administrator and the module's sessions.
    connection.afterConnect = [](db::Connection &c) {
        // The false makes the setting last for the session instead of the current transaction.
        c.execute(QStringLiteral("SELECT set_config('TimeZone', :ZONA, false)"),
                  {{QStringLiteral("ZONA"), QString::fromUtf8(QTimeZone::systemTimeZoneId())}});
    };
    connection.open({QStringLiteral("%1:%2/%3").arg(cluster().socketDir, QString::number(cluster().port), database),
                     QStringLiteral("postgres"), QString()});
}

void openAsModule(db::Connection &connection, const QString &user, double company)
{
    // Assigned before open() so that the hook is in place when the connection is made.
    connection.afterConnect = [company](db::Connection &c) { host::prepareSession(c, company); };
    connection.open(agentSettings(user));
}

void fixServerClock(const QDateTime &moment)
{
    // An invalid moment is bound as a typed null. Without a WHERE the update reaches all rows.
    admin().execute(QStringLiteral("UPDATE zelta.relogio SET momento_fixo = :M"),
                    {{QStringLiteral("M"), moment.isValid() ? QVariant(moment) : QVariant(QMetaType::fromType<QDateTime>())}});
}

} // namespace tmtest
