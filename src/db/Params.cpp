/*
 * Keeps statement parameters in insertion order and searches them linearly without regard to case,
 * so set() overwrites the very entry that value() would find and no name is held twice.
 */
#include "db/Params.h"

namespace db {

Params::Params(std::initializer_list<std::pair<QString, QVariant>> values)
{
    for (const auto &[name, value] : values)
        set(name, value);
}

Params &Params::set(const QString &name, const QVariant &value)
{
    for (auto &item : items_) {
        if (item.first.compare(name, Qt::CaseInsensitive) == 0) {
            item.second = value;
            return *this;
        }
    }
    items_.emplace_back(name, value);
    return *this;
}

// A typed null is a valid QVariant, so a name set to nullText() counts as present; one set to a
// default QVariant() does not.
bool Params::contains(const QString &name) const { return value(name).isValid(); }

QVariant Params::value(const QString &name) const
{
    for (const auto &item : items_)
        if (item.first.compare(name, Qt::CaseInsensitive) == 0)
            return item.second;
    return {};
}

QVariant nullFloat() { return QVariant(QMetaType::fromType<double>()); }
QVariant nullInteger() { return QVariant(QMetaType::fromType<int>()); }
QVariant nullText() { return QVariant(QMetaType::fromType<QString>()); }
QVariant nullDateTime() { return QVariant(QMetaType::fromType<QDateTime>()); }

} // namespace db
