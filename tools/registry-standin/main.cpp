// A local stand-in of the states' taxpayer-registry (Sintegra) pages, listening on 127.0.0.1 only.
//
//   registry-standin [--port N] [--code CODE] [--state UF=enabled|not-enabled|silent|changed]...
//                    [--exit-with-stdin]
//
// Pages: GET /sintegra/<uf> (the state's consultation form), GET /sintegra/<uf>/consulta (its
// answer), GET /sintegra/imagem (the picture code, CODE, default "K7M2P"). Every state answers
// "HABILITADO" unless told otherwise; by default BA answers "NÃO HABILITADO", AM never answers and
// SC has a redesigned page. Port 0 (the default) lets the system choose; the first line printed
// is "listening PORT". With --exit-with-stdin the program ends when its standard input closes.
#include "StatePages.h"

#include <QAbstractHttpServer>
#include <QGuiApplication>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QSocketNotifier>
#include <QTcpSocket>
#include <cstdio>
#include <unistd.h>

namespace {

// Maps request paths to StatePages. Returning false from handleRequest passes the request to
// missingHandler, which answers 404. The pages are held by const reference, so they must outlive
// the server and are not changed through it.
class RegistryServer : public QAbstractHttpServer {
public:
    explicit RegistryServer(const StatePages &pages) : pages_(pages) {}

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        // Skipping empty parts makes "/sintegra/sp/" the same as "/sintegra/sp": two parts.
        const QStringList parts = request.url().path().split(u'/', Qt::SkipEmptyParts);
        if (parts.size() < 2 || parts[0] != u"sintegra" || request.method() != QHttpServerRequest::Method::Get)
            return false;
        // Tested before the second part is taken as a state, or "IMAGEM" would be looked up as one
        // and not found.
        if (parts.size() == 2 && parts[1] == u"imagem") {
            reply(request, socket, pages_.picture(), "image/png");
            return true;
        }
        // The layouts and behaviours are keyed in upper case, while the forms' own addresses carry
        // the state in lower case.
        const QString uf = parts[1].toUpper();
        QByteArray body;
        if (parts.size() == 2) {
            body = pages_.consultationPage(uf);
        } else if (parts.size() == 3 && parts[2] == u"consulta") {
            // Returning true claims the request without writing anything, so the client waits
            // until it gives up. Only the answer is withheld; the consultation page of a silent
            // state still loads.
            if (pages_.behaviour(uf) == StatePages::Behaviour::Silent)
                return true; // the request stays open and unanswered
            body = pages_.answerPage(uf, QUrlQuery(request.url()));
        } else if (parts.size() == 3 && parts[2] == u"retorno") {
            // The same page whatever the state part says, known or not.
            body = pages_.returnPage();
        }
        // Covers both an unknown state and a path of another shape, since body stays empty for
        // each.
        if (body.isEmpty())
            return false;
        reply(request, socket, body, "text/html; charset=utf-8");
        return true;
    }

    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
    }

private:
    void reply(const QHttpServerRequest &request, QTcpSocket *socket, const QByteArray &body, const char *type)
    {
        makeResponder(request, socket).write(body, type, QHttpServerResponder::StatusCode::Ok);
    }

    const StatePages &pages_;
};

// Writes to stderr, leaving stdout to the "listening" line, and returns the exit code for main to
// pass on.
int fail(const QString &why)
{
    std::fputs((why + u'\n').toUtf8().constData(), stderr);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    // The picture code is drawn without any display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Drawing text with QPainter needs a QGuiApplication. It picks its platform plugin while being
    // constructed, so the variable has to be set before this line; a value already in the
    // environment is kept.
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    const QString usage = QStringLiteral("usage: registry-standin [--port N] [--code CODE] "
                                         "[--state UF=enabled|not-enabled|silent|changed]... [--exit-with-stdin]");
    const QMap<QString, StatePages::Behaviour> behaviours{{QStringLiteral("enabled"), StatePages::Behaviour::Enabled},
                                                          {QStringLiteral("not-enabled"),
                                                           StatePages::Behaviour::NotEnabled},
                                                          {QStringLiteral("silent"), StatePages::Behaviour::Silent},
                                                          {QStringLiteral("changed"),
                                                           StatePages::Behaviour::ChangedLayout}};
    quint16 port = 0;
    QString code = QStringLiteral("K7M2P");
    // Defaults that --state overwrites by key: "--state ba=enabled" replaces the BA entry, and of
    // two options for one state the later wins.
    QMap<QString, StatePages::Behaviour> states{{QStringLiteral("BA"), StatePages::Behaviour::NotEnabled},
                                                {QStringLiteral("AM"), StatePages::Behaviour::Silent},
                                                {QStringLiteral("SC"), StatePages::Behaviour::ChangedLayout}};
    bool exitWithStdin = false;
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == u"--port" && i + 1 < args.size()) {
            port = quint16(args[++i].toUInt());
        } else if (args[i] == u"--code" && i + 1 < args.size()) {
            code = args[++i];
        } else if (args[i] == u"--state" && i + 1 < args.size()) {
            // "MG=silent" gives two parts. "MG" gives one and "MG=a=b" three, so both end in the
            // usage message, as does an unknown word after the sign.
            const QStringList pair = args[++i].split(u'=');
            if (pair.size() != 2 || !behaviours.contains(pair[1]))
                return fail(usage);
            states[pair[0].toUpper()] = behaviours.value(pair[1]);
        } else if (args[i] == u"--exit-with-stdin") {
            exitWithStdin = true;
        } else {
            return fail(usage);
        }
    }

    StatePages pages(code);
    // The behaviours are all in place before the server starts to listen, so the first request
    // already sees them.
    for (auto it = states.cbegin(); it != states.cend(); ++it)
        pages.setBehaviour(it.key(), it.value());
    RegistryServer server(pages);
    // Gives the bound port, which is the one to announce when 0 was asked for, or 0 on failure.
    const quint16 bound = server.listen(QHostAddress::LocalHost, port);
    if (bound == 0)
        return fail(QStringLiteral("cannot listen on 127.0.0.1:%1").arg(port));
    std::printf("listening %u\n", unsigned(bound));
    // Without the flush a parent process reading through a pipe would not get the port while the
    // program runs.
    std::fflush(stdout);

    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    // When disabled, the notifier ignores the input, so a program started with its input already
    // closed keeps running.
    input.setEnabled(exitWithStdin);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&app] {
        char buffer[256];
        // The bytes are dropped, but they must be read or the notifier would fire again at once.
        // End of input and a read error both quit.
        if (::read(STDIN_FILENO, buffer, sizeof buffer) <= 0)
            app.quit();
    });
    return app.exec();
}
