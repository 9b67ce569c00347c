// The integration gateway against the checkout stand-in: addresses, methods and bodies,
// authentication, the expired-link answer, and the log with its status classes and pending rows.
#include "PaymentFixture.h"

#include "host/U_Global_Library.h"
#include "payment/MorvantaCheckout.API.Conn.h"
#include "support/TestDatabase.h"

#include <QElapsedTimer>

using namespace paytest;
using payment::Json;

namespace {

// One call's outcome. On success the result is the bare text "OK" and the service's document is
// only in the answer; on failure the result is itself an error document.
struct Exchange {
    QString result;
    // Not only HTTP codes end up here: a refused connection is expected to give 10061 and a
    // timeout 10060.
    int status = 0;
    QString answer;
};

// These service paths have no leading slash, so the gateway must put exactly one between them and
// the configured base address, whether or not that address ends in one.
const QString Links = QStringLiteral("api/public/v1/products");
const QString Orders = QStringLiteral("api/public/v2/orders");
const QString Criar = QStringLiteral("CriarLinkPagamento");

// The message is inserted as it is, without JSON escaping, so quotes in it must already be escaped
// by the caller. The errorCode stays 404 whatever the real status was: the timeout test compares a
// 10060 with this same document.
QString errorDocument(const QString &message)
{
    return QStringLiteral(R"({"errorCode":"404","status":"Erro","message":"%1"})").arg(message);
}

} // namespace

// Each request builds a new gateway, so whatever one exchange passes to the next, such as the
// token or the API address, goes through stored settings and not through the object. Requests use
// Bearer authentication unless told otherwise, so tests that need the service's normal answer call
// authorize() first.
class GatewayTest : public PaymentTest {
protected:
    // One request on a gateway of its own, as a payment operation makes it.
    Exchange request(const QString &letter, const QString &servico, const QString &parametro = {},
                     const QString &recurso = Criar, const QString &chave = QStringLiteral("1"),
                     const Json &body = Json::object(), TAutenticacao auth = TAutenticacao::OAUTH2,
                     bool verificaVigencia = false, bool dataVigente = false, const QString &metodoLog = {})
    {
        TMorvantaCheckoutConn gateway;
        Exchange exchange;
        // An empty log letter falls back to the operation letter, so a test can make the two
        // differ but cannot pass an empty log letter through this helper.
        exchange.result = gateway.RequestJson(apiId(), letter, servico, recurso, chave, body, parametro, exchange.status,
                                              exchange.answer, metodoLog.isEmpty() ? letter : metodoLog, auth,
                                              verificaVigencia, dataVigente);
        return exchange;
    }

    // A token from the service, stored as the API's current one.
    void authorize()
    {
        // The empty resource name replaces the default one on purpose: an exchange without a
        // resource is not logged, so fetching a token does not disturb tests that count or index
        // log rows.
        const Exchange token = request(QStringLiteral("I"), QStringLiteral("api/public/v2/token"), {}, {}, {},
                                       Json::object(), TAutenticacao::BASIC);
        // A failed assertion returns from this helper only; the calling test goes on, without a
        // stored token.
        ASSERT_EQ(token.result, QStringLiteral("OK")) << token.answer.toStdString();
        // The expiry lies ten minutes ahead, so the token stays current for the whole test.
        setStoredToken(QString::fromStdString(Json::parse(token.answer.toStdString())["access_token"].get<std::string>()),
                       QDateTime::currentDateTime().addSecs(600));
    }

    // A link the service knows; its id.
    QString createLink()
    {
        // Sent with Bearer authentication, so authorize() must have run before. It is logged under
        // the link creation resource with key 1, which counts for tests that look at the log
        // afterwards.
        const Exchange created = request(QStringLiteral("I"), Links, {}, Criar, QStringLiteral("1"),
                                         Json{{"name", "Pedido (1)"}, {"price", "1000"}});
        EXPECT_EQ(created.result, QStringLiteral("OK")) << created.answer.toStdString();
        return QString::fromStdString(Json::parse(created.answer.toStdString())["id"].get<std::string>());
    }

    // Needs at least one recorded request since the last clear(), because it takes the last
    // element without checking.
    QString lastPath() { return QString::fromStdString(standin().requests().back()["path"].get<std::string>()); }
};

