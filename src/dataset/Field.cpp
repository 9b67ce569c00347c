/*
 * Reads and writes one column of the current row of a dataset. Reads fetch the raw value from the
 * dataset each time and convert it on the way out, so no value is cached here. Writes first
 * convert to the column type and then hand the result to the dataset, which a refused value never
 * reaches.
 */
#include "dataset/Field.h"

#include "dataset/DataSet.h"
#include "dataset/Error.h"
#include "dataset/Value.h"

#include <cmath>

namespace dataset {

namespace {

double numberOrZero(const QVariant &v)
{
    double n = 0;
    return numberOf(v, n) ? n : 0;
}

} // namespace

Field::Field(DataSet &dataSet, int index, const db::ColumnInfo &column)
    : dataSet_(dataSet), index_(index), name_(column.name), type_(column.type), size_(column.size),
      scale_(column.scale), null_(db::metaTypeOf(column.type))
{
}

void Field::setDisplayFormat(const QString &mask)
{
    displayFormat_ = mask;
    if (mask.isEmpty())
        mask_.reset();
    else
        mask_ = NumberFormat::parse(mask);
}

// Returns a reference into the row, or to the member null_ when there is no current row, so it
// never refers to a temporary.
const QVariant &Field::value() const
{
    const Row *row = dataSet_.currentRowData();
    return row ? row->values[index_] : null_;
}

double Field::asFloat() const
{
    const QVariant &v = value();
    if (const QString *text = textOf(v)) {
        const QVariant n = convertTo(db::FieldType::Float, *text);
        if (!n.isValid())
            throw Error(QStringLiteral("%1: '%2' do campo %3 não é um número.").arg(dataSet_.describe(), *text, name_));
        return n.toDouble();
    }
    return numberOrZero(v);
}

int Field::asInteger() const
{
    // Whole numbers round half to even, as the platform's integer conversion did.
    return int(std::nearbyint(asFloat()));
}

QString Field::asString() const { return defaultText(value()); }

QDateTime Field::asDateTime() const
{
    const QVariant &v = value();
    if (const QDateTime *moment = dateTimeOf(v))
        return *moment;
    // Checked before converting, so a null returns an invalid date-time without going through the
    // conversion and its error.
    if (v.isNull())
        return {};
    const QVariant converted = convertTo(db::FieldType::DateTime, v);
    if (!converted.isValid())
        throw Error(QStringLiteral("%1: '%2' do campo %3 não é uma data.").arg(dataSet_.describe(), v.toString(), name_));
    return converted.toDateTime();
}

QString Field::text(const QVariant &value) const
{
    // Values numberOf cannot read as a number fall through to the unmasked text.
    if (mask_ && !value.isNull()) {
        double n;
        if (numberOf(value, n))
            return mask_->format(n);
    }
    return defaultText(value);
}

QVariant Field::coerce(const QVariant &value) const
{
    QVariant v = convertTo(type_, value);
    if (!v.isValid())
        throw Error(QStringLiteral("%1: '%2' não é um valor válido para o campo %3 (%4).")
                        .arg(dataSet_.describe(), value.toString(), name_, typeName(type_)));
    // Only a positive size limits the text: with size 5, 'ABCDEF' becomes 'ABCDE', while size 0
    // leaves it whole.
    if (type_ == db::FieldType::Text && size_ > 0 && !v.isNull()) {
        const QString *text = textOf(v);
        if (text && text->size() > size_)
            v = text->left(size_);
    }
    return v;
}

void Field::setValue(const QVariant &value) { dataSet_.writeCurrent(index_, coerce(value)); }

} // namespace dataset
