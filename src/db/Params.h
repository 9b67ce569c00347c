#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace db {

// Named statement parameters. Names are found without regard to case; values keep their type
// (double, int, qlonglong, QString, QDateTime), and a typed null is a null QVariant of that type.
class Params {
public:
    Params() = default;
    Params(std::initializer_list<std::pair<QString, QVariant>> values);

    Params &set(const QString &name, const QVariant &value);
    bool contains(const QString &name) const;
    QVariant value(const QString &name) const; // invalid QVariant when absent
    const std::vector<std::pair<QString, QVariant>> &items() const { return items_; }
    bool empty() const { return items_.empty(); }

private:
    std::vector<std::pair<QString, QVariant>> items_;
};

// Typed nulls for binding.
QVariant nullFloat();
QVariant nullInteger();
QVariant nullText();
QVariant nullDateTime();

} // namespace db
