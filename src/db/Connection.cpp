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

bool Cursor::next() { return query_->next(); }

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
    // The driver is loaded on the first open: it needs the application object, which may not
    // exist yet when the connection object is made.
    if (!QSqlDatabase::contains(name_))
        QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name_);
    QSqlDatabase db = database();
    QString server = settings.server;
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
    db.setUserName(settings.user);
    db.setPassword(settings.password);
    db.setConnectOptions(QStringLiteral("connect_timeout=10"));
    if (!db.open())
        fail(db.lastError());
    if (PGconn *pg = pgConnection(db))
        PQsetErrorVerbosity(pg, PQERRORS_TERSE);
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
    if (db.isOpen() && inTransaction_)
        db.rollback();
    inTransaction_ = false;
    releaseParked();
    if (db.isOpen())
        db.close();
}

bool Connection::isOpen() const { return QSqlDatabase::contains(name_) && database().isOpen(); }

void Connection::fail(const QSqlError &error) const { throw Error(serverMessage(error), error.nativeErrorCode()); }

void Connection::releaseParked() { parked_.clear(); }

QueryPtr Connection::run(const QString &sql, const Params &params, bool forwardOnly)
{
    QSqlDatabase db = database();
    if (!db.isOpen())
        throw Error(QStringLiteral("A conexão com o banco de dados não está aberta."));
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
    QSqlQuery query(database());
    if (!query.exec(sql))
        fail(query.lastError());
}

void Connection::begin()
{
    QSqlDatabase db = database();
    if (!db.transaction())
        fail(db.lastError());
    inTransaction_ = true;
}

void Connection::commit()
{
    QSqlDatabase db = database();
    inTransaction_ = false;
    const bool committed = db.commit();
    releaseParked();
    if (!committed)
        fail(db.lastError());
}

void Connection::rollback()
{
    QSqlDatabase db = database();
    inTransaction_ = false;
    const bool rolledBack = !db.isOpen() || db.rollback();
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
