#include "host/U_Global_Library.h"

#include "host/ModuleSettings.h"

#include <QLocale>
#include <QTimeZone>

TGlobal_Library *Global_Library = nullptr;

TGlobal_Library::TGlobal_Library(QObject *parent) : QObject(parent)
{
    setObjectName(QStringLiteral("Global_Library"));
    DBXConnection.afterConnect = [this](db::Connection &c) {
        host::prepareSession(c, company_.value_or(defaultCompanyCode()));
    };
}

void TGlobal_Library::open(const db::ConnectionSettings &settings)
{
    company_.reset();
    DBXConnection.open(settings);
}

void TGlobal_Library::setCompany(double company)
{
    DBXConnection.execute(QStringLiteral("SELECT zelta.pkg_zelta__set_empresa(:empresa)"),
                          {{QStringLiteral("empresa"), company}});
    company_ = company;
}

double TGlobal_Library::defaultCompanyCode() const
{
    bool ok = false;
    const double code = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(defaultCompany, &ok);
    return ok ? code : 0;
}

void host::prepareConnection(db::Connection &c)
{
    // The role's rights come with its password (a setting of the module, never the host's).
    c.execute(QStringLiteral("SELECT zelta.definir_papel('ZELTA_USER', :SENHA)"),
              {{QStringLiteral("SENHA"), host::rolePassword()}});
    c.execute(QStringLiteral("SET ROLE zelta_user"));
    // Timestamps travel without a zone: the session must read and write them in the workstation's.
    c.execute(QStringLiteral("SELECT set_config('TimeZone', :ZONA, false)"),
              {{QStringLiteral("ZONA"), QString::fromUtf8(QTimeZone::systemTimeZoneId())}});
    c.execute(QStringLiteral("SELECT zelta.set_nls_parameters()"));
    // The module runs short interactive statements: compiling one would cost more than running it.
    c.execute(QStringLiteral("SET jit = off"));
}

void host::prepareSession(db::Connection &c, double company)
{
    prepareConnection(c);
    c.execute(QStringLiteral("SELECT zelta.pkg_zelta__set_empresa(:empresa)"),
              {{QStringLiteral("empresa"), company}});
}
