#pragma once

#include "db/Connection.h"
#include "support/QtPrinters.h"

#include <QString>

namespace tmtest {

// What tools/cluster.sh wrote about the private cluster and the demo logins.
struct ClusterInfo {
    QString server;       // "127.0.0.1:PORT/zelta", as the host passes "SERVER NAME"
    QString socketDir;
    int port = 0;
    QString demoPassword; // password of the demo agents' logins (ana, bruno, carla)
    QString rolePassword; // the module's role password
};

const ClusterInfo &cluster();

// Settings for logging in as one of the demo agents.
db::ConnectionSettings agentSettings(const QString &user = QStringLiteral("ana"));

// A superuser connection over the cluster's socket, for preparing and checking rows.
db::Connection &admin();
// Opens `connection` as the superuser on another database of the cluster (benchmarks use the
// large company's "zelta_large").
void openAdmin(db::Connection &connection, const QString &database);

// Closes the shared test connections; called before the application object goes away.
void closeConnections();

// Opens a connection as the module does: login, role password, session conventions, company.
void openAsModule(db::Connection &connection, const QString &user = QStringLiteral("ana"), double company = 1);

// Sets (or with an invalid value clears) the server clock's fixed moment for everybody.
void fixServerClock(const QDateTime &moment);

} // namespace tmtest
