/*
 * Imitates a payment-link service, with tokens, links and payments held in the object's own maps.
 * handle() is the HTTP side: it records the request, lets a simulated failure answer if one is
 * set, and otherwise routes by path to the token, products or orders code. Apart from the token
 * itself, the API routes need a bearer token issued here earlier. command() is the control side
 * and works on the same state, so a link created over HTTP can be paid by a command and the
 * payment then queried, captured or voided over HTTP.
 */
#include "CheckoutService.h"

#include <QRandomGenerator>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>

namespace {

// The conversion to UTC makes ISODate end in "Z"; milliseconds are dropped.
QString isoUtc(const QDateTime &moment) { return moment.toUTC().toString(Qt::ISODate); }

std::string text(const QString &value) { return value.toStdString(); }

// A price or amount written as a JSON number or as the digits of a text.
bool integerOf(const nlohmann::ordered_json &value, qint64 &out)
{
    // 3000 and "3000" both give 3000. A fraction such as 30.5 is neither an integer nor a string
    // and is refused, and so is a text like "30,00".
    if (value.is_number_integer()) {
        out = value.get<qint64>();
        return true;
    }
    if (!value.is_string())
        return false;
    bool ok = false;
    out = QString::fromStdString(value.get<std::string>()).toLongLong(&ok);
    return ok;
}

} // namespace

CheckoutService::CheckoutService(QString clientId, QString clientSecret)
    : clientId_(std::move(clientId)), clientSecret_(std::move(clientSecret))
{
}

CheckoutService::Reply CheckoutService::json(int status, const Json &document)
{
    return {status, QByteArray::fromStdString(document.dump())};
}

CheckoutService::Reply CheckoutService::message(int status, const QString &text)
{
    return json(status, Json{{"message", text.toStdString()}});
}

// Ignores case and outer spaces, so "Authorized" gives 7. Voided and canceled share 5. An unknown
// text gives 0, which orders() neither captures nor voids.
int CheckoutService::statusNumber(const QString &status)
{
    static const QHash<QString, int> numbers{
        {QStringLiteral("PENDING"), 1},  {QStringLiteral("PAID"), 2},         {QStringLiteral("DENIED"), 3},
        {QStringLiteral("EXPIRED"), 4},  {QStringLiteral("VOIDED"), 5},       {QStringLiteral("CANCELED"), 5},
        {QStringLiteral("NOT FINISHED"), 6}, {QStringLiteral("AUTHORIZED"), 7}, {QStringLiteral("CHARGEBACK"), 8}};
    return numbers.value(status.trimmed().toUpper(), 0);
}

CheckoutService::Reply CheckoutService::handle(const Request &request)
{
    // Only the word before the first space is recorded, so the request log shows "Basic" or
    // "Bearer" without the credentials.
    const QByteArray scheme = request.authorization.split(' ').value(0);
    // Recorded before the mode is looked at, so requests that get a simulated failure are listed
    // too.
    requests_.append(Json{{"method", request.method.toStdString()},
                          {"path", text(request.path)},
                          {"query", text(request.query)},
                          {"auth", scheme.toStdString()},
                          {"contentType", request.contentType.toStdString()},
                          {"body", request.body.toStdString()}});
    // The three modes handled here answer token requests as well and return before routing, so
    // links and payments stay unchanged. The other modes go on to the normal routes.
    switch (mode_) {
    case Mode::Status:
        return modeEmptyBody_ ? Reply{modeStatus_, {}} : message(modeStatus_, QStringLiteral("Falha simulada (%1).").arg(modeStatus_));
    case Mode::Garbage:
        return {200, "<html><body>502 Bad Gateway #@! isto nao e JSON", "text/html; charset=utf-8"};
    case Mode::Incomplete:
        // Well-formed JSON with a success status, but without the fields of a token, link or
        // order.
        return message(200, QStringLiteral("ok"));
    default:
        break;
    }

    // Segments as sent, each decoded on its own: an encoded "/" stays inside its segment.
    QStringList segments;
    // Empty parts are skipped, so doubled or trailing slashes do not change the route.
    for (const QString &segment : request.path.split(u'/', Qt::SkipEmptyParts))
        segments << QUrl::fromPercentEncoding(segment.toUtf8());
    // Comes before the token check because a browser opening the payment page sends no bearer
    // token.
    if (segments.size() == 2 && segments[0] == u"link" && request.method == "GET")
        return linkPage(segments[1]);
    // The size test also makes the indexes 2 and 3 used below valid.
    if (segments.size() < 4 || segments[0] != u"api" || segments[1] != u"public")
        return message(404, QStringLiteral("Recurso não encontrado."));
    // Must precede authorized(), since this is where a client gets its first token.
    if (segments[2] == u"v2" && segments[3] == u"token" && segments.size() == 4)
        return token(request);
    if (!authorized(request))
        return message(401, QStringLiteral("Authorization has been denied for this request."));
    // Passes on what follows the collection name: products/ID/payments arrives as ID and
    // "payments".
    if (segments[2] == u"v1" && segments[3] == u"products")
        return products(request, segments.mid(4));
    if (segments[2] == u"v2" && segments[3] == u"orders")
        return orders(request, segments.mid(4));
    return message(404, QStringLiteral("Recurso não encontrado."));
}

