#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>

// The card-checkout service as the module sees it: a token for the client's credentials, payment
// links ("products") with the payments made through them, and the orders of those payments with
// their capture and void. State lives in memory for the life of the process.
class CheckoutService {
public:
    using Json = nlohmann::ordered_json;

    struct Request {
        QByteArray method;
        QString path;  // as sent (percent-encoded), without the query
        QString query; // "amount=123", or empty
        QByteArray authorization;
        QByteArray contentType;
        QByteArray body;
    };
    struct Reply {
        int status = 200;
        QByteArray body; // empty: no body at all
        QByteArray contentType = "application/json; charset=utf-8";
    };

    // What every answer does, whatever was asked.
    enum class Mode { Normal, Status, Garbage, Incomplete, Slow, Refuse };

    CheckoutService(QString clientId, QString clientSecret);
    // Where the service is reached ("http://127.0.0.1:PORT"): the links' pages live there.
    void setPublicAddress(const QString &address) { publicAddress_ = address; }

    Reply handle(const Request &request);

    // A control command (one line); returns the lines to print, the last one "ok" or "error ...".
    QStringList command(const QString &line);

    Mode mode() const { return mode_; }
    int delayMs() const { return delayMs_; }
    // Links and orders the service never saw are taken as existing (for the demo company's data).
    void setAdoptUnknown(bool on) { adoptUnknown_ = on; }

private:
    struct Payment {
        QString orderNumber;
        QString linkId;
        QString status; // as the service writes it ("Paid", "Authorized", ...)
        qint64 price = 0; // hundredths; 0 for an adopted order (no limit known)
        QDateTime created;
        QDateTime finished;
        qint64 captured = 0;
    };
    struct Link { // NOLINT(bugprone-exception-escape): the JSON document moves without throwing
        QString id;
        QString shortUrl;
        Json document;
        qint64 price = 0;
        QDateTime created;
        bool expired = false;
        QStringList orders;
    };

    Link newLink(const QString &id, const Json &document, qint64 price) const;
    static Payment newPayment(const QString &orderNumber, const QString &linkId, const QString &status, qint64 price);
    Reply token(const Request &request);
    Reply products(const Request &request, const QStringList &segments);
    Reply orders(const Request &request, const QStringList &segments);
    Reply linkPage(const QString &code) const;
    Json linkDocument(const Link &link) const;
    Json paymentsDocument(const Link &link) const;
    Json orderDocument(const Payment &payment) const;
    Link *findLink(const QString &id);
    Payment *findPayment(const QString &orderNumber);
    bool authorized(const Request &request) const;
    static Reply json(int status, const Json &document);
    static Reply message(int status, const QString &text);
    static int statusNumber(const QString &status);

    QString clientId_;
    QString clientSecret_;
    QString publicAddress_;
    QHash<QString, QDateTime> tokens_; // token -> valid until
    int tokenSeconds_ = 1200;
    bool expirationDate_ = true;
    bool adoptUnknown_ = false;
    QHash<QString, Link> links_;
    QHash<QString, Payment> payments_;
    QList<Json> requests_; // what was asked, for the tests (no credentials)
    Mode mode_ = Mode::Normal;
    int modeStatus_ = 500;
    bool modeEmptyBody_ = false;
    int delayMs_ = 0;
    int sequence_ = 0;
};
