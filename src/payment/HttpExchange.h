#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>
#include <utility>

namespace payment {

// Status codes the integration log knows for a request that got no HTTP answer: the socket
// errors of a connection refused and of a connection that timed out.
constexpr int StatusConexaoRecusada = 10061;
constexpr int StatusTempoEsgotado = 10060;

struct HttpRequest {
    QByteArray method; // POST, PUT, GET, DELETE or PATCH
    QUrl url;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body; // sent with POST, PUT and PATCH only
};

struct HttpAnswer {
    int status = 0; // the HTTP status; without an answer, one of the codes above or 0
    QByteArray body;
    QString failure; // empty when an answer arrived; otherwise what went wrong, in Portuguese
};

// One request at a time, answered before send() returns: the GUI thread keeps painting while it
// waits (user input is held back). Certificates are always verified; an answer that does not
// complete within the timeout is abandoned.
class HttpClient {
public:
    explicit HttpClient(int timeoutSeconds);

    HttpAnswer send(const HttpRequest &request);

private:
    QNetworkAccessManager manager_;
    int timeoutSeconds_;
};

} // namespace payment
