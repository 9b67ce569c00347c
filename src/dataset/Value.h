#pragma once

#include "db/FieldType.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace dataset {

// Reading stored values without copies: each returns null when the value is null or of another
// kind. Rows hold values already in their field's mapped type.
inline const QString *textOf(const QVariant &v)
{
    return !v.isNull() && v.metaType() == QMetaType::fromType<QString>() ? static_cast<const QString *>(v.constData())
                                                                          : nullptr;
}
inline const QDateTime *dateTimeOf(const QVariant &v)
{
    return !v.isNull() && v.metaType() == QMetaType::fromType<QDateTime>()
               ? static_cast<const QDateTime *>(v.constData())
               : nullptr;
}
// Both null, or equal values.
bool sameValue(const QVariant &a, const QVariant &b);

// A number stored as double, int, qlonglong or bool.
bool numberOf(const QVariant &v, double &out);

// `value` in the mapped type of `type` (a null stays a typed null). Texts are read as the screens
// write them: numbers with "." or the Brazilian "," for decimals, dates as "dd/mm/yyyy" with an
// optional "hh:mm[:ss]" (ISO dates are read too). Returns an invalid QVariant when the value
// cannot be read as that type.
QVariant convertTo(db::FieldType type, const QVariant &value);

// The texts of a value as the system shows them without a mask: numbers with up to 15
// significant digits and "," for decimals, dates as "dd/mm/yyyy" (with " hh:mm:ss" when the
// time is not midnight), nulls as empty text.
QString defaultText(const QVariant &value);
QString dateTimeText(const QDateTime &value);

QString typeName(db::FieldType type); // Portuguese, for messages

} // namespace dataset
