/*
 * Lets GoogleTest print QString and QVariant through PrintTo overloads found by argument-dependent
 * lookup.
 */
#pragma once

#include <QString>
#include <QVariant>
#include <ostream>

// Readable Qt values in GoogleTest failure messages.
inline void PrintTo(const QString &value, std::ostream *out) { *out << '"' << value.toStdString() << '"'; }
// Shows the type beside the value, which tells a null from empty text.
inline void PrintTo(const QVariant &value, std::ostream *out)
{
    *out << "QVariant(" << (value.typeName() ? value.typeName() : "invalid") << ", "
         << (value.isNull() ? std::string("null") : value.toString().toStdString()) << ')';
}
