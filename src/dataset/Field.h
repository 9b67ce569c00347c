#pragma once

#include "dataset/NumberFormat.h"
#include "db/FieldType.h"

#include <QDateTime>
#include <QFlags>
#include <QString>
#include <QVariant>
#include <optional>

namespace dataset {

class DataSet;

// How the provider uses a field when it writes changes back: written by UPDATE and INSERT,
// compared in the where clause, part of the key.
enum class ProviderFlag { InUpdate = 0x1, InWhere = 0x2, InKey = 0x4 };
Q_DECLARE_FLAGS(ProviderFlags, ProviderFlag)
Q_DECLARE_OPERATORS_FOR_FLAGS(ProviderFlags)

// One column of a dataset. Reading and writing go to the dataset's current row; names are
// matched without regard to case.
class Field {
public:
    Field(DataSet &dataSet, int index, const db::ColumnInfo &column);

    DataSet &dataSet() const { return dataSet_; }
    int index() const { return index_; }
    const QString &fieldName() const { return name_; }
    db::FieldType dataType() const { return type_; }
    bool isNumeric() const { return db::isNumeric(type_); }
    int size() const { return size_; }
    int scale() const { return scale_; }

    bool required() const { return required_; }
    void setRequired(bool required) { required_ = required; }
    ProviderFlags providerFlags() const { return providerFlags_; }
    void setProviderFlags(ProviderFlags flags) { providerFlags_ = flags; }

    // Presentation for grids and labels.
    const QString &displayFormat() const { return displayFormat_; }
    void setDisplayFormat(const QString &mask);
    QString displayLabel() const { return displayLabel_.isEmpty() ? name_ : displayLabel_; }
    void setDisplayLabel(const QString &label) { displayLabel_ = label; }
    bool visible() const { return visible_; }
    void setVisible(bool visible) { visible_ = visible; }

    // The current row's value. Nulls read as 0, empty text or an invalid date-time.
    const QVariant &value() const;
    bool isNull() const { return value().isNull(); }
    double asFloat() const;
    int asInteger() const;
    QString asString() const; // as shown without a mask
    QDateTime asDateTime() const;
    QString displayText() const { return text(value()); }

    // Writes the current row, which must be in edit or insert. The value is converted to the
    // field's type (texts longer than the field are cut to its size); one that cannot be read as
    // that type is refused with an error and the row keeps its value.
    void setValue(const QVariant &value);
    void clear() { setValue(QVariant()); }

    // `value` as this field shows it: with the display mask for numbers, see Value.h otherwise.
    QString text(const QVariant &value) const;
    // `value` in this field's type; throws when it cannot be read as such.
    QVariant coerce(const QVariant &value) const;

private:
    DataSet &dataSet_;
    int index_;
    QString name_;
    db::FieldType type_;
    int size_;
    int scale_;
    bool required_ = false;
    ProviderFlags providerFlags_ = ProviderFlag::InUpdate | ProviderFlag::InWhere;
    QString displayFormat_;
    std::optional<NumberFormat> mask_;
    QString displayLabel_;
    bool visible_ = true;
    QVariant null_; // what a field reads without a current row
};

} // namespace dataset
