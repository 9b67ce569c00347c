/*
 * Keeps a parameter's value stored in the Qt type that belongs to its declared type. The value is
 * invalid until something is assigned, and from then on either converted data or a null that still
 * carries its type. Values and type changes pass through set, which is the one place that converts
 * and refuses.
 */
#include "dataset/Param.h"

#include "dataset/Error.h"

namespace dataset {

namespace {

QMetaType metaTypeOf(Param::Type type)
{
    switch (type) {
    case Param::Type::Float: return QMetaType::fromType<double>();
    case Param::Type::Integer: return QMetaType::fromType<int>();
    case Param::Type::DateTime: return QMetaType::fromType<QDateTime>();
    case Param::Type::Text:
    case Param::Type::Unknown: break;
    }
    return QMetaType::fromType<QString>();
}

} // namespace

void Param::set(Type type, const QVariant &value)
{
    type_ = type;
    if (value.isNull()) {
        // A null of a definite type is still a valid variant, so the parameter counts as bound and
        // null at once.
        value_ = QVariant(metaTypeOf(type));
        return;
    }
    value_ = value;
    if (!value_.convert(metaTypeOf(type)))
        throw Error(QStringLiteral("Parâmetro %1: valor '%2' inválido para o tipo do parâmetro.").arg(name_, value.toString()));
}

void Param::setDataType(Type type)
{
    type_ = type;
    // An unbound parameter stays unbound; a bound one is converted, so the text 12 becomes the
    // number 12 under Integer.
    if (value_.isValid())
        set(type, value_);
}

void Param::setValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Double: case QMetaType::Float: set(Type::Float, value); return;
    case QMetaType::Int: case QMetaType::LongLong: case QMetaType::UInt: case QMetaType::Bool:
        set(Type::Integer, value);
        return;
    case QMetaType::QDate: set(Type::DateTime, QDateTime(value.toDate(), QTime(0, 0))); return;
    case QMetaType::QDateTime: set(Type::DateTime, value); return;
    case QMetaType::QString: set(Type::Text, value); return;
    default: break;
    }
    if (!value.isValid() || value.isNull())
        clear();
    else
        throw Error(QStringLiteral("Parâmetro %1: tipo de valor não suportado (%2).").arg(name_, QString::fromLatin1(value.typeName())));
}

// Leaves type_ as it is; while that is Unknown the null is a text one.
void Param::clear() { value_ = QVariant(metaTypeOf(type_)); }

} // namespace dataset