CheckoutService::Reply CheckoutService::token(const Request &request)
{
    // HTTP Basic form: id and secret joined by a colon, then base64. The header is compared whole,
    // so the scheme must be spelled exactly "Basic".
    const QByteArray expected = "Basic " + (clientId_ + u':' + clientSecret_).toUtf8().toBase64();
    if (request.method != "POST")
        return message(405, QStringLiteral("Use POST."));
    if (request.authorization != expected)
        return json(401, Json{{"error", "invalid_client"}});
    // 32 random bytes become 43 characters of URL-safe base64 once the padding is left out.
    QByteArray bytes(32, Qt::Uninitialized);
    QRandomGenerator::system()->generate(bytes.begin(), bytes.end());
    const QString token = QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
    // The expiry is fixed at issue, so a later token-seconds command affects new tokens only.
    // Earlier tokens stay valid beside the new one, and a lifetime of 0 gives a token that has
    // already expired.
    tokens_.insert(token, QDateTime::currentDateTime().addSecs(tokenSeconds_));
    return json(200, Json{{"access_token", text(token)}, {"token_type", "bearer"}, {"expires_in", tokenSeconds_}});
}

bool CheckoutService::authorized(const Request &request) const
{
    if (!request.authorization.startsWith("Bearer "))
        return false;
    // 7 is the length of "Bearer ". The strict comparison refuses a token from its expiry moment
    // on.
    const auto it = tokens_.constFind(QString::fromUtf8(request.authorization.mid(7)));
    return it != tokens_.constEnd() && QDateTime::currentDateTime() < *it;
}

CheckoutService::Link CheckoutService::newLink(const QString &id, const Json &document, qint64 price) const
{
    Link link;
    link.id = id;
    // The first eight characters of the id are the code by which linkPage() finds the link again.
    link.shortUrl = publicAddress_ + QStringLiteral("/link/") + id.left(8);
    link.document = document;
    link.price = price;
    link.created = QDateTime::currentDateTime();
    return link;
}

CheckoutService::Payment CheckoutService::newPayment(const QString &orderNumber, const QString &linkId,
                                                     const QString &status, qint64 price)
{
    Payment payment;
    payment.orderNumber = orderNumber;
    payment.linkId = linkId;
    payment.status = status;
    payment.price = price;
    payment.created = QDateTime::currentDateTime();
    // A payment still pending has not finished.
    if (statusNumber(status) != 1)
        payment.finished = payment.created;
    return payment;
}

// Returns null for an unknown id unless adoptUnknown_ is set; then an empty link with price 0 is
// created under that id. The pointer leads into links_, so do not keep it across an insertion or
// removal.
CheckoutService::Link *CheckoutService::findLink(const QString &id)
{
    auto it = links_.find(id);
    if (it == links_.end() && adoptUnknown_) {
        it = links_.insert(id, newLink(id, Json::object(), 0));
    }
    return it == links_.end() ? nullptr : &*it;
}

