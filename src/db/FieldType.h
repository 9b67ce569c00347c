#pragma once

#include <QString>
#include <QVariant>

class QSqlField;

namespace db {

// How the module reads a result column: fixed-point numbers with decimals (and keys, codes and
// quantities) as 64-bit floats, small whole numbers by their declared precision, dates as
// date-times.
enum class FieldType { Float, Int8, Int16, Int32, Int64, Text, DateTime, Boolean, Blob };

struct ColumnInfo {
    QString name;      // as the server names it (aliases keep their case)
    FieldType type = FieldType::Text;
    int size = 0;      // declared length of texts, precision of numbers; 0 when unknown
    int scale = 0;     // decimals of fixed-point numbers
    QString table;     // source table of a plain column, empty for expressions
};

ColumnInfo columnInfo(const QSqlField &field);

// The value of a raw driver value converted to the column's mapped type (null stays null, typed).
QVariant mapValue(FieldType type, const QVariant &raw);

QMetaType metaTypeOf(FieldType type);
bool isNumeric(FieldType type);

} // namespace db