TEST_F(GatewayTest, BaseAddressWithOrWithoutTrailingSlashGivesTheSameAddress)
{
    authorize();
    for (const QString &url : {standin().address() + u'/', standin().address()}) {
        SCOPED_TRACE(url.toStdString());
        setApiUrl(url);
        // Both addresses expect the same paths, so a request left from the first pass would hide
        // one that never arrived in the second.
        standin().clear();
        request(QStringLiteral("G"), Links, QStringLiteral("abc"));
        EXPECT_EQ(lastPath(), QStringLiteral("/api/public/v1/products/abc"));
        // Without a parameter the path is the service path alone.
        request(QStringLiteral("I"), Links, {}, Criar, QStringLiteral("1"), Json{{"name", "x"}, {"price", 1}});
        EXPECT_EQ(lastPath(), QStringLiteral("/api/public/v1/products"));
    }
}

TEST_F(GatewayTest, MethodAndBodyFollowTheOperationLetterAndTheLogItsOwnLetter)
{
    authorize();
    // The operation letter decides the HTTP method and whether a body is sent; metodoLog alone
    // decides the identificador in the log.
    struct Case {
        QString letter;
        std::string method;
        bool body;
        QString metodoLog;
        QString identificador;
    };
    // Only the first character counts and its case matters: "Get" is sent as GET, while "g"
    // matches no known letter and falls to PATCH. The last two rows give the log a different
    // letter, so "g" goes out as PATCH but is logged as CONSULTA.
    const Case cases[] = {
        {QStringLiteral("I"), "POST", true, QStringLiteral("I"), QStringLiteral("INCLUSÃO")},
        {QStringLiteral("U"), "PUT", true, QStringLiteral("U"), QStringLiteral("ALTERAÇÃO")},
        {QStringLiteral("G"), "GET", false, QStringLiteral("G"), QStringLiteral("CONSULTA")},
        {QStringLiteral("D"), "DELETE", false, QStringLiteral("D"), QStringLiteral("EXCLUSÃO")},
        {QStringLiteral("X"), "PATCH", true, QStringLiteral("X"), QStringLiteral("PATCH")},
        {QStringLiteral("g"), "PATCH", true, QStringLiteral("Gxx"), QStringLiteral("CONSULTA")}, // first letter, as written
        {QStringLiteral("Get"), "GET", false, QStringLiteral("Delete"), QStringLiteral("EXCLUSÃO")},
    };
    // The keys are deliberately not in alphabetical order, so a document type that sorted its keys
    // would fail here. The accented letter checks that text passes through unescaped.
    const Json body{{"z", "último"}, {"a", 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.letter.toStdString());
        standin().clear();
        // The letter also serves as the key, which ties the log row read below to this case.
        request(c.letter, Orders, QStringLiteral("x"), Criar, c.letter, body, TAutenticacao::OAUTH2, false, false, c.metodoLog);
        const Json sent = standin().requests().back();
        EXPECT_EQ(sent["method"], c.method);
        EXPECT_EQ(sent["auth"], "Bearer");
        EXPECT_EQ(sent["body"], c.body ? body.dump() : "");
        EXPECT_EQ(sent["contentType"], c.body ? "application/json" : "applicationx/www-form-urlencoded");
        const LogRow logged = logRows().back();
        EXPECT_EQ(logged.identificador, c.identificador);
        EXPECT_EQ(logged.chave, c.letter);
        // The log keeps the document given, body or not, with its pairs in their order.
        EXPECT_EQ(logged.envio, QStringLiteral(R"({"z":"último","a":1})"));
    }
}

