#pragma once

#include "support/AddedRows.h"

#include <QProcess>
#include <QString>
#include <QStringList>

class QDialog;

namespace custest {

// Waits (up to 20 s) for a showing of a registry dialog that ends by itself, its page having
// answered or failed.
void untilClosed(QDialog *dialog);

// The local registry pages (tools/registry-standin) as a child process on a port the system
// chooses. Every state's registry address of the demo company points at it while the object
// lives. By default BA answers "NÃO HABILITADO", AM never answers and SC has a redesigned page;
// the states with a picture code take `Codigo`.
class RegistryStandin {
public:
    static constexpr const char *Codigo = "K7M2P";

    explicit RegistryStandin(const QStringList &arguments = {});
    ~RegistryStandin();
    RegistryStandin(const RegistryStandin &) = delete;
    RegistryStandin &operator=(const RegistryStandin &) = delete;

    int port() const { return port_; }
    // Sets one state's registry address for the object's lifetime (a null text for none).
    void setSite(const QString &uf, const QString &site);

private:
    QProcess process_;
    int port_ = 0;
    tmtest::AddedRows rows_;
};

} // namespace custest