// An adopted payment starts as Authorized, so it can be captured or voided at once. Its price of 0
// means the amount is unknown, and orders() then applies no upper limit.
CheckoutService::Payment *CheckoutService::findPayment(const QString &orderNumber)
{
    auto it = payments_.find(orderNumber);
    if (it == payments_.end() && adoptUnknown_) {
        it = payments_.insert(orderNumber, newPayment(orderNumber, {}, QStringLiteral("Authorized"), 0));
    }
    return it == payments_.end() ? nullptr : &*it;
}

CheckoutService::Json CheckoutService::linkDocument(const Link &link) const
{
    Json document{{"id", text(link.id)}, {"shortUrl", text(link.shortUrl)}};
    for (const auto &[name, value] : link.document.items())
        if (name != "price")
            document[name] = value;
    // Written from the parsed number, not copied with the client's fields: a link created with
    // price "3000" is returned with 3000.
    document["price"] = link.price;
    // Counted from creation, so updating a link does not extend it.
    if (expirationDate_)
        document["expirationDate"] = text(isoUtc(link.created.addDays(15)));
    return document;
}

CheckoutService::Reply CheckoutService::products(const Request &request, const QStringList &segments)
{
    if (segments.isEmpty()) {
        if (request.method != "POST")
            return message(405, QStringLiteral("Use POST para criar um link."));
        // With exceptions turned off, malformed JSON yields a discarded value, which fails
        // is_object() below and ends in a 400.
        const Json document = Json::parse(request.body.toStdString(), nullptr, false);
        qint64 price = 0;
        // The order matters: document is const, and reading a missing key with [] is undefined, so
        // contains() has to come before integerOf().
        if (!document.is_object() || !document.contains("name") || !document.contains("price")
            || !integerOf(document["price"], price) || price <= 0)
            return message(400, QStringLiteral("O link precisa de \"name\" e de \"price\" inteiro positivo."));
        const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        return json(201, linkDocument(*links_.insert(id, newLink(id, document, price))));
    }
    Link *link = findLink(segments[0]);
    if (!link)
        return message(404, QStringLiteral("Link não encontrado."));
    // An expired link stays in the map but answers 404 with an empty body to any method, its
    // payments included; an unknown id gets a message instead.
    if (link->expired)
        return {404, {}};
    if (segments.size() == 2 && segments[1] == u"payments" && request.method == "GET")
        return json(200, paymentsDocument(*link));
    if (segments.size() != 1)
        return message(404, QStringLiteral("Recurso não encontrado."));
    if (request.method == "GET")
        return json(200, linkDocument(*link));
    if (request.method == "DELETE") {
        // Payments made through the link stay in payments_ and can still be queried by order
        // number. The link pointer is invalid from here on.
        links_.remove(segments[0]);
        return {204, {}};
    }
    if (request.method == "PUT") {
        const Json document = Json::parse(request.body.toStdString(), nullptr, false);
        qint64 price = 0;
        if (!document.is_object() || !document.contains("price") || !integerOf(document["price"], price) || price <= 0)
            return message(400, QStringLiteral("O link precisa de \"price\" inteiro positivo."));
        // Merges instead of replacing: fields the client leaves out keep their values. Nothing is
        // touched until the price has passed the check above.
        for (const auto &[name, value] : document.items())
            link->document[name] = value;
        link->price = price;
        return json(200, linkDocument(*link));
    }
    return message(405, QStringLiteral("Método não aceito."));
}

CheckoutService::Json CheckoutService::paymentsDocument(const Link &link) const
{
    Json orders = Json::array();
    // The root object takes "$id" 1 and each order uses two more: the newest gets 2 with 3 for its
    // payment, the next 4 and 5.
    int id = 2;
    // Walks backwards because pay appends, which puts the newest order first.
    for (auto it = link.orders.crbegin(); it != link.orders.crend(); ++it) {
        // The pay command stores the payment before adding its number to the link, so the lookup
        // finds it. Prices go out as texts here but as numbers in orderDocument().
        const Payment &payment = payments_[*it];
        orders.push_back(Json{{"$id", std::to_string(id++)},
                              {"orderNumber", text(payment.orderNumber)},
                              {"createdDate", text(isoUtc(payment.created))},
                              {"payment", Json{{"$id", std::to_string(id++)},
                                               {"price", std::to_string(payment.price)},
                                               {"numberOfPayments", "1"},
                                               {"createdDate", text(isoUtc(payment.created))},
                                               {"status", text(payment.status)}}}});
    }
    return Json{{"$id", "1"}, {"productId", text(link.id)}, {"createdDate", text(isoUtc(link.created))}, {"orders", orders}};
}

