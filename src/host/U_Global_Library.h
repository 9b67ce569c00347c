#pragma once

#include "db/Connection.h"

#include <QObject>
#include <QString>
#include <optional>

// The module's session: the one main connection every screen uses, prepared each time it opens.
class TGlobal_Library : public QObject {
    Q_OBJECT
public:
    explicit TGlobal_Library(QObject *parent = nullptr);

    db::Connection DBXConnection;

    // The connection's extra parameter "DEFAULT COMPANY" (empty: absent), read on every open.
    QString defaultCompany;

    // Opens (or reopens) the main connection and runs the after-connect sequence, for the default
    // company.
    void open(const db::ConnectionSettings &settings);
    // Makes `company` the session's working company; the connection keeps it when it has to
    // connect again after a loss.
    void setCompany(double company);

    // The company "DEFAULT COMPANY" stands for: its decimal value in the module's locale, 0 when
    // missing or not a number.
    double defaultCompanyCode() const;

private:
    std::optional<double> company_; // set by setCompany since the last open
};

namespace host {
// What every connection of the module runs right after connecting: the role with its password,
// the workstation's time zone and the session conventions.
void prepareConnection(db::Connection &connection);
// The main connection's sequence: prepareConnection, then the working company.
void prepareSession(db::Connection &connection, double company);
} // namespace host

// The session of the loaded module; null before load-time initialization and after LibExit.
extern TGlobal_Library *Global_Library;
