/*
 * Runs one SQL text with named parameters on a connection it only points to, and turns the result
 * into rows. Setting the text rebuilds the parameter list. Each way of running then asks for the
 * connection first and the bound values after it, so a lack of either throws before the statement
 * runs.
 */
#include "dataset/Query.h"

#include "dataset/Error.h"
#include "db/SqlText.h"

namespace dataset {

Query::Query(QObject *parent) : DataSet(parent) {}

Query::Query(db::Connection &connection, const QString &name, QObject *parent)
    : DataSet(parent), connection_(&connection)
{
    setObjectName(name);
}

void Query::setSql(const QString &text)
{
    close();
    sql_ = text;
    std::vector<Param> params;
    // The new list is built aside because findParam still searches the old one. Going from :A, :B
    // to :B, :C keeps B with its value, drops A and adds C as a fresh Param.
    for (const QString &name : db::toPositional(text).names) {
        const Param *old = findParam(name);
        params.push_back(old ? *old : Param(name));
    }
    params_ = std::move(params);
}

// The pointer leads into params_, so the next setSql leaves it dangling.
Param *Query::findParam(const QString &name)
{
    for (Param &p : params_)
        if (p.name().compare(name, Qt::CaseInsensitive) == 0)
            return &p;
    return nullptr;
}

Param &Query::paramByName(const QString &name)
{
    if (Param *p = findParam(name))
        return *p;
    throw Error(QStringLiteral("%1: parâmetro '%2' não encontrado.").arg(describe(), name));
}

db::Connection &Query::requireConnection() const
{
    if (!connection_)
        throw Error(QStringLiteral("%1: sem conexão com o banco de dados.").arg(describe()));
    return *connection_;
}

db::Params Query::boundParams() const
{
    db::Params bound;
    for (const Param &p : params_) {
        if (!p.isBound())
            throw Error(QStringLiteral("%1: parâmetro '%2' sem valor.").arg(describe(), p.name()));
        bound.set(p.name(), p.value());
    }
    return bound;
}

int Query::execSql()
{
    db::Connection &connection = requireConnection();
    return connection.execute(sql_, boundParams());
}

db::Cursor Query::openCursor()
{
    db::Connection &connection = requireConnection();
    // The hook comes before boundParams, so a handler can still set parameter values for this run.
    beforeOpen(*this);
    return connection.select(sql_, boundParams());
}

RowSet Query::fetch() { return readRows(requireConnection().select(sql_, boundParams())); }

RowSet readRows(db::Cursor &&cursor)
{
    RowSet set;
    set.columns = cursor.columns();
    const std::size_t n = std::size_t(set.columns.size());
    // The cursor starts before its first row, hence next() before any value. An empty result still
    // carries its columns.
    while (cursor.next()) {
        auto row = std::make_unique<Row>(n);
        for (std::size_t i = 0; i < n; ++i)
            row->values[i] = cursor.value(int(i));
        set.rows.push_back(std::move(row));
    }
    return set;
}

} // namespace dataset