CheckoutService::Json CheckoutService::orderDocument(const Payment &payment) const
{
    Json document{{"merchantId", "00000000-0000-0000-0000-000000000000"}, {"orderNumber", text(payment.orderNumber)}};
    document["cart"] = Json{{"items", Json::array({Json{{"name", "Pedido"}, {"unitPrice", payment.price}, {"quantity", 1},
                                                         {"type", "Asset"}}})}};
    Json details{{"status", text(payment.status)},
                 {"createdDate", text(isoUtc(payment.created))},
                 {"price", payment.price},
                 {"numberOfPayments", 1},
                 {"brand", "Visa"},
                 {"authorizationCode", "012345"}};
    // Left out while a payment has no finishing moment, as with one created pending.
    if (payment.finished.isValid())
        details["finishedDate"] = text(isoUtc(payment.finished));
    document["payment"] = details;
    return document;
}

CheckoutService::Reply CheckoutService::orders(const Request &request, const QStringList &segments)
{
    if (segments.isEmpty())
        return message(404, QStringLiteral("Informe o número do pedido."));
    Payment *payment = findPayment(segments[0]);
    if (!payment)
        return message(404, QStringLiteral("Pedido não encontrado."));
    if (segments.size() == 1 && request.method == "GET")
        return json(200, orderDocument(*payment));
    // From here on the route must be a PUT to capture or void.
    if (segments.size() != 2 || request.method != "PUT" || (segments[1] != u"capture" && segments[1] != u"void"))
        return message(404, QStringLiteral("Recurso não encontrado."));
    // Without an amount the full price applies. With a price of 3150, amount=1000 is accepted,
    // while 4000, 0 or a non-number gets a 400.
    qint64 amount = payment->price;
    const QString given = QUrlQuery(request.query).queryItemValue(QStringLiteral("amount"));
    if (!given.isEmpty()) {
        bool ok = false;
        amount = given.toLongLong(&ok);
        if (!ok || amount <= 0)
            return message(400, QStringLiteral("amount inválido."));
        if (payment->price > 0 && amount > payment->price)
            return message(400, QStringLiteral("amount maior que o valor autorizado."));
    }
    const int status = statusNumber(payment->status);
    const bool capture = segments[1] == u"capture";
    // Only an authorised payment (7) can be captured; voiding below also accepts a paid one (2).
    if (capture && status == 7) {
        payment->status = QStringLiteral("Paid");
        payment->captured = amount;
        payment->finished = QDateTime::currentDateTime();
        return json(200, Json{{"success", true}, {"status", 2}, {"amount", amount}});
    }
    if (!capture && (status == 2 || status == 7)) {
        // The status becomes Voided whatever amount was given; the amount is only echoed.
        payment->status = QStringLiteral("Voided");
        return json(200, Json{{"success", true}, {"status", 5}, {"amount", amount}});
    }
    // A refused operation still answers 200, with success false and the unchanged status, so the
    // caller has to read the body.
    return json(200, Json{{"success", false}, {"status", status}});
}

CheckoutService::Reply CheckoutService::linkPage(const QString &code) const
{
    for (const Link &link : links_) {
        // Including the slash makes the code match the whole last part of the address, not just
        // its ending.
        if (link.shortUrl.endsWith(u'/' + code)) {
            // The name is the client's text, so it is escaped before it enters the HTML. The price
            // is in cents: 3150 shows as 31.50.
            const QString name = QString::fromStdString(link.document.value("name", std::string("Pedido"))).toHtmlEscaped();
            return {200,
                    QStringLiteral("<html><head><meta charset=\"utf-8\"><title>Pagamento</title></head><body><h1>%1</h1>"
                                   "<p>Valor: R$ %2</p><p>Página de pagamento do serviço local de teste.</p></body></html>")
                        .arg(name, QString::number(double(link.price) / 100, 'f', 2))
                        .toUtf8(),
                    "text/html; charset=utf-8"};
        }
    }
    return {404, "<html><body>Link não encontrado.</body></html>", "text/html; charset=utf-8"};
}

