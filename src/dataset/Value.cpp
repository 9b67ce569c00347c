/*
 * Turns field values into the type a field stores, or into the text shown to the user. convertTo
 * first lets nulls and values already of the target type through, then reads the rest as a number
 * or, for texts, with the two parse helpers. defaultText goes the other way, and convertTo calls
 * it when a number must become text. Nothing is kept between calls except one constant number
 * format.
 */
#include "dataset/Value.h"

#include "dataset/NumberFormat.h"

#include <QLocale>
#include <cmath>

namespace dataset {

// Reads the stored bytes by type id and does not parse texts: a QString holding "12" returns false
// and leaves `out` untouched. 64-bit whole numbers beyond 2^53 may be rounded, as a double cannot
// hold them all.
bool numberOf(const QVariant &v, double &out)
{
    if (v.isNull())
        return false;
    switch (v.typeId()) {
    case QMetaType::Double: out = *static_cast<const double *>(v.constData()); return true;
    case QMetaType::Int: out = *static_cast<const int *>(v.constData()); return true;
    case QMetaType::LongLong: out = double(*static_cast<const qlonglong *>(v.constData())); return true;
    case QMetaType::Bool: out = *static_cast<const bool *>(v.constData()) ? 1 : 0; return true;
    case QMetaType::Float: out = *static_cast<const float *>(v.constData()); return true;
    case QMetaType::UInt: out = *static_cast<const uint *>(v.constData()); return true;
    case QMetaType::ULongLong: out = double(*static_cast<const qulonglong *>(v.constData())); return true;
    default: return false;
    }
}

bool sameValue(const QVariant &a, const QVariant &b)
{
    return a.isNull() ? b.isNull() : !b.isNull() && a == b;
}

namespace {

bool parseNumber(const QString &text, double &out)
{
    const QString t = text.trimmed();
    bool ok = false;
    // The C locale goes first, so "1.234" is 1.234 and not 1234; "1.234,56" fails there and the
    // Brazilian locale then reads it as 1234.56.
    out = QLocale::c().toDouble(t, &ok);
    if (!ok)
        out = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(t, &ok);
    return ok;
}

QDateTime parseDateTime(const QString &text)
{
    const QString t = text.trimmed();
    // A format must match the whole text, so "05/03/2024 14:30" fails in this loop and is matched
    // by the next one. The day comes first: that text is 5 March.
    for (const char *format : {"dd/MM/yyyy", "d/M/yyyy", "yyyy-MM-dd"}) {
        const QDate date = QDate::fromString(t, QString::fromLatin1(format));
        if (date.isValid())
            return QDateTime(date, QTime(0, 0));
    }
    for (const char *format : {"dd/MM/yyyy hh:mm:ss", "dd/MM/yyyy hh:mm", "yyyy-MM-ddThh:mm:ss", "yyyy-MM-dd hh:mm:ss"}) {
        QDateTime moment = QDateTime::fromString(t, QString::fromLatin1(format));
        if (moment.isValid())
            return moment;
    }
    return {};
}

} // namespace

QVariant convertTo(db::FieldType type, const QVariant &value)
{
    const QMetaType target = db::metaTypeOf(type);
    if (!value.isValid() || value.isNull())
        return QVariant(target);
    // From here on the value is of another kind than the target, which is why the Blob case has no
    // branch for QByteArray and DateTime has none for QDateTime.
    if (value.metaType() == target)
        return value;
    double number = 0;
    const bool isNumber = numberOf(value, number);
    switch (type) {
    case db::FieldType::Float:
        if (isNumber || (value.typeId() == QMetaType::QString && parseNumber(value.toString(), number)))
            return number;
        return {};
    case db::FieldType::Int8: case db::FieldType::Int16: case db::FieldType::Int32: case db::FieldType::Int64:
        if (!isNumber && !(value.typeId() == QMetaType::QString && parseNumber(value.toString(), number)))
            return {};
        // Whole numbers round half to even, as the platform's integer fields did.
        number = std::nearbyint(number);
        if (type == db::FieldType::Int64)
            return QVariant(qlonglong(number));
        // Checked after rounding, so 2147483647.4 still fits. Int8 and Int16 share this limit
        // because their mapped type is int too.
        if (std::fabs(number) > 2147483647.0)
            return {};
        return QVariant(int(number));
    case db::FieldType::Text:
        // numberOf counts a bool as a number, so true becomes "Sim" here, and a double 2.5 becomes
        // "2,5".
        return isNumber ? defaultText(value) : value.toString();
    case db::FieldType::DateTime:
        if (value.typeId() == QMetaType::QDate)
            return QDateTime(value.toDate(), QTime(0, 0));
        if (value.typeId() == QMetaType::QString) {
            const QDateTime moment = parseDateTime(value.toString());
            return moment.isValid() ? QVariant(moment) : QVariant();
        }
        return {};
    case db::FieldType::Boolean:
        if (isNumber)
            return number != 0;
        if (value.typeId() == QMetaType::QString) {
            const QString t = value.toString().trimmed().toLower();
            // Only these four words are read, whatever their case; other texts give the invalid
            // QVariant.
            if (t == u"true" || t == u"1")
                return true;
            if (t == u"false" || t == u"0")
                return false;
        }
        return {};
    case db::FieldType::Blob:
        if (value.typeId() == QMetaType::QString)
            return value.toString().toUtf8();
        return {};
    }
    return {};
}

QString dateTimeText(const QDateTime &value)
{
    if (!value.isValid())
        return QString();
    // Exact midnight counts as no time, so 05/03/2024 00:00:00 prints as "05/03/2024";
    // parseDateTime turns that back into the same midnight.
    if (value.time() == QTime(0, 0))
        return value.toString(QStringLiteral("dd/MM/yyyy"));
    return value.toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

QString defaultText(const QVariant &value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    if (const QString *text = textOf(value))
        return *text;
    if (const QDateTime *moment = dateTimeOf(value))
        return dateTimeText(*moment);
    switch (value.typeId()) {
    case QMetaType::Double: {
        // Built on the first double and shared by later calls.
        static const NumberFormat general;
        return general.format(value.toDouble());
    }
    case QMetaType::Bool: return value.toBool() ? QStringLiteral("Sim") : QStringLiteral("Não");
    case QMetaType::QByteArray: return QStringLiteral("(BLOB)");
    default: return value.toString();
    }
}

QString typeName(db::FieldType type)
{
    switch (type) {
    case db::FieldType::Float: return QStringLiteral("número");
    case db::FieldType::Int8: case db::FieldType::Int16: case db::FieldType::Int32: case db::FieldType::Int64:
        return QStringLiteral("inteiro");
    case db::FieldType::Text: return QStringLiteral("texto");
    case db::FieldType::DateTime: return QStringLiteral("data");
    case db::FieldType::Boolean: return QStringLiteral("lógico");
    case db::FieldType::Blob: return QStringLiteral("binário");
    }
    return QString();
}

} // namespace dataset
