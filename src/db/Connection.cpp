#include "db/Connection.h"

#include "db/SqlText.h"
#include "db/StatementObserver.h"

#include <QAtomicInt>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <libpq-fe.h>

namespace db {

namespace {

QAtomicInt connectionCounter;

// libpq's receiver of notices, which passes them on to the notice processor the driver set.
PQnoticeReceiver driverNoticeReceiver = nullptr;

const QString lostState = QStringLiteral("08006");
const QString lostMessage = QStringLiteral(
    "A conexão com o banco de dados foi perdida e a operação não foi concluída.\n"
    "A conexão será refeita na próxima operação: confira os dados na tela e repita a operação.");
const QString reconnectFailedMessage = QStringLiteral(
    "A conexão com o banco de dados foi perdida e não foi possível refazê-la.\n"
    "Verifique a rede e tente de novo; se o problema continuar, chame o suporte.\n\nDetalhe: ");

StatementObserver &statementObserver()
{
    static StatementObserver observer;
    return observer;
}

// The driver decorates the server's text: a severity prefix, a trailing "(SQLSTATE)" and, for
// connection failures, libpq's own preamble. Callers want the server's message itself.
QString serverMessage(const QSqlError &error)
{
    QString text = error.databaseText();
    const QString code = error.nativeErrorCode();
    if (!code.isEmpty() && text.endsWith(u'(' + code + u')'))
        text.chop(code.size() + 2);
    static const QRegularExpression severity(QStringLiteral("(?:^|\\s)(?:ERROR|FATAL|PANIC):  "));
    QRegularExpressionMatch last;
    for (auto it = severity.globalMatch(text); it.hasNext();)
        last = it.next();
    if (last.hasMatch())
        text = text.mid(last.capturedEnd());
    while (text.endsWith(u'\n') || text.endsWith(u' '))
        text.chop(1);
    static const QRegularExpression position(QStringLiteral(" at character \\d+$"));
    text.remove(position);
    return text.isEmpty() ? error.text() : text;
}

PGconn *pgConnection(const QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    if (handle.isValid() && (qstrcmp(handle.typeName(), "PGconn*") == 0 || qstrcmp(handle.typeName(), "pg_conn*") == 0))
        return *static_cast<PGconn *const *>(handle.constData());
    return nullptr;
}

} // namespace

void QueryDeleter::operator()(QSqlQuery *query) const
{
    if (owner && owner->inTransaction_)
        owner->parked_.emplace_back(query);
    else
        delete query;
}

Cursor::Cursor(QueryPtr query) : query_(std::move(query))
{
    const QSqlRecord record = query_->record();
    columns_.reserve(record.count());
    for (int i = 0; i < record.count(); ++i)
        columns_ << columnInfo(record.field(i));
}

int Cursor::columnIndex(const QString &name) const
{
    for (int i = 0; i < columns_.size(); ++i)
        if (columns_[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool Cursor::next()
{
    if (query_->next())
        return true;
    // Rows arrive while they are read: a failure on the way must not pass for the end of them.
    if (query_->lastError().type() != QSqlError::NoError && query_.get_deleter().owner)
        query_.get_deleter().owner->fail(query_->lastError());
    return false;
}

QVariant Cursor::value(int column) const { return mapValue(columns_[column].type, query_->value(column)); }

QVariant Cursor::value(const QString &column) const
{
    const int i = columnIndex(column);
    if (i < 0)
        throw Error(QStringLiteral("Campo '%1' não encontrado.").arg(column));
    return value(i);
}

Connection::Connection()
    : name_(QStringLiteral("tm-connection-%1").arg(connectionCounter.fetchAndAddRelaxed(1)))
{
}

Connection::~Connection()
{
    parked_.clear();
    if (QSqlDatabase::contains(name_)) {
        close();
        QSqlDatabase::removeDatabase(name_);
    }
}

QSqlDatabase Connection::database() const { return QSqlDatabase::database(name_, false); }

void Connection::open(const ConnectionSettings &settings)
{
    close();
    settings_ = settings;
    connect();
}

void Connection::connect()
{
    // The driver is loaded on the first open: it needs the application object, which may not
    // exist yet when the connection object is made.
    if (!QSqlDatabase::contains(name_))
        QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name_);
    QSqlDatabase db = database();
    QString server = settings_.server;
    QString host = qEnvironmentVariable("PGHOST");
    int port = qEnvironmentVariableIntValue("PGPORT");
    const qsizetype slash = server.lastIndexOf(u'/');
    if (slash >= 0) {
        const QString address = server.left(slash);
        server = server.mid(slash + 1);
        const qsizetype colon = address.lastIndexOf(u':');
        host = colon >= 0 ? address.left(colon) : address;
        if (colon >= 0)
            port = QStringView(address).mid(colon + 1).toInt();
    }
    db.setHostName(host);
    if (port > 0)
        db.setPort(port);
    db.setDatabaseName(server);
    db.setUserName(settings_.user);
    db.setPassword(settings_.password);
    db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    if (!db.open())
        throw Error(serverMessage(db.lastError()), db.lastError().nativeErrorCode());
    lost_ = false;
    endedByServer_ = false;
    if (PGconn *pg = pgConnection(db)) {
        PQsetErrorVerbosity(pg, PQERRORS_TERSE);
        driverNoticeReceiver = PQsetNoticeReceiver(pg, &Connection::noticeReceived, this);
    }
    if (afterConnect) {
        try {
            afterConnect(*this);
        } catch (...) {
            close();
            throw;
        }
    }
}

void Connection::close()
{
    if (!QSqlDatabase::contains(name_))
        return;
    QSqlDatabase db = database();
    if (db.isOpen() && inTransaction_ && !lost_)
        db.rollback();
    inTransaction_ = false;
    lost_ = false;
    releaseParked();
    if (db.isOpen())
        db.close();
}

bool Connection::isOpen() const { return QSqlDatabase::contains(name_) && database().isOpen(); }

void Connection::fail(const QSqlError &error)
{
    // The server says it is ending the session (shutdown, an administrator) before the socket
    // closes; a broken socket says nothing at all.
    const QString code = error.nativeErrorCode();
    if (broken() || code.startsWith(QLatin1String("08")) || code == u"57P01" || code == u"57P02") {
        lost_ = true;
        throw ConnectionLost(lostMessage, lostState);
    }
    throw Error(serverMessage(error), error.nativeErrorCode());
}

bool Connection::broken() const
{
    PGconn *pg = pgConnection(database());
    return pg && PQstatus(pg) == CONNECTION_BAD;
}

// libpq hands the messages the server sends between statements to the notice receiver; the one
// that ends the session is remembered, the others go where the driver sends notices.
void Connection::noticeReceived(void *connection, const PGresult *notice)
{
    const char *severity = PQresultErrorField(notice, PG_DIAG_SEVERITY_NONLOCALIZED);
    if (severity && (qstrcmp(severity, "FATAL") == 0 || qstrcmp(severity, "PANIC") == 0)) {
        static_cast<Connection *>(connection)->endedByServer_ = true;
        return;
    }
    if (driverNoticeReceiver)
        driverNoticeReceiver(nullptr, notice); // libpq's own receiver, which needs no argument
}

// A session the server ended while the connection sat idle has left its farewell (and, once the
// server process is gone, the end of the stream) on the socket; reading it before anything is
// sent lets the statement go to a new session instead.
bool Connection::endedWhileIdle()
{
    PGconn *pg = pgConnection(database());
    if (!pg)
        return false;
    if (PQconsumeInput(pg))
        PQisBusy(pg); // parses what arrived, handing a farewell to noticeReceived
    return endedByServer_ || PQstatus(pg) == CONNECTION_BAD;
}

void Connection::reconnectIfLost()
{
    if (!lost_ && !inTransaction_)
        lost_ = endedWhileIdle();
    if (!lost_)
        return;
    if (inTransaction_)
        throw ConnectionLost(lostMessage, lostState);
    releaseParked();
    database().close();
    try {
        connect();
    } catch (const Error &error) {
        lost_ = true;
        throw ConnectionLost(reconnectFailedMessage + error.message(), lostState);
    }
    // A listener may remove others (or itself) while it runs.
    std::vector<int> ids;
    for (const auto &entry : reconnectListeners_)
        ids.push_back(entry.first);
    for (const int id : ids)
        if (const auto it = reconnectListeners_.find(id); it != reconnectListeners_.end()) {
            const std::function<void()> listener = it->second;
            listener();
        }
}

int Connection::addReconnectListener(std::function<void()> listener)
{
    reconnectListeners_.emplace(++lastListener_, std::move(listener));
    return lastListener_;
}

void Connection::removeReconnectListener(int id) { reconnectListeners_.erase(id); }

void Connection::releaseParked() { parked_.clear(); }

QueryPtr Connection::run(const QString &sql, const Params &params, bool forwardOnly)
{
    if (!lost_ && !database().isOpen())
        throw Error(QStringLiteral("A conexão com o banco de dados não está aberta."));
    reconnectIfLost();
    QSqlDatabase db = database();
    if (statementObserver())
        statementObserver()(sql, params);
    QueryPtr query(new QSqlQuery(db), QueryDeleter{this});
    query->setForwardOnly(forwardOnly);
    query->setNumericalPrecisionPolicy(QSql::LowPrecisionDouble);
    const PositionalSql positional = toPositional(sql);
    if (positional.names.isEmpty()) {
        if (!query->exec(positional.text))
            fail(query->lastError());
        return query;
    }
    if (!query->prepare(positional.text))
        fail(query->lastError());
    for (const QString &name : positional.names) {
        const QVariant value = params.value(name);
        if (!value.isValid())
            throw Error(QStringLiteral("Parâmetro :%1 sem valor.").arg(name));
        query->addBindValue(value);
    }
    if (!query->exec())
        fail(query->lastError());
    return query;
}

void setStatementObserver(StatementObserver observer) { statementObserver() = std::move(observer); }

Cursor Connection::select(const QString &sql, const Params &params) { return Cursor(run(sql, params, true)); }

int Connection::execute(const QString &sql, const Params &params) { return run(sql, params, true)->numRowsAffected(); }

QVariant Connection::scalar(const QString &sql, const Params &params)
{
    Cursor cursor = select(sql, params);
    if (!cursor.next() || cursor.columns().isEmpty())
        return {};
    return cursor.value(0);
}

void Connection::executeUnprepared(const QString &sql)
{
    reconnectIfLost();
    QSqlQuery query(database());
    if (!query.exec(sql))
        fail(query.lastError());
}

void Connection::begin()
{
    reconnectIfLost();
    QSqlDatabase db = database();
    if (!db.transaction())
        fail(db.lastError());
    inTransaction_ = true;
}

void Connection::commit()
{
    QSqlDatabase db = database();
    inTransaction_ = false;
    if (lost_) {
        releaseParked();
        throw ConnectionLost(lostMessage, lostState);
    }
    const bool committed = db.commit();
    releaseParked();
    if (!committed)
        fail(db.lastError());
}

void Connection::rollback()
{
    QSqlDatabase db = database();
    inTransaction_ = false;
    // A lost connection has nothing left to undo: the server dropped the transaction with it.
    const bool rolledBack = lost_ || !db.isOpen() || db.rollback() || broken();
    lost_ = lost_ || broken();
    releaseParked();
    if (!rolledBack)
        fail(db.lastError());
}

Transaction::~Transaction()
{
    if (!done_) {
        try {
            connection_.rollback();
        } catch (const Error &) {
            // the connection is gone; nothing left to undo
        }
    }
}

void Transaction::commit()
{
    done_ = true;
    connection_.commit();
}

} // namespace db
