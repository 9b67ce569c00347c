#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

namespace dataset {

// A named parameter of a statement. It keeps its value and type between openings; clearing
// makes it a null of its type.
class Param {
public:
    enum class Type { Unknown, Float, Integer, Text, DateTime };

    explicit Param(const QString &name) : name_(name) {}

    const QString &name() const { return name_; }
    Type type() const { return type_; }
    const QVariant &value() const { return value_; }
    bool isNull() const { return value_.isNull(); }
    bool isBound() const { return value_.isValid(); } // has been given a value or a typed null

    void setAsFloat(double value) { set(Type::Float, value); }
    void setAsInteger(int value) { set(Type::Integer, value); }
    void setAsString(const QString &value) { set(Type::Text, value); }
    void setAsDateTime(const QDateTime &value) { set(Type::DateTime, value.isValid() ? QVariant(value) : QVariant()); }
    void setDataType(Type type);
    // Takes the type from the value (double, int, text, date, date-time); a null keeps the type.
    void setValue(const QVariant &value);
    void clear();

private:
    void set(Type type, const QVariant &value);

    QString name_;
    Type type_ = Type::Unknown;
    QVariant value_;
};

} // namespace dataset