TEST_F(GatewayTest, ExpiredLinkIsAnsweredOnlyForAnEmpty404OfALinkNoLongerValid)
{
    authorize();
    const QString link = createLink();
    standin().command(QStringLiteral("expire ") + link);
    const QString payments = link + QStringLiteral("/payments");

    // The last two arguments ask for the validity check and say the date is no longer valid. Only
    // this combination turns the empty 404 into "OK", and the status still reports 404.
    const Exchange expired = request(QStringLiteral("G"), Links, payments, QStringLiteral("ConsultarPagamentoIDLink"),
                                     QStringLiteral("7"), Json::object(), TAutenticacao::OAUTH2, true, false);
    EXPECT_EQ(expired.result, QStringLiteral("OK"));
    EXPECT_EQ(expired.status, 404);
    const Json document = Json::parse(expired.answer.toStdString());
    std::vector<std::string> keys;
    for (const auto &[key, value] : document.items())
        keys.push_back(key);
    // The comparison covers the order of the keys as well as their names.
    EXPECT_EQ(keys, (std::vector<std::string>{"$id", "productId", "createdDate", "orders"}));
    const Json &order = document["orders"][0];
    EXPECT_EQ(order["$id"], "2");
    EXPECT_EQ(order["orderNumber"], "");
    // Fifty characters end inside the fourth key, after "cre". This fixes the order and values of
    // the first three pairs and leaves out what follows, of which only the status is checked next.
    EXPECT_EQ(order["payment"].dump().substr(0, 50), R"({"$id":"3","price":"0","numberOfPayments":"1","cre)");
    EXPECT_EQ(order["payment"]["status"], "EXPIRED");
    EXPECT_TRUE(QDateTime::fromString(QString::fromStdString(document["createdDate"].get<std::string>()), Qt::ISODate).isValid());
    const LogRow logged = logRows().back();
    // The log goes by the status, not the result: the caller got "OK", yet the 404 is still
    // recorded as pending on the client side.
    EXPECT_EQ(logged.situacao, QStringLiteral("Integração Pendente (Cliente)"));
    EXPECT_EQ(logged.resolve, 1);

    // Still valid, or asked without the check: the same answer is a failure.
    for (const auto &[verifica, vigente] : {std::pair{true, true}, std::pair{false, false}}) {
        // The first pair asks for the check on a link that is still valid; the second does not
        // ask, so the lapsed date must have no effect.
        const Exchange failed = request(QStringLiteral("G"), Links, payments, QStringLiteral("ConsultarPagamentoIDLink"),
                                        QStringLiteral("7"), Json::object(), TAutenticacao::OAUTH2, verifica, vigente);
        // The text ends in a space because the service's answer, here empty, is appended after it.
        EXPECT_EQ(failed.result, errorDocument(QStringLiteral("Erro ao executar ")));
        EXPECT_EQ(failed.answer, failed.result);
    }
    // A 404 that says something is a failure with what it said.
    const Exchange unknown = request(QStringLiteral("G"), Links, QStringLiteral("no-such-link/payments"),
                                     QStringLiteral("ConsultarPagamentoIDLink"), QStringLiteral("7"), Json::object(),
                                     TAutenticacao::OAUTH2, true, false);
    // The raw string keeps its backslashes: the service's own document sits inside the message as
    // an escaped JSON string.
    EXPECT_EQ(unknown.result, errorDocument(QStringLiteral(R"(Erro ao executar {\"message\":\"Link não encontrado.\"})")));
    EXPECT_EQ(unknown.status, 404);
}

TEST_F(GatewayTest, StatusClassesOfTheLog)
{
    struct Case {
        int status;
        QString situacao;
        QString ultima;
        int resolve;
    };
    const QString pendencias = QStringLiteral("Integração com pendências");
    // The rows sit on the edges of each class: 414 is still the client's and 415 unknown, 511
    // still the server's and 512 unknown. The resource's last message is coarser and tells only
    // success from failure.
    const Case cases[] = {
        {200, QStringLiteral("Integração Concluida"), QStringLiteral("Integração OK"), 0},
        {299, QStringLiteral("Integração Concluida"), QStringLiteral("Integração OK"), 0},
        {400, QStringLiteral("Integração Pendente (Cliente)"), pendencias, 1},
        {414, QStringLiteral("Integração Pendente (Cliente)"), pendencias, 1},
        {415, QStringLiteral("ERRO DESCONHECIDO"), pendencias, 1},
        {499, QStringLiteral("ERRO DESCONHECIDO"), pendencias, 1},
        {500, QStringLiteral("Integração Pendente (Servidor)"), pendencias, 1},
        {511, QStringLiteral("Integração Pendente (Servidor)"), pendencias, 1},
        {512, QStringLiteral("ERRO DESCONHECIDO"), pendencias, 1},
        {599, QStringLiteral("ERRO DESCONHECIDO"), pendencias, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.status);
        // The forced status is given whatever the authentication, so this test needs no token.
        standin().command(QStringLiteral("mode status %1").arg(c.status));
        // Using the status as the key gives each exchange its own. With a shared key, 414 would
        // resolve the pending 400, and an exchange that resolves another leaves the last message
        // unchanged, so the check on it would prove nothing.
        const Exchange exchange = request(QStringLiteral("G"), Orders, QStringLiteral("x"), Criar, QString::number(c.status));
        EXPECT_EQ(exchange.status, c.status);
        EXPECT_EQ(exchange.result == u"OK", c.status < 300);
        const LogRow logged = logRows().back();
        EXPECT_EQ(logged.situacao, c.situacao);
        EXPECT_EQ(logged.resolve, c.resolve);
        EXPECT_EQ(logged.retorno, logged.mensagem);
        EXPECT_EQ(ultimaMensagem(Criar), c.ultima);
    }
}

