#pragma once

#include <QString>
#include <stdexcept>

namespace db {

// Every database failure reaches callers as this one type, carrying the server's message text
// unchanged (without the driver's decorations) and its SQLSTATE when there is one.
class Error : public std::runtime_error {
public:
    explicit Error(const QString &message, const QString &sqlState = {})
        : std::runtime_error(message.toStdString()), message_(message), sqlState_(sqlState) {}

    const QString &message() const { return message_; }
    const QString &sqlState() const { return sqlState_; }

private:
    QString message_;
    QString sqlState_;
};

// The connection to the server broke (the server ended the session, the network failed): the
// statement and whatever the open transaction had done are lost on the server. The connection
// opens again on its next use outside a transaction; the message tells the agent so.
class ConnectionLost : public Error {
public:
    using Error::Error;
};

} // namespace db
