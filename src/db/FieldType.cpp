/*
 * Carries PostgreSQL columns and values into the module's own types. When a Cursor is built,
 * columnInfo picks a FieldType from the column's type OID; values read later go through mapValue
 * with that type. metaTypeOf names the C++ type behind a FieldType, and what mapValue returns has
 * to agree with it, since dataset code such as textOf compares the exact type.
 */
#include "db/FieldType.h"

#include <QDateTime>
#include <QSqlField>

namespace db {

namespace {

// PostgreSQL type OIDs the mapping distinguishes.
enum : int {
    BoolOid = 16, ByteaOid = 17, NameOid = 19, Int8Oid = 20, Int2Oid = 21, Int4Oid = 23,
    TextOid = 25, OidOid = 26, Float4Oid = 700, Float8Oid = 701, BpcharOid = 1042,
    VarcharOid = 1043, DateOid = 1082, TimestampOid = 1114, TimestampTzOid = 1184, NumericOid = 1700
};

// Picks the type from the declared digits: numeric(4,0) holds up to 9999 and becomes Int16,
// numeric(8,0) still fits an int, while numeric(9,0) goes to Float. Decimals, or no declared
// precision, also mean Float.
FieldType numericType(int precision, int scale)
{
    if (scale > 0 || precision <= 0)
        return FieldType::Float;
    if (precision <= 2)
        return FieldType::Int8;
    if (precision <= 4)
        return FieldType::Int16;
    if (precision <= 8)
        return FieldType::Int32;
    return FieldType::Float;
}

} // namespace

ColumnInfo columnInfo(const QSqlField &field)
{
    ColumnInfo c;
    c.name = field.name();
    c.table = field.tableName();
    const int length = field.length();
    switch (field.typeID()) {
    case NumericOid:
        c.size = qMax(0, length);
        c.scale = qMax(0, field.precision());
        // QSqlField calls the total digits "length" and the decimals "precision", so numeric(10,2)
        // arrives here as 10 and 2 and gives Float.
        c.type = numericType(length, field.precision());
        break;
    case Int2Oid: c.type = FieldType::Int16; break;
    case Int4Oid: case OidOid: c.type = FieldType::Int32; break;
    case Int8Oid: c.type = FieldType::Int64; break;
    case Float4Oid: case Float8Oid: c.type = FieldType::Float; break;
    case DateOid: case TimestampOid: case TimestampTzOid: c.type = FieldType::DateTime; break;
    case BoolOid: c.type = FieldType::Boolean; break;
    case ByteaOid: c.type = FieldType::Blob; break;
    // Types with no case of their own are read as text; a negative length, meaning unknown,
    // becomes size 0.
    default:
        c.type = FieldType::Text;
        c.size = qMax(0, length);
        break;
    }
    return c;
}

QMetaType metaTypeOf(FieldType type)
{
    switch (type) {
    case FieldType::Float: return QMetaType::fromType<double>();
    case FieldType::Int8:
    case FieldType::Int16:
    case FieldType::Int32: return QMetaType::fromType<int>();
    case FieldType::Int64: return QMetaType::fromType<qlonglong>();
    case FieldType::DateTime: return QMetaType::fromType<QDateTime>();
    case FieldType::Boolean: return QMetaType::fromType<bool>();
    case FieldType::Blob: return QMetaType::fromType<QByteArray>();
    case FieldType::Text: break;
    }
    return QMetaType::fromType<QString>();
}

bool isNumeric(FieldType type)
{
    switch (type) {
    case FieldType::Float: case FieldType::Int8: case FieldType::Int16:
    case FieldType::Int32: case FieldType::Int64:
        return true;
    default:
        return false;
    }
}

QVariant mapValue(FieldType type, const QVariant &raw)
{
    // A null keeps its column's type: a null in a Float column is still a null double.
    if (raw.isNull())
        return QVariant(metaTypeOf(type));
    switch (type) {
    case FieldType::Float:
        return raw.typeId() == QMetaType::Double ? raw : QVariant(raw.toDouble());
    case FieldType::Int8: case FieldType::Int16: case FieldType::Int32:
        return raw.typeId() == QMetaType::Int ? raw : QVariant(raw.toInt());
    case FieldType::Int64:
        return raw.typeId() == QMetaType::LongLong ? raw : QVariant(raw.toLongLong());
    case FieldType::DateTime:
        // Date columns map to DateTime as well, so a plain QDate becomes midnight of that day.
        if (raw.typeId() == QMetaType::QDate)
            return QDateTime(raw.toDate(), QTime(0, 0));
        return raw.typeId() == QMetaType::QDateTime ? raw : QVariant(raw.toDateTime());
    case FieldType::Text:
        return raw.typeId() == QMetaType::QString ? raw : QVariant(raw.toString());
    case FieldType::Boolean: case FieldType::Blob:
        break;
    }
    return raw;
}

} // namespace db
