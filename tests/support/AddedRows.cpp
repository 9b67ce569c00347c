#include "support/AddedRows.h"

#include "support/TestDatabase.h"

#include <QDateTime>
#include <QStringList>

namespace tmtest {

AddedRows::~AddedRows()
{
    for (auto it = undo_.rbegin(); it != undo_.rend(); ++it)
        tmtest::admin().execute(it->statement, it->params);
}

void AddedRows::insert(const QString &table, const QString &keyColumn, const db::Params &values)
{
    QStringList columns, placeholders;
    for (const auto &[name, value] : values.items()) {
        columns << name;
        placeholders << u':' + name;
    }
    tmtest::admin().execute(
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(u", "), placeholders.join(u", ")), values);
    undo_.push_back({QStringLiteral("DELETE FROM %1 WHERE %2 = :K").arg(table, keyColumn),
                     {{QStringLiteral("K"), values.value(keyColumn)}}});
}

void AddedRows::change(const QString &statement, const QString &undo, const db::Params &params)
{
    tmtest::admin().execute(statement, params);
    undo_.push_back({undo, params});
}

double AddedRows::newKey()
{
    // Nine digits (product codes and table numbers take them as text), from a base that changes with
    // every run, so that rows a crashed run left behind do not collide.
    static double next = 900000000.0 + double(QDateTime::currentSecsSinceEpoch() % 90000) * 1000;
    return ++next;
}

} // namespace tmtest
