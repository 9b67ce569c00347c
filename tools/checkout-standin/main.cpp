// A local stand-in of the card-checkout service, listening on 127.0.0.1 only.
//
//   checkout-standin [--port N] [--https CERT KEY] [--adopt-unknown] [--no-control]
//
// The client credentials come from CHECKOUT_CLIENT_ID and CHECKOUT_CLIENT_SECRET. Port 0 (the
// default) lets the system choose; the first line printed is "listening PORT". Unless
// --no-control is given, control commands are read from standard input, one per line (see
// CheckoutService::command), each answered on standard output and ending with "ok" or
// "error ..."; the program ends when its standard input closes.
#include "CheckoutService.h"

#include <QAbstractHttpServer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QSocketNotifier>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <cstdio>
#include <unistd.h>

namespace {

// Bridges Qt's HTTP server and CheckoutService: a request becomes a plain Request, and the Reply
// is written back with its status. The service is held by reference, so it must outlive this
// object.
class StandinServer : public QAbstractHttpServer {
public:
    explicit StandinServer(CheckoutService &service) : service_(service) {}

    // Closing the listening socket makes new connections be refused; listening again takes the
    // same port.
    void setRefusing(bool refusing)
    {
        // Runs after each control command, so both branches test isListening and a repeated call
        // changes nothing. The port is read before close, because a closed server reports 0 and
        // the system may have chosen the number.
        for (QTcpServer *server : servers()) {
            if (refusing && server->isListening()) {
                port_ = server->serverPort();
                server->close();
            } else if (!refusing && !server->isListening()) {
                server->listen(QHostAddress::LocalHost, port_);
            }
        }
    }

protected:
    bool handleRequest(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        // The path stays percent-encoded, so a %2F inside a segment can still be told from a
        // separator. Methods without a case, such as HEAD, arrive as "OTHER".
        const CheckoutService::Request asked{
            [&] {
                switch (request.method()) {
                case QHttpServerRequest::Method::Get: return QByteArray("GET");
                case QHttpServerRequest::Method::Post: return QByteArray("POST");
                case QHttpServerRequest::Method::Put: return QByteArray("PUT");
                case QHttpServerRequest::Method::Delete: return QByteArray("DELETE");
                case QHttpServerRequest::Method::Patch: return QByteArray("PATCH");
                default: return QByteArray("OTHER");
                }
            }(),
            request.url().path(QUrl::FullyEncoded), request.url().query(), request.value("Authorization"), request.value("Content-Type"),
            request.body()};
        // The service handles the request before any delay, so its effects on the state stand even
        // if the client has gone when the wait ends.
        const CheckoutService::Reply reply = service_.handle(asked);
        if (service_.mode() == CheckoutService::Mode::Slow) {
            // Waiting here keeps serving the control commands; the client may give up meanwhile.
            QPointer<QTcpSocket> alive(socket);
            QEventLoop wait;
            QTimer::singleShot(service_.delayMs(), &wait, &QEventLoop::quit);
            wait.exec();
            // The socket may have been deleted during the wait, which leaves the QPointer null.
            // Returning true marks the request as handled, with nothing written.
            if (!alive || alive->state() != QAbstractSocket::ConnectedState)
                return true;
        }
        QHttpServerResponder responder = makeResponder(request, socket);
        const auto status = QHttpServerResponder::StatusCode(reply.status);
        // An empty body takes the overload with the status alone, so the reply's own content type
        // is not sent.
        if (reply.body.isEmpty())
            responder.write(status);
        else
            responder.write(reply.body, reply.contentType, status);
        return true;
    }

