/*
 * Reads the rows of a query and writes changed rows back to one target table with generated,
 * parameterised SQL. The target comes from getTableName, and its column information is read once
 * and kept until the name changes. apply builds a statement from the flagged fields and the row's
 * key and runs it, under a savepoint when a transaction is open. The same key condition serves to
 * explain a change that hit no row and to fetch the server's present state of the row.
 */
#include "dataset/Provider.h"

#include "dataset/ClientDataSet.h"
#include "dataset/Error.h"
#include "dataset/Query.h"
#include "dataset/Value.h"
#include "db/Connection.h"

#include <QStringList>

namespace dataset {

namespace {

struct Statement {
    QString sql;
    db::Params params;

    // Numbers the parameters by how many are already there, so the first is :P1 and the next :P2.
    // Names stay unique only as long as parameters are added through here.
    QString bind(const QVariant &value)
    {
        const QString name = QStringLiteral("P%1").arg(params.items().size() + 1);
        params.set(name, value);
        return u':' + name;
    }
};

// The value a change reads the row's key from: what the server had, for rows read from it.
const QVariant &keyValue(const Row &row, int field)
{
    // When a key is edited from 5 to 7, the statement must still look for 5. An empty original
    // means there is no earlier state to go by.
    return row.original.empty() ? row.values[field] : row.original[field];
}

} // namespace

Provider::Provider(QObject *parent) : QObject(parent) {}

Provider::Provider(Query &query, const QString &name, QObject *parent) : QObject(parent), query_(&query)
{
    setObjectName(name);
}

RowSet Provider::fetch()
{
    if (!query_)
        throw Error(QStringLiteral("%1: nenhuma consulta ligada ao provedor.").arg(objectName()));
    return readRows(query_->openCursor());
}

QString Provider::requireTableName()
{
    QString name = getTableName ? getTableName(*this).trimmed() : QString();
    if (name.isEmpty())
        throw Error(QStringLiteral("%1: nenhuma tabela de destino definida; as alterações não podem ser gravadas.")
                        .arg(objectName()));
    return name;
}

// Asks for the name on every call, so the target may change between calls; the returned reference
// holds only until another name is read in.
const TableInfo &Provider::table()
{
    const QString name = requireTableName();
    if (!table_ || name.compare(tableName_, Qt::CaseInsensitive) != 0) {
        if (!query_ || !query_->connection())
            throw Error(QStringLiteral("%1: sem conexão com o banco de dados.").arg(objectName()));
        // The name is stored after the read, so a read that throws does not leave the new name
        // beside the old columns.
        table_ = readTableInfo(*query_->connection(), name);
        tableName_ = name;
    }
    return *table_;
}

void Provider::markRequiredFields(ClientDataSet &cache)
{
    // Without a way to name a table there is nothing to check against; going on would throw in
    // table().
    if (!getTableName)
        return;
    const TableInfo &target = table();
    for (int i = 0; i < cache.fieldCount(); ++i) {
        Field &f = cache.field(i);
        const TableInfo::Column *column = target.find(f.fieldName());
        // A column with a default may stay empty, because an insert leaves nulls out and the
        // server fills them in. Fields unknown to the table are set to not required.
        f.setRequired(column && column->notNull && !column->hasDefault);
    }
}

namespace {

// "key = :Pn [AND ...]" over the key fields, with the key the row was read with.
QString keyCondition(Statement &statement, const TableInfo &target, const ClientDataSet &cache, const Row &row)
{
    QStringList conditions;
    for (int i = 0; i < cache.fieldCount(); ++i) {
        const Field &f = cache.field(i);
        if (!(f.providerFlags() & ProviderFlag::InKey))
            continue;
        const TableInfo::Column *column = target.find(f.fieldName());
        if (!column)
            throw Error(QStringLiteral("%1: o campo chave %2 não é coluna de %3.")
                            .arg(cache.describe(), f.fieldName(), target.qualifiedName));
        const QVariant &key = keyValue(row, i);
        // In SQL "= NULL" holds for no row, so a null key is reported here instead of silently
        // finding nothing.
        if (key.isNull())
            throw Error(QStringLiteral("%1: o campo chave %2 está vazio.").arg(cache.describe(), f.fieldName()));
        conditions << quotedIdentifier(column->name) + QStringLiteral(" = ") + statement.bind(key);
    }
    // Without key fields there would be no condition tying the statement to this row.
    if (conditions.isEmpty())
        throw Error(QStringLiteral("%1: nenhum campo chave definido para gravar em %2.")
                        .arg(cache.describe(), target.qualifiedName));
    return conditions.join(QStringLiteral(" AND "));
}

// The where clause of an update or delete: the key, and only while it finds exactly one row.
QString whereSingleRow(const QString &table, const QString &key)
{
    // The key text appears twice and shares its named parameters. If it matches three rows the
    // count is 3 and none of them is touched. Both texts go through a single arg call, so a "%"
    // inside one is not taken for a place marker.
    return QStringLiteral(" WHERE %1 AND (SELECT count(*) FROM %2 WHERE %1) = 1").arg(key, table);
}

// Binds the new values first and the key after them. Two changed columns and one key field give
// SET a = :P1, b = :P2 WHERE id = :P3, with :P3 repeated in the count.
Statement changeStatement(const TableInfo &target, const ClientDataSet &cache, const Row &row, UpdateKind kind)
{
    Statement statement;
    QStringList columns, values;
    if (kind != UpdateKind::Delete) {
        for (int i = 0; i < cache.fieldCount(); ++i) {
            const Field &f = cache.field(i);
            const TableInfo::Column *column = target.find(f.fieldName());
            if (!column || !(f.providerFlags() & ProviderFlag::InUpdate))
                continue;
            const QVariant &v = row.values[i];
            // An insert leaves out nulls so that column defaults apply; an update writes only what
            // differs from the original, which must therefore be filled for a modified row.
            if (kind == UpdateKind::Insert ? v.isNull() : sameValue(v, row.original[i]))
                continue;
            columns << quotedIdentifier(column->name);
            values << statement.bind(v);
        }
    }
    switch (kind) {
    case UpdateKind::Insert:
        statement.sql = columns.isEmpty()
                            ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(target.qualifiedName)
                            : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                  .arg(target.qualifiedName, columns.join(u", "), values.join(u", "));
        break;
    case UpdateKind::Modify: {
        // The empty statement tells apply that there is nothing to run. Returning before the key
        // is read also means no key is demanded in that case.
        if (columns.isEmpty())
            return {}; // nothing this chain writes has changed
        QStringList assignments;
        for (qsizetype i = 0; i < columns.size(); ++i)
            assignments << columns[i] + QStringLiteral(" = ") + values[i];
        statement.sql = QStringLiteral("UPDATE %1 SET %2").arg(target.qualifiedName, assignments.join(u", "));
        statement.sql += whereSingleRow(target.qualifiedName, keyCondition(statement, target, cache, row));
        break;
    }
    case UpdateKind::Delete:
        statement.sql = QStringLiteral("DELETE FROM %1").arg(target.qualifiedName) +
                        whereSingleRow(target.qualifiedName, keyCondition(statement, target, cache, row));
        break;
    }
    return statement;
}

} // namespace

void Provider::apply(ClientDataSet &cache, const Row &row, UpdateKind kind)
{
    const TableInfo &target = table();
    const Statement statement = changeStatement(target, cache, row, kind);
    if (statement.sql.isEmpty())
        return;
    db::Connection &connection = *query_->connection();
    // Inside the caller's transaction a refused change must not spoil the changes around it.
    const bool savepoint = connection.inTransaction();
    if (savepoint)
        connection.execute(QStringLiteral("SAVEPOINT tm_aplica_alteracao"));
    try {
        // An update or delete that changed no row is turned into an error, so that it takes the
        // same way out as one the server refused. Inserts are not held to a row count.
        if (connection.execute(statement.sql, statement.params) != 1 && kind != UpdateKind::Insert)
            throw db::Error(missingRowMessage(cache, row));
        if (savepoint)
            connection.execute(QStringLiteral("RELEASE SAVEPOINT tm_aplica_alteracao"));
    } catch (...) {
        // Undoes this change alone and lets the surrounding transaction go on; the error still
        // reaches the caller, who decides about the rest.
        if (savepoint)
            connection.execute(QStringLiteral("ROLLBACK TO SAVEPOINT tm_aplica_alteracao"));
        throw;
    }
}

// Counts the rows under the same key to tell two cases apart: none left, or several, which the
// single-row condition refused to touch.
QString Provider::missingRowMessage(ClientDataSet &cache, const Row &row)
{
    const TableInfo &target = table();
    Statement count;
    count.sql = QStringLiteral("SELECT count(*) FROM %1 WHERE ").arg(target.qualifiedName) +
                keyCondition(count, target, cache, row);
    const qlonglong found = query_->connection()->scalar(count.sql, count.params).toLongLong();
    if (found == 0)
        return QStringLiteral("Registro não encontrado ou alterado por outro usuário.");
    return QStringLiteral("A chave de %1 encontrou %2 registros em %3; nada foi gravado.")
        .arg(cache.describe(), QString::number(found), target.qualifiedName);
}

// Looks the row up by the key it was read with and gives nullopt when it is gone. The values are
// placed by field index, so they line up with those of the cached row.
ReconcileError::ServerRow Provider::readServerRow(ClientDataSet &cache, const Row &row)
{
    const TableInfo &target = table();
    Statement statement;
    statement.sql = QStringLiteral("SELECT * FROM %1 WHERE ").arg(target.qualifiedName) +
                    keyCondition(statement, target, cache, row);
    db::Cursor cursor = query_->connection()->select(statement.sql, statement.params);
    if (!cursor.next())
        return std::nullopt;
    std::vector<QVariant> values(std::size_t(cache.fieldCount()));
    for (int i = 0; i < cache.fieldCount(); ++i) {
        const Field &f = cache.field(i);
        // Fields that are not columns of the target keep an invalid variant, which sets them apart
        // from a column whose value is null.
        const int column = target.find(f.fieldName()) ? cursor.columnIndex(f.fieldName()) : -1;
        if (column < 0)
            continue;
        const QVariant raw = cursor.value(column);
        const QVariant converted = convertTo(f.dataType(), raw);
        // A value that does not convert to the field's type is passed on as the server gave it
        // instead of being lost.
        values[std::size_t(i)] = converted.isValid() ? converted : raw;
    }
    return values;
}

} // namespace dataset
