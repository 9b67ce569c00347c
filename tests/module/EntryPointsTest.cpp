/*
 * Drives the module through its exported calls as a host would. Most tests log on by handing
 * DBSyncXE a parameter text built by `parameters`, then look at the current user, the current
 * company or the exception that came back. The tests share process-wide state: Global_Library with
 * its connection, the console pointer, environment variables, and the clock and modal hooks. A
 * test that changes one of these for its own purpose puts it back before it ends, because the next
 * test logs on through the same objects.
 */
#include "console/U_Telemarketing.h"
#include "framework/C_PesquisaGlobalXE.h"
#include "framework/Modal.h"
#include "framework/Prompts.h"
#include "host/Clock.h"
#include "module/Exports.h"
#include "module/ModuleObjects.h"
#include "host/U_Global_Library.h"
#include "host/U_ZELTA7.h"
#include "support/TestDatabase.h"

#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

QByteArray parameters(const QString &user, const QString &password, const QString &companyLine)
{
    // The three values are filled in by one arg() call, so a percent sign followed by a digit
    // inside a password is not taken for another placeholder.
    QString text = QStringLiteral("server name=%1\r\nUser Name=%2\r\nPASSWORD=%3\r\n").arg(tmtest::cluster().server, user, password);
    // A null line leaves the company out of the text altogether, which differs from an entry with
    // nothing after the equals sign; DefaultCompany covers both.
    if (!companyLine.isNull())
        text += companyLine + QStringLiteral("\r\n");
    return text.toLatin1();
}

void connect(const QString &companyLine)
{
    // The byte array is a temporary that lives until the end of this statement, so the pointer is
    // good for the duration of the call and no longer.
    DBSyncXE(nullptr, nullptr, parameters(QStringLiteral("ana"), tmtest::cluster().demoPassword, companyLine).constData());
}

struct CompanyCase {
    const char *line;
    int company;
};

class DefaultCompany : public ::testing::TestWithParam<CompanyCase> {};

TEST_P(DefaultCompany, IsTakenFromTheParameterTextOrZero)
{
    const CompanyCase &c = GetParam();
    connect(c.line ? QString::fromLatin1(c.line) : QString());
    EXPECT_EQ(F_Empresa_Atual(), c.company);
    EXPECT_EQ(F_Usuario_Atual(), QStringLiteral("ANA"));
}

// The key is accepted in either case. A missing line, an empty value, a word and "1.5.7" give
// company 0; the last shows that a leading 1 is not picked out of malformed text.
INSTANTIATE_TEST_SUITE_P(Cases, DefaultCompany,
                         ::testing::Values(CompanyCase{"DEFAULT COMPANY=1", 1}, CompanyCase{"default company=2", 2},
                                           CompanyCase{nullptr, 0}, CompanyCase{"DEFAULT COMPANY=", 0},
                                           CompanyCase{"DEFAULT COMPANY=um", 0},
                                           CompanyCase{"DEFAULT COMPANY=1.5.7", 0}));

TEST(EntryPoints, APasswordWithEqualsSignsArrivesWhole)
{
    // Roles belong to the whole cluster and outlast the test, so the role is created just when
    // absent, while its password is set again on each run.
    tmtest::admin().execute(QStringLiteral(
        "DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'teste_igual') THEN "
        "CREATE ROLE teste_igual LOGIN NOINHERIT; END IF; END $$; "
        "ALTER ROLE teste_igual PASSWORD 'a=b=c'; GRANT zelta_user TO teste_igual"));
    // Splitting the line at its last equals sign, or at each one, would send a shortened password
    // and the logon would fail.
    DBSyncXE(nullptr, nullptr, parameters(QStringLiteral("teste_igual"), QStringLiteral("a=b=c"), {}).constData());
    EXPECT_EQ(F_Usuario_Atual(), QStringLiteral("TESTE_IGUAL"));
}

TEST(EntryPoints, FailuresReachTheHostWithTheServerMessage)
{
    try {
        DBSyncXE(nullptr, nullptr, parameters(QStringLiteral("ana"), QStringLiteral("errada"), {}).constData());
        FAIL() << "connected";
    } catch (const std::exception &e) {
        // The text must be the server's message exactly, with nothing put before or after it.
        EXPECT_STREQ(e.what(), "password authentication failed for user \"ana\"");
    }
    EXPECT_THROW(connect(QStringLiteral("DEFAULT COMPANY=999")), std::exception);
}

TEST(EntryPoints, AWrongRolePasswordFailsTheOpen)
{
    qputenv("TELEMARKETING_ROLE_PASSWORD", "errada");
    EXPECT_THROW(connect({}), std::exception);
    // The variable is removed before the next logon, which would otherwise fail on the same wrong
    // password.
    qunsetenv("TELEMARKETING_ROLE_PASSWORD");
    EXPECT_FALSE(Global_Library->DBXConnection.isOpen());
}

