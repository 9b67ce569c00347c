#pragma once

#include "payment/Json.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>
#include <vector>

namespace paytest {

// The local card-checkout stand-in (tools/checkout-standin) as a child process on a port the
// system chooses, driven through its control commands.
class CheckoutStandin {
public:
    enum class Transport { Http, HttpsSelfSigned };

    explicit CheckoutStandin(Transport transport = Transport::Http);
    ~CheckoutStandin();
    CheckoutStandin(const CheckoutStandin &) = delete;
    CheckoutStandin &operator=(const CheckoutStandin &) = delete;

    int port() const { return port_; }
    // "http://127.0.0.1:PORT" (or https).
    QString address() const;
    const QString &clientId() const { return clientId_; }
    const QString &clientSecret() const { return clientSecret_; }

    // Runs one control command; the lines it printed before "ok". Fails the test on "error".
    QStringList command(const QString &line);
    // Every request the service received since the last clear, oldest first.
    std::vector<payment::Json> requests();
    void clear() { command(QStringLiteral("clear")); }
    // A payment made through the link; returns the service's order number.
    QString pay(const QString &linkId, const QString &status);

private:
    QString readLine();

    Transport transport_;
    QString clientId_;
    QString clientSecret_;
    std::unique_ptr<QTemporaryDir> certificateDir_;
    QProcess process_;
    int port_ = 0;
};

} // namespace paytest
