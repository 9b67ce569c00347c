#pragma once

#include "db/FieldType.h"

#include <QVariant>
#include <QVector>
#include <memory>
#include <vector>

namespace dataset {

// What the change log holds about a row since it was read or last applied.
enum class RowChange { None, Inserted, Modified, Deleted };

// One row of a dataset: its values in field order and, for a row changed since it was read, the
// values the server still has (kept until the change is applied or undone).
struct Row {
    explicit Row(std::size_t fieldCount) : values(fieldCount) {}
    std::vector<QVariant> values;
    std::vector<QVariant> original;
    RowChange change = RowChange::None;
};

// Rows as read from a statement, with its columns.
struct RowSet {
    QVector<db::ColumnInfo> columns;
    std::vector<std::unique_ptr<Row>> rows;
};

} // namespace dataset
