/*
 * Runs the local registry pages as a child process and points the states' addresses in the
 * database at it. The constructor waits for the child to announce its port before it rewrites the
 * addresses, and setSite later changes single states. Each change is handed to rows_ together with
 * the statement that reverses it. The destructor ends the child first, and rows_ is destroyed
 * after that.
 */
#include "RegistryStandin.h"

#include "db/Params.h"

#include <QDialog>
#include <QTest>
#include <gtest/gtest.h>

#include <stdexcept>

namespace custest {

void untilClosed(QDialog *dialog)
{
    EXPECT_TRUE(QTest::qWaitFor([dialog] { return !dialog->isVisible(); }, 20000));
}

RegistryStandin::RegistryStandin(const QStringList &arguments)
{
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(QStringLiteral(TM_REGISTRY_STANDIN), QStringList{QStringLiteral("--exit-with-stdin")} + arguments);
    if (!process_.waitForStarted(10000))
        throw std::runtime_error("the registry stand-in did not start");
    // Output can arrive in pieces, so the loop goes on until a whole line is there; each wait has
    // its own ten seconds.
    while (!process_.canReadLine())
        if (!process_.waitForReadyRead(10000))
            throw std::runtime_error("the registry stand-in said nothing");
    const QString first = QString::fromUtf8(process_.readLine()).trimmed();
    if (!first.startsWith(QStringLiteral("listening ")))
        throw std::runtime_error(("the registry stand-in said: " + first).toStdString());
    // "listening " is ten characters long, so "listening 40123" gives port 40123.
    port_ = QStringView(first).mid(10).toInt();
    // The addresses keep their state's path; only where they point changes.
    rows_.change(QStringLiteral("UPDATE zelta_mat.estado SET site_sintegra = regexp_replace(site_sintegra, "
                                "'^http://127[.]0[.]0[.]1:[0-9]+/', 'http://127.0.0.1:' || :PORTA || '/') "
                                "WHERE site_sintegra LIKE 'http://127.0.0.1:%'"),
                 QStringLiteral("UPDATE zelta_mat.estado SET site_sintegra = replace(site_sintegra, "
                                "'http://127.0.0.1:' || :PORTA || '/', 'http://127.0.0.1:18444/')"),
                 {{QStringLiteral("PORTA"), QString::number(port_)}});
}

RegistryStandin::~RegistryStandin()
{
    process_.closeWriteChannel(); // the stand-in ends when its input closes
    if (!process_.waitForFinished(5000))
        process_.kill();
    // After a kill this collects the ended process; when the child has already finished it returns
    // at once.
    process_.waitForFinished(1000);
}

void RegistryStandin::setSite(const QString &uf, const QString &site)
{
    // The reversing statement restores the address with this object's port, not the fixed one, so
    // that the constructor's own reversal can still recognise it when it runs afterwards.
    rows_.change(QStringLiteral("UPDATE zelta_mat.estado SET site_sintegra = :SITE WHERE uf = :UF"),
                 QStringLiteral("UPDATE zelta_mat.estado SET site_sintegra = 'http://127.0.0.1:' || :PORTA || "
                                "'/sintegra/' || lower(uf) WHERE uf = :UF"),
                 {{QStringLiteral("SITE"), site.isNull() ? db::nullText() : QVariant(site)},
                  {QStringLiteral("UF"), uf},
                  {QStringLiteral("PORTA"), QString::number(port_)}});
}

} // namespace custest