TEST(EntryPoints, ARoleConfigurationOthersCanReadIsRefused)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("telemarketing.conf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("role_password=" + tmtest::cluster().rolePassword.toUtf8() + "\n");
    // Closing writes the buffered line to disk before the module reads the file by its path.
    file.close();
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    const QByteArray previous = qgetenv("TELEMARKETING_CONFIG");
    qputenv("TELEMARKETING_CONFIG", path.toLocal8Bit());
    EXPECT_THROW(connect({}), std::exception);
    // Path and content stay the same between the two logons, so the permission for others to read
    // is the one thing that decides between refusal and success.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    EXPECT_NO_THROW(connect({}));
    qputenv("TELEMARKETING_CONFIG", previous);
}

TEST(EntryPoints, ReconnectingRestoresTheCompanyOfTheParameterText)
{
    connect(QStringLiteral("DEFAULT COMPANY=1"));
    SetEmpresa(2);
    EXPECT_EQ(F_Empresa_Atual(), 2);
    // Opening again with the same settings discards the company 2 chosen in between and returns to
    // the 1 given at logon.
    Global_Library->open(Global_Library->DBXConnection.settings());
    EXPECT_EQ(F_Empresa_Atual(), 1);
}

TEST(EntryPoints, TheSessionCompilesNoStatement)
{
    connect({});
    EXPECT_EQ(Global_Library->DBXConnection.scalar(QStringLiteral("SHOW jit")).toString(), QStringLiteral("off"));
}

TEST(EntryPoints, TheSearchDialogsLiveHiddenFromLoadToLibExit)
{
    connect({});
    ASSERT_NE(F_PesquisaGlobal7, nullptr);
    ASSERT_NE(F_PesquisaGlobalXE, nullptr);
    EXPECT_FALSE(F_PesquisaGlobal7->isVisible());
    EXPECT_EQ(F_PesquisaGlobalXE->objectName(), QStringLiteral("F_PesquisaGlobalXE"));

    LibExit();
    EXPECT_EQ(F_PesquisaGlobal7, nullptr);
    EXPECT_EQ(F_PesquisaGlobalXE, nullptr);
    EXPECT_EQ(Global_Library, nullptr);
    Global_Library = new TGlobal_Library; // for the tests that follow, as a new load would
}

// The modal console compares the server's clock with the workstation's before showing itself.
struct ClockCase {
    // Added to the workstation's time to get the server's, so a negative value puts the server
    // behind.
    qint64 serverAheadSeconds;
    bool modal;
    bool consoleShown;
};

class ClockCheck : public ::testing::TestWithParam<ClockCase> {};

TEST_P(ClockCheck, OpensTheConsoleOnlyWithinThreeHours)
{
    const ClockCase &c = GetParam();
    connect(QStringLiteral("DEFAULT COMPANY=1"));
    QDateTime local(QDate(2026, 12, 15), QTime(10, 0));
    host::setLocalClock([local] { return local; });
    // The third argument of set_config keeps the value for the whole session, not just the
    // transaction. It belongs to the session opened by connect above, so it has to come after it.
    Global_Library->DBXConnection.execute(QStringLiteral("SELECT set_config('zelta.relogio_fixo', :M, false)"),
                                          {{QStringLiteral("M"), local.addSecs(c.serverAheadSeconds).toString(Qt::ISODate)}});
    framework::ScriptedPrompts prompts;
    bool shown = false;
    // Stands in for running the dialog: it notes whether the console was the window shown and
    // returns at once. It refers to locals of this test, hence the reset at the end.
    framework::setModalHandler([&](QDialog *window) {
        shown = window == F_Telemarketing && window->windowTitle() == QStringLiteral("Telemarketing");
        return int(QDialog::Accepted);
    });

    Ex_F_Telemarketing(nullptr, c.modal ? 0x101u : 0x100u);

    if (!c.modal) {
        ASSERT_NE(F_Telemarketing, nullptr);
        shown = F_Telemarketing->isVisible();
        // A console opened without modality outlives the call, so the test destroys it and clears
        // the global pointer for the next case.
        delete F_Telemarketing;
        F_Telemarketing = nullptr;
    } else {
        EXPECT_EQ(F_Telemarketing, nullptr) << "a modal console is destroyed when it closes";
    }
    EXPECT_EQ(shown, c.consoleShown);
    if (c.consoleShown) {
        EXPECT_TRUE(prompts.shown.isEmpty());
    } else {
        ASSERT_EQ(prompts.shown.size(), 1);
        EXPECT_EQ(prompts.shown[0].kind, framework::PromptKind::Warning);
        EXPECT_EQ(prompts.shown[0].buttons, framework::PromptButtons::Ok);
        EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
    }
    framework::setModalHandler({});
    host::setLocalClock({});
}

// The limit is inclusive: a difference of 10800 seconds either way still opens the modal console,
// 10805 does not. Without modality the same 10805 seconds open it and raise no warning.
constexpr qint64 threeHours = 3 * 3600;
INSTANTIATE_TEST_SUITE_P(Cases, ClockCheck,
                         ::testing::Values(ClockCase{0, true, true}, ClockCase{threeHours, true, true},
                                           ClockCase{-threeHours, true, true}, ClockCase{threeHours + 5, true, false},
                                           ClockCase{-threeHours - 5, true, false}, ClockCase{threeHours + 5, false, true},
                                           ClockCase{-threeHours - 5, false, true}));

} // namespace
