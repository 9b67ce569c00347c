#include "module/Exports.h"

#include "console/U_Telemarketing.h"
#include "framework/C_PesquisaGlobalXE.h"
#include "framework/Modal.h"
#include "framework/Prompts.h"
#include "framework/ReconcileErrorForm.h"
#include "host/Clock.h"
#include "host/HostParams.h"
#include "module/ModuleObjects.h"
#include "host/U_Global_Library.h"
#include "host/U_ZELTA7.h"

#include <QApplication>
#include <memory>
#include <utility>

TF_PesquisaGlobal7 *F_PesquisaGlobal7 = nullptr;
TF_PesquisaGlobalXE *F_PesquisaGlobalXE = nullptr;

namespace {

// Windows need the application object; when the host has none yet at load time they are made
// by DBSyncXE, which makes sure there is one.
void createSearchDialogs()
{
    if (F_PesquisaGlobal7 || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    F_PesquisaGlobal7 = new TF_PesquisaGlobal7;
    F_PesquisaGlobalXE = new TF_PesquisaGlobalXE;
}

// Load-time initialization: the session exists (closed) from the moment the module is loaded;
// a change the server refuses is shown in the update-error dialog.
__attribute__((constructor)) void initializeModule()
{
    Global_Library = new TGlobal_Library;
    installReconcileErrorForm();
    createSearchDialogs();
}

void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    static int argc = 1;
    static char name[] = "telemarketing";
    static char *argv[] = {name, nullptr};
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    new QApplication(argc, argv);
}

// The clocks may differ by three hours at most, either way.
bool clocksAgree(const QDateTime &server, const QDateTime &local)
{
    constexpr qint64 threeHours = 3 * 60 * 60 * 1000;
    const qint64 difference = local.msecsTo(server);
    return difference <= threeHours && difference >= -threeHours;
}

} // namespace

void DBSyncXE(void *, void *, const char *parameters)
{
    ensureApplication();
    createSearchDialogs();
    const QStringList lines = host::splitHostLines(parameters);
    Global_Library->defaultCompany = host::hostParam(lines, QStringLiteral("DEFAULT COMPANY"));
    Global_Library->open({host::hostParam(lines, QStringLiteral("SERVER NAME")),
                          host::hostParam(lines, QStringLiteral("USER NAME")),
                          host::hostParam(lines, QStringLiteral("PASSWORD"))});
}

void SetEmpresa(double company) { Global_Library->setCompany(company); }

void Ex_F_Telemarketing(void *, unsigned int modal)
{
    auto console = std::make_unique<TF_Telemarketing>();
    F_Telemarketing = console.get();
    if ((modal & 0xFF) == 0) {
        // A non-modal console only hides when closed; it goes with the application.
        TF_Telemarketing *window = console.release();
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, window, [window] { delete window; });
        window->show();
        return;
    }
    struct ForgetConsole {
        TF_Telemarketing *console;
        ~ForgetConsole() { if (F_Telemarketing == console) F_Telemarketing = nullptr; }
    } forget{console.get()};
    if (!clocksAgree(F_Data_Servidor(), host::localNow()))
        framework::showWarning(QStringLiteral("Data/hora do servidor é muito diferente do computador local."));
    else
        framework::showModal(console.get());
}

void LibExit()
{
    // Each reference is cleared before its object goes.
    delete std::exchange(F_PesquisaGlobalXE, nullptr);
    delete std::exchange(F_PesquisaGlobal7, nullptr);
    delete std::exchange(Global_Library, nullptr);
}