    void missingHandler(const QHttpServerRequest &request, QTcpSocket *socket) override
    {
        // handleRequest returns true on each path, so a 404 from the service travels as the status
        // of its Reply, not through here.
        makeResponder(request, socket).write(QHttpServerResponder::StatusCode::NotFound);
    }

private:
    CheckoutService &service_;
    // Holds a usable port only after setRefusing has closed a listening socket.
    quint16 port_ = 0;
};

// Flushes each line, since stdout to a pipe is buffered and the controlling process would
// otherwise wait for its "ok".
void printLine(const QString &line)
{
    std::fputs(line.toUtf8().constData(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

int fail(const QString &why)
{
    std::fputs((why + u'\n').toUtf8().constData(), stderr);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    quint16 port = 0;
    QString certificateFile, keyFile;
    bool adoptUnknown = false, control = true;
    // An option without all its values falls through to the usage error: "--https cert.pem" alone
    // fails the i + 2 test.
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == u"--port" && i + 1 < args.size())
            port = quint16(args[++i].toUInt());
        else if (args[i] == u"--https" && i + 2 < args.size()) {
            certificateFile = args[++i];
            keyFile = args[++i];
        } else if (args[i] == u"--adopt-unknown")
            adoptUnknown = true;
        else if (args[i] == u"--no-control")
            control = false;
        else
            return fail(QStringLiteral("usage: checkout-standin [--port N] [--https CERT KEY] [--adopt-unknown] [--no-control]"));
    }
    const QString clientId = qEnvironmentVariable("CHECKOUT_CLIENT_ID");
    const QString clientSecret = qEnvironmentVariable("CHECKOUT_CLIENT_SECRET");
    // An unset variable reads as empty, so unset and empty are both refused before the port is
    // opened.
    if (clientId.isEmpty() || clientSecret.isEmpty())
        return fail(QStringLiteral("set CHECKOUT_CLIENT_ID and CHECKOUT_CLIENT_SECRET"));

    // Declared before the server, and so destroyed after it, because the server keeps a reference.
    CheckoutService service(clientId, clientSecret);
    service.setAdoptUnknown(adoptUnknown);
    StandinServer server(service);
    const bool https = !certificateFile.isEmpty();
    if (https) {
        QFile certificate(certificateFile), key(keyFile);
        if (!certificate.open(QIODevice::ReadOnly) || !key.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot read the certificate or its key"));
        // Must precede listen, which decides there whether to serve TLS. The key file has to hold
        // an RSA key in PEM form.
        server.sslSetup(QSslCertificate(&certificate, QSsl::Pem), QSslKey(&key, QSsl::Rsa, QSsl::Pem));
    }
    // Returns the port really bound, or 0 on failure. With a requested port of 0 the two differ,
    // so the lines below use the bound one.
    const quint16 bound = server.listen(QHostAddress::LocalHost, port);
    if (bound == 0)
        return fail(QStringLiteral("cannot listen on 127.0.0.1:%1").arg(port));
    // Set before "listening" is printed, so a client that starts on that line already gets links
    // with the right address.
    service.setPublicAddress(
        QStringLiteral("%1://127.0.0.1:%2")
            .arg(https ? QStringLiteral("https") : QStringLiteral("http"), QString::number(bound)));
    printLine(QStringLiteral("listening %1").arg(bound));

    std::unique_ptr<QSocketNotifier> input;
    QByteArray pending;
    if (control) {
        input = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
        // Reads the descriptor directly: a buffered reader could take in several lines at once,
        // and the notifier would not fire again for those left in its buffer.
        QObject::connect(input.get(), &QSocketNotifier::activated, &app, [&] {
            char buffer[4096];
            const ssize_t count = ::read(STDIN_FILENO, buffer, sizeof buffer);
            // 0 means the input was closed and a negative count an error; both end the program.
            if (count <= 0) {
                app.quit();
                return;
            }
            pending.append(buffer, count);
            // One read may bring part of a line or several. From "a\nb" the loop runs "a" and
            // keeps "b" in pending until its newline comes.
            for (qsizetype end; (end = pending.indexOf('\n')) >= 0;) {
                const QString line = QString::fromUtf8(pending.left(end));
                pending.remove(0, end + 1);
                const QStringList answer = service.command(line);
                // Applied before the answer is printed, so whoever reads "ok" finds the port
                // already closed or open again.
                server.setRefusing(service.mode() == CheckoutService::Mode::Refuse);
                for (const QString &out : answer)
                    printLine(out);
            }
        });
    }
    return app.exec();
}