TEST_F(GatewayTest, ARefusedConnectionIsLoggedAsServerOffline)
{
    standin().command(QStringLiteral("mode refuse"));
    const Exchange refused = request(QStringLiteral("G"), Orders, QStringLiteral("x"));
    standin().command(QStringLiteral("mode normal"));
    EXPECT_EQ(refused.status, 10061);
    // Only the start is compared, because the port that follows differs between runs.
    EXPECT_TRUE(refused.result.contains(QStringLiteral("Erro ao executar a requisição: conexão recusada por 127.0.0.1:")))
        << refused.result.toStdString();
    const LogRow logged = logRows().back();
    EXPECT_EQ(logged.situacao, QStringLiteral("Conexão Recusada (Servidor não está online)"));
    EXPECT_EQ(logged.retorno, refused.result);
    // No answer came at all, so the last message differs from the one left by an HTTP error.
    EXPECT_EQ(ultimaMensagem(Criar), QStringLiteral("Não Houve Integração"));
}

TEST_F(GatewayTest, AnAnswerSlowerThanTheTimeoutIsAbandoned)
{
    // The limit is in seconds and has to be set before request() builds its gateway.
    qputenv("TELEMARKETING_HTTP_TIMEOUT", "1");
    standin().command(QStringLiteral("mode slow 2500"));
    QElapsedTimer clock;
    clock.start();
    const Exchange slow = request(QStringLiteral("G"), Orders, QStringLiteral("x"));
    // Read before the next command, so that only the request itself is measured.
    const qint64 waited = clock.elapsed();
    standin().command(QStringLiteral("mode normal"));
    // The variable belongs to the whole process; left set, it would shorten the timeout of later
    // tests.
    qunsetenv("TELEMARKETING_HTTP_TIMEOUT");
    // The request should give up after about 1000 ms. The bound stays under the 2500 ms delay, so
    // a client that waited for the answer fails, while a slow machine still has 1400 ms to spare.
    EXPECT_LT(waited, 2400);
    EXPECT_EQ(slow.status, 10060);
    EXPECT_EQ(slow.result, errorDocument(QStringLiteral("Erro ao executar a requisição: o serviço em 127.0.0.1:%1 não "
                                                        "respondeu em 1 segundos.")
                                             .arg(standin().port())));
    EXPECT_EQ(logRows().back().situacao, QStringLiteral("ERRO DESCONHECIDO"));
}

