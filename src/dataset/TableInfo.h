#pragma once

#include <QString>
#include <vector>

namespace db {
class Connection;
}

namespace dataset {

// The columns of a table as the catalog lists them.
struct TableInfo {
    struct Column {
        QString name; // as the catalog spells it
        bool notNull = false;
        bool hasDefault = false;
    };

    QString qualifiedName; // quoted where needed, ready for statement text
    std::vector<Column> columns;

    const Column *find(const QString &name) const; // without regard to case
};

// Reads the catalog for `tableName` ("SCHEMA.TABLE", unquoted names folded to lower case as the
// server does); throws Error when there is no such table.
TableInfo readTableInfo(db::Connection &connection, const QString &tableName);

// `name` as a quoted identifier for statement text.
QString quotedIdentifier(const QString &name);

} // namespace dataset
