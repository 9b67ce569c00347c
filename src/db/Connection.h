#pragma once

#include "db/Error.h"
#include "db/FieldType.h"
#include "db/Params.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVector>
#include <functional>
#include <map>
#include <memory>
#include <vector>

struct pg_result; // libpq's result, as its notice receiver hands it over

namespace db {

class Connection;

// A statement's handle. Freeing a prepared statement is itself a statement, which an aborted
// transaction would refuse: inside a transaction the connection keeps the handle until the
// transaction ends.
struct QueryDeleter {
    Connection *owner = nullptr;
    void operator()(QSqlQuery *query) const;
};
using QueryPtr = std::unique_ptr<QSqlQuery, QueryDeleter>;

// Where and as whom to connect. "server" is "host:port/database", "host/database" or just
// "database" (then the host and port come from PGHOST and PGPORT).
struct ConnectionSettings {
    QString server;
    QString user;
    QString password;
};

// A forward-only reader over one result, with the module's type mapping applied.
class Cursor {
public:
    const QVector<ColumnInfo> &columns() const { return columns_; }
    int columnIndex(const QString &name) const; // without regard to case; -1 when absent
    bool next();
    QVariant value(int column) const;
    QVariant value(const QString &column) const;
    int rowsAffected() const { return query_->numRowsAffected(); }

private:
    friend class Connection;
    explicit Cursor(QueryPtr query);
    QueryPtr query_;
    QVector<ColumnInfo> columns_;
};

// One connection to the ERP database over Qt Sql's PostgreSQL driver.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection &) = delete;
    Connection &operator=(const Connection &) = delete;

    // Runs after every successful connect, before open() returns; a failure closes the
    // connection again and reaches the caller of open().
    std::function<void(Connection &)> afterConnect;

    void open(const ConnectionSettings &settings);
    void close();
    bool isOpen() const;

    // A lost connection (the server ended the session, the network failed) fails its statement
    // with ConnectionLost; the transaction it was in is gone on the server, so every further
    // statement of that transaction fails the same way until the caller ends it (rollback() then
    // only forgets it). The next use outside a transaction opens the connection again with the
    // same settings and after-connect sequence, then tells every reconnect listener: the server's
    // session is a new one, without the rows the old one kept private.
    int addReconnectListener(std::function<void()> listener); // the id forgets it again
    void removeReconnectListener(int id);
    const ConnectionSettings &settings() const { return settings_; }

    Cursor select(const QString &sql, const Params &params = {});
    int execute(const QString &sql, const Params &params = {}); // rows affected
    // First column of the first row; an invalid QVariant when there is no row.
    QVariant scalar(const QString &sql, const Params &params = {});
    // Runs a statement as written, without parameters (for bodies that contain ":name").
    void executeUnprepared(const QString &sql);

    void begin();
    void commit();
    void rollback();
    bool inTransaction() const { return inTransaction_; }

    QSqlDatabase database() const;

private:
    friend struct QueryDeleter;
    friend class Cursor;
    QueryPtr run(const QString &sql, const Params &params, bool forwardOnly);
    [[noreturn]] void fail(const class QSqlError &error);
    void releaseParked();
    void connect();
    bool broken() const;
    void reconnectIfLost();
    bool endedWhileIdle();
    static void noticeReceived(void *connection, const ::pg_result *notice);

    QString name_;
    ConnectionSettings settings_;
    bool inTransaction_ = false;
    bool lost_ = false;
    bool endedByServer_ = false; // the server said, between statements, that it ends the session
    std::map<int, std::function<void()>> reconnectListeners_;
    int lastListener_ = 0;
    std::vector<std::unique_ptr<QSqlQuery>> parked_; // handles freed during the open transaction
};

// Rolls back unless committed.
class Transaction {
public:
    explicit Transaction(Connection &connection) : connection_(connection) { connection_.begin(); }
    ~Transaction();
    void commit();

private:
    Connection &connection_;
    bool done_ = false;
};

} // namespace db