TEST_F(GatewayTest, EachExchangeResolvesTheEarlierPendingOnesOfItsResourceOperationAndKey)
{
    // A 500 leaves each exchange pending, so the four that follow differ from one another in
    // exactly one of resource, operation and key.
    standin().command(QStringLiteral("mode status 500"));
    request(QStringLiteral("G"), Orders, QStringLiteral("x"), Criar, QStringLiteral("10"));
    request(QStringLiteral("G"), Orders, QStringLiteral("x"), Criar, QStringLiteral("11"));    // another key
    request(QStringLiteral("D"), Orders, QStringLiteral("x"), Criar, QStringLiteral("10"));    // another operation
    request(QStringLiteral("G"), Orders, QStringLiteral("x"), QStringLiteral("ConsultarLinkPagamento"),
            QStringLiteral("10")); // another resource
    // The marker is written straight into the table, so any later write of the last message by the
    // gateway would show.
    tmtest::admin().execute(QStringLiteral("UPDATE zelta_mat.integracao_recurso SET ultima_mensagem = 'marca' "
                                           "WHERE id_integracao_api = :API AND nome_recurso = :N"),
                            {{QStringLiteral("API"), apiId().toDouble()}, {QStringLiteral("N"), Criar}});
    // This repeats the first request and fails too. It still takes over the earlier row, log[0],
    // and becomes the pending one itself.
    request(QStringLiteral("G"), Orders, QStringLiteral("x"), Criar, QStringLiteral("10"));
    std::vector<LogRow> log = logRows();
    ASSERT_EQ(log.size(), 5u);
    EXPECT_EQ(log[0].resolve, 0);
    EXPECT_EQ(log[0].resolvidoPor, log[4].id);
    // Rows 1 to 3 each differ from the last request in one part, and row 4 is that request; a
    // resolvidoPor of 0 means nobody resolved it.
    for (int i : {1, 2, 3, 4}) {
        EXPECT_EQ(log[i].resolve, 1) << i;
        EXPECT_EQ(log[i].resolvidoPor, 0) << i;
    }
    // An exchange that resolved an earlier one leaves the resource's last message alone.
    EXPECT_EQ(ultimaMensagem(Criar), QStringLiteral("marca"));

    standin().command(QStringLiteral("mode status 200"));
    request(QStringLiteral("G"), Orders, QStringLiteral("x"), Criar, QStringLiteral("10"));
    log = logRows();
    // A success resolves the pending row of the same key, log[4], and needs no resolving itself,
    // so nothing stays open for key 10.
    EXPECT_EQ(log[4].resolve, 0);
    EXPECT_EQ(log[4].resolvidoPor, log[5].id);
    EXPECT_EQ(log[5].situacao, QStringLiteral("Integração Concluida"));
    EXPECT_EQ(log[5].resolve, 0);
    EXPECT_EQ(ultimaMensagem(Criar), QStringLiteral("marca"));
    // Key 12 has no earlier pending row, so this exchange does write the last message, replacing
    // the marker.
    request(QStringLiteral("G"), Orders, QStringLiteral("x"), Criar, QStringLiteral("12"));
    EXPECT_EQ(ultimaMensagem(Criar), QStringLiteral("Integração OK"));
    EXPECT_TRUE(ponteiroIntegracao(Criar).isValid());
}

TEST_F(GatewayTest, ResourcesAreFoundWhateverTheCaseOfTheirName)
{
    TMorvantaCheckoutConn gateway;
    EXPECT_TRUE(gateway.RecursoHabilitado(apiId(), QStringLiteral("criarlinkpagamento")));
    EXPECT_TRUE(gateway.RecursoHabilitado(apiId(), QStringLiteral("TOKEN")));
    // A known resource gives its service path; an unknown one, as checked below, comes back
    // exactly as it was given.
    EXPECT_EQ(gateway.RetornaNomeServico(apiId(), QStringLiteral("CONSULTARPAGAMENTOCHECKOUTORDERNUMBER")), Orders);
    EXPECT_FALSE(gateway.RecursoHabilitado(apiId(), QStringLiteral("Estornar")));
    EXPECT_EQ(gateway.RetornaNomeServico(apiId(), QStringLiteral("Estornar")), QStringLiteral("Estornar"));

    standin().command(QStringLiteral("mode status 200"));
    request(QStringLiteral("G"), Orders, QStringLiteral("x"), QStringLiteral("cRIARlINKpAGAMENTO"));
    // The row carries the registered spelling, not the one the request used.
    EXPECT_EQ(logRows().back().recurso, Criar);
    // No resource name, or one the API does not have: nothing is logged.
    request(QStringLiteral("G"), Orders, QStringLiteral("x"), QString());
    request(QStringLiteral("G"), Orders, QStringLiteral("x"), QStringLiteral("Estornar"));
    // Still the single row from before: neither of the last two requests added one.
    EXPECT_EQ(logRows().size(), 1u);
}

