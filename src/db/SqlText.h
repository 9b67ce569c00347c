#pragma once

#include <QString>
#include <QStringList>

namespace db {

// A statement with named ":NAME" parameters rewritten for the server: each parameter becomes
// "$n" in order of first appearance (a name used twice keeps one number). Colons inside quoted
// literals, quoted identifiers, comments, dollar-quoted bodies, "::" casts and ":=" are left alone.
struct PositionalSql {
    QString text;
    QStringList names; // upper-cased, index i is "$(i+1)"
};

PositionalSql toPositional(const QString &sql);

} // namespace db
