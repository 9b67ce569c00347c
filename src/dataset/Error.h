#pragma once

#include <QString>
#include <stdexcept>

namespace dataset {

// A misuse of a dataset the caller can fix: an unknown field or parameter, a filter text that
// cannot be read, an operation in the wrong state. Database failures stay db::Error.
class Error : public std::runtime_error {
public:
    explicit Error(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }

private:
    QString message_;
};

} // namespace dataset