TEST_F(GatewayTest, AnApiWithoutAddressHasNoResourceEnabledAndAnswersWithoutAsking)
{
    // An address of blanks only has to count as missing, just like an empty one.
    for (const QString &url : {QString(), QStringLiteral("  ")}) {
        setApiUrl(url);
        TMorvantaCheckoutConn gateway;
        EXPECT_FALSE(gateway.RecursoHabilitado(apiId(), Criar));
        // Without an address the lookup returns the resource name instead of the service path.
        EXPECT_EQ(gateway.RetornaNomeServico(apiId(), Criar), Criar);
        const Exchange exchange = request(QStringLiteral("I"), Links);
        // The gateway sets this 500 itself, and so the exchange is logged in the server class
        // although nothing was sent.
        EXPECT_EQ(exchange.status, 500);
        EXPECT_EQ(exchange.result, errorDocument(QStringLiteral("URL API não informado.")));
        EXPECT_EQ(exchange.answer, exchange.result);
        EXPECT_EQ(logRows().back().situacao, QStringLiteral("Integração Pendente (Servidor)"));
    }
    EXPECT_TRUE(standin().requests().empty());
    // Only the web's schemes are spoken.
    setApiUrl(QStringLiteral("file:///etc"));
    EXPECT_EQ(request(QStringLiteral("G"), Links).result,
              errorDocument(QStringLiteral("Endereço da API inválido (só http ou https): file:///etc")));
}

TEST_F(GatewayTest, WithoutTheModuleSessionNothingIsSentNorLogged)
{
    TGlobal_Library *session = Global_Library;
    Global_Library = nullptr;
    const Exchange exchange = request(QStringLiteral("I"), Links);
    // Restored straight after the request and before any check, since the fixture and later tests
    // share this global.
    Global_Library = session;
    EXPECT_EQ(exchange.result, errorDocument(QStringLiteral("Não foi possível conectar ao banco de dados.")));
    EXPECT_TRUE(standin().requests().empty());
    EXPECT_TRUE(logRows().empty());
}

TEST_F(GatewayTest, BasicAuthenticationGetsATokenThatBearerAuthenticationUses)
{
    // With no token stored the request still goes out as Bearer, and it is the service that
    // refuses it.
    const Exchange withoutToken = request(QStringLiteral("G"), Links, QStringLiteral("x"));
    EXPECT_EQ(withoutToken.status, 401);
    authorize();
    // createLink() runs first, as an argument, so the recorded order is the refused query, the
    // token, the link creation and then this query.
    const Exchange withToken = request(QStringLiteral("G"), Links, createLink());
    EXPECT_EQ(withToken.result, QStringLiteral("OK"));
    const std::vector<Json> sent = standin().requests();
    // Nothing is cleared in this test, so the positions count from its first request.
    EXPECT_EQ(sent[0]["auth"], "Bearer");
    EXPECT_EQ(sent[1]["auth"], "Basic");
    EXPECT_EQ(sent[1]["path"], "/api/public/v2/token");
    // The token exchange has no resource: it is not in the log.
    for (const LogRow &row : logRows())
        EXPECT_FALSE(row.retorno.contains(storedToken()));
}

class GatewayHttpsTest : public PaymentTest {};

TEST_F(GatewayHttpsTest, AnUntrustedCertificateStopsTheRequestBeforeAnythingIsSent)
{
    CheckoutStandin https(CheckoutStandin::Transport::HttpsSelfSigned);
    setApiUrl(https.address() + u'/');
    TMorvantaCheckoutConn gateway;
    // Starting at -1 shows that the 0 expected below was written by the gateway and is not just
    // the initial value.
    int status = -1;
    QString answer;
    const QString result = gateway.RequestJson(apiId(), QStringLiteral("I"), Links, Criar, QStringLiteral("1"),
                                               Json{{"price", "100"}}, {}, status, answer, QStringLiteral("I"),
                                               TAutenticacao::OAUTH2, false, false);
    EXPECT_TRUE(result.contains(QStringLiteral("não é confiável"))) << result.toStdString();
    EXPECT_EQ(status, 0);
    // The connection must end during the TLS handshake, before the price or any credentials leave
    // the program.
    EXPECT_TRUE(https.requests().empty());
    ASSERT_EQ(logRows().size(), 1u);
    EXPECT_EQ(logRows()[0].situacao, QStringLiteral("ERRO DESCONHECIDO"));
}
