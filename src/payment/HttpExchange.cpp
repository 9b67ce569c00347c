/*
 * Sends one HTTP request and blocks in a local event loop until the reply finishes or a timer
 * aborts it. The outcome is either the service's status and body, or a status code for the log
 * with a Portuguese explanation in failure. An HTTP error such as 500 counts as an answer here, so
 * callers must check both failure and status.
 */
#include "payment/HttpExchange.h"

#include <QCursor>
#include <QEventLoop>
#include <QGuiApplication>
#include <QNetworkReply>
#include <QSslError>
#include <QStringList>
#include <QTimer>
#include <memory>
#include <utility>

namespace payment {

namespace {

// Host for messages, with the port only when the URL names one: QUrl::port() is -1 otherwise, so
// port 8443 gives "host:8443" and no port gives "host".
QString serviceAddress(const QUrl &url)
{
    return url.port() > 0 ? QStringLiteral("%1:%2").arg(url.host(), QString::number(url.port())) : url.host();
}

// Keeps the wait cursor up while the agent waits for the service.
struct WaitCursor {
    WaitCursor()
    {
        // The override cursor exists only in a GUI application; under a plain QCoreApplication the
        // cast gives null and nothing is changed.
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    // Qt stacks override cursors, so the same test as in the constructor keeps each push matched
    // by one pop.
    ~WaitCursor()
    {
        if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
            QGuiApplication::restoreOverrideCursor();
    }
};

} // namespace

HttpClient::HttpClient(int timeoutSeconds) : timeoutSeconds_(timeoutSeconds) {}

HttpAnswer HttpClient::send(const HttpRequest &request)
{
    QNetworkRequest networkRequest(request.url);
    for (const auto &[name, value] : request.headers)
        networkRequest.setRawHeader(name, value);
    // Redirects are followed, but not from https down to http.
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    const bool withBody = request.method == "POST" || request.method == "PUT" || request.method == "PATCH";

    // Lives until send() returns, so every exit below restores the cursor.
    WaitCursor waitCursor;
    QNetworkReply *reply = withBody ? manager_.sendCustomRequest(networkRequest, request.method, request.body)
                                    : manager_.sendCustomRequest(networkRequest, request.method);
    // Shared with the connection: the reply outlives this call (deleteLater).
    const auto sslErrors = std::make_shared<QList<QSslError>>();
    // The handler only records the errors. It doesn't call ignoreSslErrors(), so a bad certificate
    // still ends the request, and the list then explains why.
    QObject::connect(reply, &QNetworkReply::sslErrors, reply,
                     [sslErrors](const QList<QSslError> &errors) { *sslErrors = errors; });
    bool timedOut = false;
    QTimer timer;
    timer.setSingleShot(true);
    // The flag is set before abort() because abort() emits finished, which ends the loop. The
    // captured reference to timedOut is valid because the timer is local and dies with this call.
    QObject::connect(&timer, &QTimer::timeout, reply, [reply, &timedOut] {
        timedOut = true;
        reply->abort();
    });
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutSeconds_ * 1000);
    // A reply that had already finished would not emit finished again, and the loop would then
    // never quit. Timers and network events still run during the wait, so other slots may execute
    // before send() returns.
    if (!reply->isFinished())
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    timer.stop();

    HttpAnswer answer;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A status may have arrived before the timeout cut the body short; such a partial answer is
    // dropped and reported as a timeout.
    if (status.isValid() && !timedOut) {
        answer.status = status.toInt();
        answer.body = reply->readAll();
        reply->deleteLater();
        return answer;
    }
    const QString address = serviceAddress(request.url);
    if (timedOut) {
        answer.status = StatusTempoEsgotado;
        answer.failure = QStringLiteral("o serviço em %1 não respondeu em %2 segundos.")
                             .arg(address, QString::number(timeoutSeconds_));
    } else if (reply->error() == QNetworkReply::ConnectionRefusedError) {
        answer.status = StatusConexaoRecusada;
        answer.failure = QStringLiteral("conexão recusada por %1: o serviço não está no ar.").arg(address);
    } else if (reply->error() == QNetworkReply::SslHandshakeFailedError) {
        // The branches from here on leave status at 0, since no HTTP status or special log code
        // applies to them.
        QStringList reasons;
        for (const QSslError &error : std::as_const(*sslErrors))
            reasons << error.errorString();
        answer.failure = QStringLiteral("o certificado do serviço em %1 não é confiável (%2); nada foi enviado.")
                             .arg(address, reasons.isEmpty() ? reply->errorString() : reasons.join(QStringLiteral("; ")));
    } else if (reply->error() == QNetworkReply::HostNotFoundError) {
        answer.failure = QStringLiteral("o servidor %1 não foi encontrado.").arg(request.url.host());
    } else if (reply->error() == QNetworkReply::RemoteHostClosedError) {
        answer.failure = QStringLiteral("o serviço em %1 fechou a conexão sem responder.").arg(address);
    } else {
        answer.failure = QStringLiteral("falha de comunicação com %1: %2").arg(address, reply->errorString());
    }
    reply->deleteLater();
    return answer;
}

} // namespace payment
