// telemarketing-host: loads the module with dlopen, hands it the connection parameters and opens
// the console, calling the four entry points in the order the ERP does.
//
//   telemarketing-host --server HOST:PORT/DB --user NAME [--company N] [--modal]
//                      [--library PATH] [--screenshot-dir DIR]
// The password comes from TELEMARKETING_PASSWORD or, when that is unset, from the first line of
// standard input, so that it never shows in the process list.
// With --screenshot-dir the console is saved as PNG files there and the program ends by itself.

#include <QApplication>
#include <QCommandLineParser>
#include <QDir>
#include <QTextStream>
#include <QTimer>
#include <QWidget>
#include <dlfcn.h>
#include <cstdio>
#include <exception>
#include <iostream>

namespace {

struct Module {
    void (*dbSync)(void *, void *, const char *) = nullptr;
    void (*setEmpresa)(double) = nullptr;
    void (*openConsole)(void *, unsigned int) = nullptr;
    void (*libExit)() = nullptr;
};

template <typename F> void resolve(void *library, const char *name, F &target)
{
    target = reinterpret_cast<F>(dlsym(library, name));
    if (!target)
        throw std::runtime_error(std::string("the module does not export ") + name);
}

// The host's parameter text in the module's 8-bit code page.
QByteArray parameterText(const QString &server, const QString &user, const QString &password, const QString &company)
{
    QString text = QStringLiteral("SERVER NAME=%1\r\nUSER NAME=%2\r\nPASSWORD=%3\r\n").arg(server, user, password);
    if (!company.isEmpty())
        text += QStringLiteral("DEFAULT COMPANY=%1\r\n").arg(company);
    return text.toLatin1();
}

void saveWindows(const QString &dir)
{
    QDir().mkpath(dir);
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible())
            w->grab().save(QStringLiteral("%1/%2-%3.png").arg(dir, QString::number(++n), w->objectName()));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QCommandLineParser options;
    options.setApplicationDescription(QStringLiteral("Opens the telemarketing console of the ERP."));
    options.addHelpOption();
    options.addOptions({{QStringLiteral("server"), QStringLiteral("Database: HOST:PORT/DATABASE."), QStringLiteral("server")},
                        {QStringLiteral("user"), QStringLiteral("The agent's database user."), QStringLiteral("user")},
                        {QStringLiteral("company"), QStringLiteral("Working company code."), QStringLiteral("code")},
                        {QStringLiteral("set-company"), QStringLiteral("Company to switch to after connecting."), QStringLiteral("code")},
                        {QStringLiteral("modal"), QStringLiteral("Open the console modally.")},
                        {QStringLiteral("library"), QStringLiteral("Path of libtelemarketing.so."), QStringLiteral("path"),
                         QStringLiteral(TM_DEFAULT_LIBRARY)},
                        {QStringLiteral("screenshot-dir"), QStringLiteral("Save the windows as PNG and quit."), QStringLiteral("dir")}});
    options.process(app);

    QString password = qEnvironmentVariable("TELEMARKETING_PASSWORD");
    if (password.isNull()) {
        QTextStream in(stdin);
        password = in.readLine();
    }

    void *library = dlopen(options.value(QStringLiteral("library")).toLocal8Bit().constData(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::cerr << "telemarketing-host: " << dlerror() << '\n';
        return 2;
    }
    Module module;
    try {
        resolve(library, "DBSyncXE", module.dbSync);
        resolve(library, "SetEmpresa", module.setEmpresa);
        resolve(library, "Ex_F_Telemarketing", module.openConsole);
        resolve(library, "LibExit", module.libExit);

        const QByteArray text = parameterText(options.value(QStringLiteral("server")), options.value(QStringLiteral("user")),
                                              password, options.value(QStringLiteral("company")));
        module.dbSync(nullptr, nullptr, text.constData());
        if (options.isSet(QStringLiteral("set-company")))
            module.setEmpresa(options.value(QStringLiteral("set-company")).toDouble());

        const QString shots = options.value(QStringLiteral("screenshot-dir"));
        if (!shots.isEmpty())
            QTimer::singleShot(3000, &app, [&] { saveWindows(shots); app.quit(); });
        const bool modal = options.isSet(QStringLiteral("modal"));
        module.openConsole(nullptr, modal ? 1u : 0u);
        if (!modal)
            app.exec();
    } catch (const std::exception &e) {
        std::cerr << "telemarketing-host: " << e.what() << '\n';
        if (module.libExit)
            module.libExit();
        return 1;
    }
    module.libExit();
    dlclose(library);
    return 0;
}