// Carries out one control line. The reply ends with "ok", after any result lines, or is a single
// line starting with "error".
QStringList CheckoutService::command(const QString &line)
{
    // Runs of spaces collapse, so a status of several words is rejoined by rest() with single
    // spaces.
    const QStringList words = line.simplified().split(u' ', Qt::SkipEmptyParts);
    const QString name = words.value(0);
    const auto rest = [&words](int from) { return words.mid(from).join(u' '); };
    if (name == u"mode" && words.size() >= 2) {
        const QString &kind = words[1];
        // Reset by each mode command, so "empty" lasts no longer than the status mode it was given
        // with.
        modeEmptyBody_ = false;
        if (kind == u"normal")
            mode_ = Mode::Normal;
        else if (kind == u"garbage")
            mode_ = Mode::Garbage;
        else if (kind == u"incomplete")
            mode_ = Mode::Incomplete;
        else if (kind == u"refuse")
            mode_ = Mode::Refuse;
        else if (kind == u"status" && words.size() >= 3) {
            mode_ = Mode::Status;
            modeStatus_ = words[2].toInt();
            // "mode status 500 empty" answers 500 without a body. value() gives an empty string
            // when the word is absent, where [] would be out of range.
            modeEmptyBody_ = words.value(3) == u"empty";
        } else if (kind == u"slow" && words.size() >= 3) {
            mode_ = Mode::Slow;
            delayMs_ = words[2].toInt();
        } else
            return {QStringLiteral("error unknown mode")};
        return {QStringLiteral("ok")};
    }
    if (name == u"expire" && words.size() == 2) {
        // Goes through findLink(), so with adoption on an unknown id can be expired too.
        Link *link = findLink(words[1]);
        if (!link)
            return {QStringLiteral("error no such link")};
        link->expired = true;
        return {QStringLiteral("ok")};
    }
    if (name == u"pay" && words.size() >= 4) {
        Link *link = findLink(words[1]);
        if (!link)
            return {QStringLiteral("error no such link")};
        // "-" asks for a generated number, padded to six digits: a sequence of 1 gives ord-000001.
        const QString number = words[2] == u"-" ? QStringLiteral("ord-%1").arg(++sequence_, 6, 10, QLatin1Char('0')) : words[2];
        // The payment takes the link's price as it is now; a later PUT on the link does not alter
        // it.
        payments_.insert(number, newPayment(number, link->id, rest(3), link->price));
        link->orders.append(number);
        return {QStringLiteral("order ") + number, QStringLiteral("ok")};
    }
    if (name == u"order-status" && words.size() >= 3) {
        Payment *payment = findPayment(words[1]);
        if (!payment)
            return {QStringLiteral("error no such order")};
        payment->status = rest(2);
        return {QStringLiteral("ok")};
    }
    if (name == u"token-seconds" && words.size() == 2) {
        tokenSeconds_ = words[1].toInt();
        return {QStringLiteral("ok")};
    }
    if (name == u"expiration-date" && words.size() == 2) {
        expirationDate_ = words[1] == u"on";
        return {QStringLiteral("ok")};
    }
    if (name == u"forget-tokens") {
        // Clients still holding an unexpired token get a 401 on their next API call, which lets a
        // test exercise renewal.
        tokens_.clear();
        return {QStringLiteral("ok")};
    }
    if (name == u"requests") {
        QStringList lines;
        for (const Json &request : requests_)
            lines << QString::fromStdString(request.dump());
        lines << QStringLiteral("ok");
        return lines;
    }
    if (name == u"clear") {
        // Empties the request log only; links, payments, tokens and the mode remain.
        requests_.clear();
        return {QStringLiteral("ok")};
    }
    // A known name with the wrong number of words fails its condition above and ends here too.
    return {QStringLiteral("error unknown command")};
}
