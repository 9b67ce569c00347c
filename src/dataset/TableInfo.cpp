/*
 * Reads a table's columns with their not-null and default flags from the PostgreSQL catalog, and
 * quotes names for statement text.
 */
#include "dataset/TableInfo.h"

#include "dataset/Error.h"
#include "db/Connection.h"

namespace dataset {

const TableInfo::Column *TableInfo::find(const QString &name) const
{
    for (const Column &c : columns)
        if (c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

TableInfo readTableInfo(db::Connection &connection, const QString &tableName)
{
    // to_regclass yields null for an unknown name, so the statement returns no rows instead of
    // failing. Positive attnum leaves out the system columns, and dropped columns stay in the
    // catalog until filtered here.
    db::Cursor cursor = connection.select(
        QStringLiteral("SELECT c.oid::regclass::text, a.attname::text, a.attnotnull, a.atthasdef"
                       "  FROM pg_catalog.pg_class c"
                       "  JOIN pg_catalog.pg_attribute a ON a.attrelid = c.oid"
                       " WHERE c.oid = pg_catalog.to_regclass(:TABELA::text)"
                       "   AND a.attnum > 0 AND NOT a.attisdropped"
                       " ORDER BY a.attnum"),
        {{QStringLiteral("TABELA"), tableName}});
    TableInfo info;
    while (cursor.next()) {
        info.qualifiedName = cursor.value(0).toString();
        info.columns.push_back({cursor.value(1).toString(), cursor.value(2).toBool(), cursor.value(3).toBool()});
    }
    // A table that exists but has no columns ends here as well.
    if (info.columns.empty())
        throw Error(QStringLiteral("Tabela %1 não encontrada.").arg(tableName));
    return info;
}

QString quotedIdentifier(const QString &name)
{
    QString quoted = name;
    // A quote inside the name is doubled: a"b becomes "a""b".
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

} // namespace dataset
