#pragma once

#include <QString>
#include <stdexcept>

namespace payment {

// A refusal or failure inside a payment operation; its text becomes the operation's result.
class Falha : public std::runtime_error {
public:
    explicit Falha(const QString &message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString &message() const { return message_; }

private:
    QString message_;
};

} // namespace payment
