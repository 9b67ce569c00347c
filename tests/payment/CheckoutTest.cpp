// The card-checkout operations against the stand-in: checks, paths, bodies, tokens and what each
// records on the order.
#include "OrderFixture.h"

#include "payment/Cielo.API.Checkout.h"
#include "support/TestDatabase.h"

#include <functional>

using namespace paytest;
using payment::Json;

namespace {

using Operation = QString (TCieloCheckout::*)(const QString &, QString &);

// Couples an operation with a printable name, so that an expectation inside a loop can say which
// operation failed.
struct Named {
    const char *name;
    Operation operation;
};

// RefusalsBeforeAnythingIsSent runs the whole table against an order of another charge type and
// expects the same text from each entry. An operation added here therefore has to make that check
// before its own ones.
const Named Operations[] = {
    {"CriarLinkPagamento", &TCieloCheckout::CriarLinkPagamento},
    {"AtualizarLinkPagamento", &TCieloCheckout::AtualizarLinkPagamento},
    {"ConsultarLinkPagamento", &TCieloCheckout::ConsultarLinkPagamento},
    {"ExcluirLinkPagamento", &TCieloCheckout::ExcluirLinkPagamento},
    {"ConsultarPagamentoIDLink", &TCieloCheckout::ConsultarPagamentoIDLink},
    {"ConsultarPagamentoCheckoutOrderNumber", &TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber},
    {"CapturarTransacao", &TCieloCheckout::CapturarTransacao},
    {"CancelarTransacao", &TCieloCheckout::CancelarTransacao},
};

// Json values compare with std::string, and gtest prints it readably, so QString values pass
// through here as UTF-8.
std::string str(const QString &text) { return text.toStdString(); }

} // namespace

class CheckoutTest : public OrderPaymentTest {
protected:
    QString run(Operation operation, QString *answer = nullptr)
    {
        QString json;
        // The operation is a pointer to a member, hence the call through .* on a temporary, which
        // lives until the end of this statement.
        QString result = (TCieloCheckout().*operation)(key(), json);
        if (answer)
            *answer = json;
        return result;
    }

    // The requests to the service's resources (the token requests left out).
    std::vector<Json> resourceRequests()
    {
        std::vector<Json> result;
        for (const Json &request : standin().requests())
            if (request["path"] != "/api/public/v2/token")
                result.push_back(request);
        return result;
    }

    // Adds the comparison's true or false as 1 or 0. Like resourceRequests(), it sees only what
    // arrived since the last clear().
    int tokenRequests()
    {
        int count = 0;
        for (const Json &request : standin().requests())
            count += request["path"] == "/api/public/v2/token";
        return count;
    }
};

TEST_F(CheckoutTest, CreatingALinkSendsTheLinkDocumentAndRecordsTheLink)
{
    // A second of slack, so that a recorded date rounded down to the whole second still passes the
    // not-earlier check below.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    QString answer;
    ASSERT_EQ(run(&TCieloCheckout::CriarLinkPagamento, &answer), QStringLiteral("OK")) << str(answer);

    const std::vector<Json> sent = resourceRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0]["method"], "POST");
    EXPECT_EQ(sent[0]["path"], "/api/public/v1/products");
    const Json body = Json::parse(sent[0]["body"].get<std::string>());
    std::vector<std::string> keys;
    for (const auto &[name, value] : body.items())
        keys.push_back(name);
    // The order of the keys is compared too, which works only while Json keeps the order of the
    // document. A sorting JSON type would put "SoftDescriptor" before "Type" and fail here.
    EXPECT_EQ(keys, (std::vector<std::string>{"Type", "name", "description", "showDescription", "price", "weight", "shipping",
                                              "SoftDescriptor"}));
    EXPECT_EQ(body["Type"], "Asset");
    EXPECT_EQ(body["name"], str(QStringLiteral("Pedido (%1)").arg(numeroPedido())));
    EXPECT_EQ(body["showDescription"], "true");
    // The price is text in cents: the item's 30,00 plus the 5 percent checked further down gives
    // 31,50, sent as "3150".
    EXPECT_EQ(body["price"], "3150");
    // The description below shows the same weight as 60,000 KG with a decimal comma; here it goes
    // out in thousandths, 60 x 1000.
    EXPECT_EQ(body["weight"], "60000");
    // Compares the whole object as compact text, so an additional member in "shipping" would fail
    // as well.
    EXPECT_EQ(body["shipping"].dump(), R"({"type":"Free"})");
    EXPECT_EQ(body["SoftDescriptor"], str(QStringLiteral("Pedido") + numeroPedido()));
    // Reads the product's description from the order's item, so the expectation follows whatever
    // product the fixture put on the order.
    const QString produto = tmtest::admin()
                                .scalar(QStringLiteral("SELECT pr.descricao FROM zelta_ven.item_pedido i JOIN zelta_ven.produto pr "
                                                       "USING (sequencial_produto) WHERE i.sequencial_pedido = :P"),
                                        {{QStringLiteral("P"), order()}})
                                .toString();
    // Only the first 20 characters of the product's description are sent, and the closing bar is
    // there even after a single item.
    EXPECT_EQ(body["description"], str(produto.left(20) + QStringLiteral(" -     60,000(KG) - R$30,00|")));

    const Json link = Json::parse(str(answer));
    const OrderRow row = orderRow();
    // The order keeps the identifier and the short address exactly as the service answered them;
    // the later operations build their path from this identifier.
    EXPECT_EQ(str(row.idLink), link["id"]);
    EXPECT_EQ(str(row.urlLink), link["shortUrl"]);
    EXPECT_EQ(row.situacao, QStringLiteral("E"));
    EXPECT_EQ(row.cartaoSituacao, QStringLiteral("P"));
    const std::vector<HistoryRow> rows = history();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].operacao, QStringLiteral("A"));
    EXPECT_EQ(rows[0].status, 1);
    // The history holds the value in currency units, 31.5, while the request carried it in cents.
    EXPECT_DOUBLE_EQ(rows[0].valor.toDouble(), 31.5);
    EXPECT_EQ(rows[0].link, row.urlLink);
    EXPECT_GE(rows[0].data, before);
    // Both dates have to be identical, not just close to each other.
    EXPECT_EQ(rows[0].data, rows[0].dataEvento);
    // The service's expiration (15 days on in the stand-in), in the workstation's time.
    const QDateTime expiration = QDateTime::fromString(QString::fromStdString(link["expirationDate"]), Qt::ISODate);
    EXPECT_EQ(rows[0].vigencia, expiration.toLocalTime());
    EXPECT_EQ(notifications(), 1);
    // The pre-authorisation percentage is the species' one.
    EXPECT_EQ(tmtest::admin()
                  .scalar(QStringLiteral("SELECT percentual_pre_autorizacao FROM zelta_ven.pedido WHERE sequencial_pedido = :P"),
                          {{QStringLiteral("P"), order()}})
                  .toDouble(),
              5);
    const LogRow logged = logRows().back();
    EXPECT_EQ(logged.recurso, QStringLiteral("CriarLinkPagamento"));
    EXPECT_EQ(logged.identificador, QStringLiteral("INCLUSÃO"));
    EXPECT_EQ(logged.chave, key());
    EXPECT_EQ(logged.situacao, QStringLiteral("Integração Concluida"));
}

TEST_F(CheckoutTest, ALinkWithoutExpirationIsValidFor360Hours)
{
    // Must come before the link is created, because the date is missing from the creation's
    // answer. It is switched on again straight after, so that later links carry it.
    standin().command(QStringLiteral("expiration-date off"));
    createLink();
    standin().command(QStringLiteral("expiration-date on"));
    // 360 hours are 1,296,000 seconds, or 15 days, counted from now because the service gave no
    // date.
    const QDateTime expected = QDateTime::currentDateTime().addSecs(360 * 3600);
    // The expected moment is taken after the operation ran, so the two differ by the time in
    // between; five seconds of tolerance cover it.
    EXPECT_LE(qAbs(history().back().vigencia.secsTo(expected)), 5);
}

TEST_F(CheckoutTest, UpdatingQueryingAndDeletingTheLink)
{
    const QString link = createLink();
    // Drops the creation and its token request, so that the indices 0 to 2 below stand for the
    // update, the query and the deletion.
    standin().clear();
    ASSERT_EQ(run(&TCieloCheckout::AtualizarLinkPagamento), QStringLiteral("OK"));
    ASSERT_EQ(run(&TCieloCheckout::ConsultarLinkPagamento), QStringLiteral("OK"));
    ASSERT_EQ(run(&TCieloCheckout::ExcluirLinkPagamento), QStringLiteral("OK"));
    const std::vector<Json> sent = resourceRequests();
    ASSERT_EQ(sent.size(), 3u);
    const std::string path = "/api/public/v1/products/" + str(link);
    EXPECT_EQ(sent[0]["method"], "PUT");
    EXPECT_EQ(sent[0]["path"], path);
    // The update's document differs from the creation's, which does send "showDescription".
    EXPECT_FALSE(Json::parse(sent[0]["body"].get<std::string>()).contains("showDescription"));
    EXPECT_EQ(sent[1]["method"], "GET");
    EXPECT_EQ(sent[1]["path"], path);
    EXPECT_EQ(sent[1]["body"], "");
    EXPECT_EQ(sent[2]["method"], "DELETE");
    EXPECT_EQ(sent[2]["path"], path);

    const OrderRow row = orderRow();
    EXPECT_TRUE(row.idLink.isEmpty());
    EXPECT_TRUE(row.urlLink.isEmpty());
    EXPECT_EQ(row.situacao, QStringLiteral("E")); // kept
    EXPECT_EQ(row.cartaoSituacao, QStringLiteral("C"));
    const std::vector<HistoryRow> rows = history();
    // One row for each operation in turn, with rows[0] coming from createLink().
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[1].operacao, QStringLiteral("A"));
    EXPECT_EQ(rows[2].operacao, QStringLiteral("A"));
    EXPECT_EQ(rows[3].operacao, QStringLiteral("C"));
    EXPECT_EQ(rows[3].status, 5);
    // The cancelling row carries no value, no validity and no link, unlike the rows with operation
    // "A" that a link's creation writes.
    EXPECT_TRUE(rows[3].valor.isNull());
    EXPECT_FALSE(rows[3].vigencia.isValid());
    EXPECT_TRUE(rows[3].link.isEmpty());
    EXPECT_EQ(notifications(), 3); // created, updated, queried
    // GET and DELETE log the empty object they were given.
    EXPECT_EQ(logRows().back().envio, QStringLiteral("{}"));
    EXPECT_EQ(logRows().back().identificador, QStringLiteral("EXCLUSÃO"));
}

TEST_F(CheckoutTest, RefusalsBeforeAnythingIsSent)
{
    const QString naoCielo = QStringLiteral("Espécie de Cobrança não configurada para Checkout Cielo, Verifique.");
    // The other fields are filled in and the card state is not the cancelled one, so the charge
    // type is the only reason left for a refusal. Charge type 1 stands for one that is not set up
    // for this checkout.
    setOrder(QStringLiteral("id_especie_cobranca = 1, cartao_situacao = 'P', id_link = 'x', order_number_link = 'y'"));
    for (const Named &op : Operations)
        EXPECT_EQ(run(op.operation), naoCielo) << op.name;

    // Puts the right charge type back, so that the check for the link is reached.
    setOrder(QStringLiteral("id_especie_cobranca = :E, id_link = NULL"), {{QStringLiteral("E"), especie()}});
    const QString semLink = QStringLiteral("ID Link Checkout Cielo não localizado, Verifique.");
    EXPECT_EQ(run(&TCieloCheckout::AtualizarLinkPagamento), semLink);
    EXPECT_EQ(run(&TCieloCheckout::ConsultarLinkPagamento), semLink);
    EXPECT_EQ(run(&TCieloCheckout::ExcluirLinkPagamento), semLink);
    EXPECT_EQ(run(&TCieloCheckout::ConsultarPagamentoIDLink), semLink);
    // An identifier made of blanks counts as missing, just like NULL.
    setOrder(QStringLiteral("id_link = '   '"));
    EXPECT_EQ(run(&TCieloCheckout::ConsultarLinkPagamento), semLink);

    // Only a card state of "C" is needed for this refusal; the order number 'y' set above is still
    // in place.
    setOrder(QStringLiteral("cartao_situacao = 'C'"));
    EXPECT_EQ(run(&TCieloCheckout::CancelarTransacao),
              QStringLiteral("A Transação já está cancelado no sistema Cielo, Verifique."));

    // Text that is no number, a number without an order and a null key all end in the same answer.
    // These calls bypass run(), which passes the fixture's own key.
    for (const QString &missing : {QStringLiteral("abc"), QStringLiteral("999999999999"), QString()}) {
        QString answer;
        EXPECT_EQ(TCieloCheckout().ConsultarLinkPagamento(missing, answer), QStringLiteral("Pedido não foi encontrado, Verifique."));
    }
    // Looks at the unfiltered requests, so it also proves that no refusal above went as far as
    // asking for a token.
    EXPECT_TRUE(standin().requests().empty());
    EXPECT_TRUE(history().empty());
}

TEST_F(CheckoutTest, AnIdFromTheServiceStaysOneSegmentOfThePath)
{
    // An identifier with path separators and a question mark, which would reach another resource
    // if it were put into the address unescaped.
    setOrder(QStringLiteral("id_link = '../../v2/token?x=1'"));
    // With a valid token in store no token request is made, so the one request that arrives is the
    // query itself. The token need not be known to the service, since the result is not looked at.
    setStoredToken(QStringLiteral("qualquer"), QDateTime::currentDateTime().addSecs(600));
    run(&TCieloCheckout::ConsultarLinkPagamento);
    const std::vector<Json> sent = standin().requests();
    ASSERT_EQ(sent.size(), 1u);
    // "/" becomes %2F, "?" becomes %3F and "=" becomes %3D, while the dots stay. The empty query
    // below confirms that the question mark did not start one.
    EXPECT_EQ(sent[0]["path"], "/api/public/v1/products/..%2F..%2Fv2%2Ftoken%3Fx%3D1");
    EXPECT_EQ(sent[0]["query"], "");
}

TEST_F(CheckoutTest, AnOperationWhoseResourceIsNotConfiguredSendsNothing)
{
    // The link has to exist first; without it both operations would stop at the missing-link
    // refusal and the missing resource would not be reached.
    createLink();
    standin().clear();
    removeResource(QStringLiteral("ConsultarLinkPagamento"));
    removeResource(QStringLiteral("ExcluirLinkPagamento"));
    QString answer = QStringLiteral("stale");
    EXPECT_EQ(run(&TCieloCheckout::ConsultarLinkPagamento, &answer), QStringLiteral("Retorno da API vazio. Por favor verifique."));
    EXPECT_TRUE(answer.isEmpty());
    // Deleting records the link as cancelled all the same.
    EXPECT_EQ(run(&TCieloCheckout::ExcluirLinkPagamento), QStringLiteral("OK"));
    // The token from createLink() is still valid, so not even a token request is expected.
    EXPECT_TRUE(standin().requests().empty());
    EXPECT_EQ(orderRow().cartaoSituacao, QStringLiteral("C"));
    EXPECT_TRUE(orderRow().idLink.isEmpty());
}

TEST_F(CheckoutTest, TheTokenIsRenewedOnlyWhenItsValidityHasPassed)
{
    createLink(); // no validity stored: renewed
    EXPECT_EQ(tokenRequests(), 1);
    const QString token = storedToken();
    EXPECT_FALSE(token.isEmpty());
    // A new token is kept for 1200 seconds, 20 minutes, from the moment it is stored; the
    // tolerance covers the time the calls take.
    EXPECT_LE(qAbs(storedTokenValidity().secsTo(QDateTime::currentDateTime().addSecs(1200))), 5);

    // Restarts the count, so that the zero below speaks for this query alone.
    standin().clear();
    ASSERT_EQ(run(&TCieloCheckout::ConsultarLinkPagamento), QStringLiteral("OK"));
    EXPECT_EQ(tokenRequests(), 0);

    // One second past the validity is enough to call for a new token, even though the service
    // still knows the old one.
    setStoredToken(token, QDateTime::currentDateTime().addSecs(-1));
    ASSERT_EQ(run(&TCieloCheckout::ConsultarLinkPagamento), QStringLiteral("OK"));
    EXPECT_EQ(tokenRequests(), 1);
    // The renewed token has replaced the old one in the database, where the next operation finds
    // it.
    EXPECT_NE(storedToken(), token);
}

TEST_F(CheckoutTest, AFailedTokenRequestLeavesTheStoredTokenInUse)
{
    createLink();
    const QString token = storedToken();
    // Keeps the token but dates its validity back, which forces an attempt to renew it.
    setStoredToken(token, QDateTime::currentDateTime().addDays(-1));
    // A wrong password in the stored configuration makes the service refuse the token request,
    // while the old token stays known to it.
    tmtest::admin().execute(QStringLiteral("UPDATE zelta_mat.integracao_api SET senha = 'errada' WHERE id_integracao_api = :API"),
                            {{QStringLiteral("API"), apiId().toDouble()}});
    standin().clear();
    EXPECT_EQ(run(&TCieloCheckout::ConsultarLinkPagamento), QStringLiteral("OK"));
    // Exactly one attempt at renewal, after which the operation goes on with the old token.
    EXPECT_EQ(tokenRequests(), 1);
    EXPECT_EQ(storedToken(), token);
    // The last request is the query, and it still carried a bearer token.
    EXPECT_EQ(standin().requests().back()["auth"], "Bearer");
    // Without the token at the service, the operation fails with the service's refusal.
    standin().command(QStringLiteral("forget-tokens"));
    EXPECT_TRUE(run(&TCieloCheckout::ConsultarLinkPagamento).contains(QStringLiteral("Authorization has been denied")));
}

TEST_F(CheckoutTest, AnExpiredTokenWithoutTheTokenResourceEndsTheOperation)
{
    // Any identifier will do: it only has to get past the missing-link check, so that the token
    // becomes the next obstacle.
    setOrder(QStringLiteral("id_link = 'abc'"));
    removeResource(QStringLiteral("Token"));
    // A validity that was never stored and one that has passed are treated alike: both call for a
    // renewal.
    for (const QDateTime &validity : {QDateTime(), QDateTime::currentDateTime().addSecs(-60)}) {
        setStoredToken(QStringLiteral("velho"), validity);
        EXPECT_EQ(run(&TCieloCheckout::ConsultarLinkPagamento), QStringLiteral("Falha ao gerar o Token de Autenticação."));
    }
    EXPECT_TRUE(standin().requests().empty());
}

TEST_F(CheckoutTest, ATokenAnswerWithoutTheTokenIsAFailure)
{
    setOrder(QStringLiteral("id_link = 'abc'"));
    // In this mode the answers lack the field the caller needs. No token is in store yet, so the
    // token request is the first to meet it, and the link itself is not asked for.
    standin().command(QStringLiteral("mode incomplete"));
    EXPECT_EQ(run(&TCieloCheckout::ConsultarLinkPagamento),
              QStringLiteral("Retorno da API sem o campo \"access_token\". Por favor verifique."));
    // A failed renewal must not leave a partial or empty result behind as if it were a token.
    EXPECT_TRUE(storedToken().isEmpty());
}

class CaptureTest : public CheckoutTest {
protected:
    // A link paid and authorised at the service for 31.50, the value the order sent.
    QString authorise(const QString &status = QStringLiteral("Authorized"))
    {
        // The order of steps matters: the payment needs the link, the order needs the number the
        // payment returns, and the clear comes last so that the recorded requests start with the
        // operation under test.
        const QString link = createLink();
        QString number = standin().pay(link, status);
        // Captures and voids address the service's order number, not the link. Writing it directly
        // spares a query, which would add a history row of its own.
        setOrder(QStringLiteral("order_number_link = :N"), {{QStringLiteral("N"), number}});
        standin().clear();
        return number;
    }
};

// One capture or void with what it should send and record: the last path segment, the query
// without its question mark, and then the card state, history operation and status number.
struct AmountCase {
    Operation operation;
    const char *action;
    double invoice; // 0: no titles, the value sent counts
    const char *query;
    const char *cartao;
    const char *operacao;
    int status;
};

// Joins the paid-order fixture with gtest's parameter, so each row of the list below runs as a
// test with a fresh order.
class CaptureAmountTest : public CaptureTest, public ::testing::WithParamInterface<AmountCase> {};

TEST_P(CaptureAmountTest, CarriesTheInvoiceTotalWhenItDiffersFromTheValueSent)
{
    const AmountCase &c = GetParam();
    const QString number = authorise();
    // With 0 no title is added at all, which is a different case from an invoice whose total
    // equals the value sent.
    if (c.invoice > 0)
        addTitle(c.invoice);
    ASSERT_EQ(run(c.operation), QStringLiteral("OK"));
    const Json sent = resourceRequests().back();
    EXPECT_EQ(sent["method"], "PUT");
    EXPECT_EQ(sent["path"], "/api/public/v2/orders/" + str(number) + "/" + c.action);
    EXPECT_EQ(sent["query"], c.query);
    EXPECT_EQ(sent["body"], "{}");
    EXPECT_EQ(orderRow().cartaoSituacao, QLatin1String(c.cartao));
    const HistoryRow last = history().back();
    EXPECT_EQ(last.operacao, QLatin1String(c.operacao));
    EXPECT_EQ(last.status, c.status);
    // The history takes the invoice total whenever there is one, even if it equals the value sent
    // and no amount was put in the query. Without titles it falls back to the 31.5 of the link.
    EXPECT_DOUBLE_EQ(last.valor.toDouble(), c.invoice > 0 ? c.invoice : 31.5);
}

// An amount is sent only if the invoice differs from 31.50: a total of 31.5 leaves the query
// empty, 30.25 gives amount=3025 and 12 gives amount=1200, both in cents.
INSTANTIATE_TEST_SUITE_P(
    CaptureAndVoid, CaptureAmountTest,
    ::testing::Values(AmountCase{&TCieloCheckout::CapturarTransacao, "capture", 0, "", "A", "V", 2},
                      AmountCase{&TCieloCheckout::CapturarTransacao, "capture", 31.5, "", "A", "V", 2},
                      AmountCase{&TCieloCheckout::CapturarTransacao, "capture", 30.25, "amount=3025", "A", "V", 2},
                      AmountCase{&TCieloCheckout::CancelarTransacao, "void", 0, "", "C", "C", 5},
                      AmountCase{&TCieloCheckout::CancelarTransacao, "void", 12, "amount=1200", "C", "C", 5}));

TEST_F(CaptureTest, AnInvoiceTotalAboveTheValueSentIsRefused)
{
    authorise();
    // A single cent above the 31.50 sent is already too much.
    addTitle(31.51);
    const QString refused =
        QStringLiteral("O Valor Total da Nota Fiscal é maior que o Valor enviado para Pagamento Cartão de Crédito, Verifique.");
    EXPECT_EQ(run(&TCieloCheckout::CapturarTransacao), refused);
    EXPECT_EQ(run(&TCieloCheckout::CancelarTransacao), refused);
    // authorise() ended with a clear, so an empty list means that neither operation contacted the
    // service.
    EXPECT_TRUE(standin().requests().empty());
}

TEST_F(CaptureTest, ACaptureTheServiceDoesNotAuthoriseRecordsNothing)
{
    struct Case {
        QString status;
        QString message;
    };
    // The statuses under which a capture does not count as done. Pending and unfinished payments
    // share one message; the others each have their own.
    const Case cases[] = {
        {QStringLiteral("Pending"), QStringLiteral("Transação em processamento")},
        {QStringLiteral("Not Finished"), QStringLiteral("Transação em processamento")},
        {QStringLiteral("Denied"), QStringLiteral("Transação não autorizada")},
        {QStringLiteral("Expired"), QStringLiteral("Transação expirada")},
        {QStringLiteral("Voided"), QStringLiteral("Transação cancelada pelo logista")},
        {QStringLiteral("Chargeback"), QStringLiteral("Transação cancelada pelo cliente")},
    };
    const QString number = authorise();
    // Taken after authorise(), whose link creation has already written a row.
    const size_t before = history().size();
    for (const Case &c : cases) {
        standin().command(QStringLiteral("order-status %1 %2").arg(number, c.status));
        EXPECT_EQ(run(&TCieloCheckout::CapturarTransacao), QStringLiteral("Erro ao capturar a transação: ") + c.message);
    }
    EXPECT_EQ(history().size(), before);
    // Still the state the link's creation left, so the capture can be tried again.
    EXPECT_EQ(orderRow().cartaoSituacao, QStringLiteral("P"));
}

TEST_F(CaptureTest, ThePaymentOfTheLinkDecidesTheOrder)
{
    struct Case {
        QString status;
        QString situacao;
        QString cartao;
        QString operacao; // empty: nothing recorded
        int number;
    };
    // Status names are accepted in English and Portuguese and in differing case. Paid and
    // authorised both approve the order but keep separate numbers, 2 and 7; denied gives the card
    // state "R", not "C". Pending, unfinished and unknown names leave the order waiting, so the
    // number in those rows is not compared.
    const Case cases[] = {
        {QStringLiteral("PAID"), QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("P"), 2},
        {QStringLiteral("authorized"), QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("P"), 7},
        {QStringLiteral("Negado"), QStringLiteral("C"), QStringLiteral("R"), QStringLiteral("C"), 3},
        {QStringLiteral("Expired"), QStringLiteral("C"), QStringLiteral("C"), QStringLiteral("C"), 4},
        {QStringLiteral("Anulado"), QStringLiteral("C"), QStringLiteral("C"), QStringLiteral("C"), 5},
        {QStringLiteral("Chargeback"), QStringLiteral("C"), QStringLiteral("C"), QStringLiteral("C"), 8},
        {QStringLiteral("Pending"), QStringLiteral("E"), QStringLiteral("P"), {}, 1},
        {QStringLiteral("Não Finalizado"), QStringLiteral("E"), QStringLiteral("P"), {}, 6},
        {QStringLiteral("Estranho"), QStringLiteral("E"), QStringLiteral("P"), {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(str(c.status));
        // Undoes what the previous case decided, so each status starts from an order that is
        // waiting for its payment.
        setOrder(QStringLiteral("situacao = 'E', cartao_situacao = 'P', order_number_link = NULL"));
        // Reuses the order's link if it still has one and creates another if it does not, as in
        // the first round.
        const QString link = orderRow().idLink.isEmpty() ? createLink() : orderRow().idLink;
        const QString number = standin().pay(link, c.status);
        // Counted after the link is there, because creating one adds a history row that does not
        // belong to the query.
        const size_t before = history().size();
        QString answer;
        ASSERT_EQ(run(&TCieloCheckout::ConsultarPagamentoIDLink, &answer), QStringLiteral("OK")) << str(answer);
        // A reused link brings along the payments of earlier cases, so the first order in the
        // answer has to be the newest one.
        EXPECT_EQ(TCieloCheckout::getCamposJsonString(answer, QStringLiteral("orderNumber")), number);
        const OrderRow row = orderRow();
        EXPECT_EQ(row.situacao, c.situacao);
        EXPECT_EQ(row.cartaoSituacao, c.cartao);
        // An undecided payment must not leave its order number on the order either.
        if (c.operacao.isEmpty()) {
            EXPECT_EQ(history().size(), before);
            EXPECT_TRUE(row.orderNumberLink.isEmpty());
            continue;
        }
        EXPECT_EQ(row.orderNumberLink, number);
        EXPECT_TRUE(row.dataAlteracao.isValid());
        const HistoryRow last = history().back();
        EXPECT_EQ(last.operacao, c.operacao);
        EXPECT_EQ(last.status, c.number);
        EXPECT_DOUBLE_EQ(last.valor.toDouble(), 31.5);
        EXPECT_TRUE(last.link.isEmpty());
        // The validity recorded here runs 360 hours from the moment of the query.
        EXPECT_LE(qAbs(last.vigencia.secsTo(QDateTime::currentDateTime().addSecs(360 * 3600))), 5);
    }
    EXPECT_EQ(resourceRequests().back()["path"], "/api/public/v1/products/" + str(orderRow().idLink) + "/payments");
}

TEST_F(CaptureTest, ALinkWithoutPaymentRecordsNothing)
{
    createLink();
    const size_t before = history().size();
    // A link nobody has paid yet is an ordinary answer, so the result is OK and not a failure.
    EXPECT_EQ(run(&TCieloCheckout::ConsultarPagamentoIDLink), QStringLiteral("OK"));
    EXPECT_EQ(history().size(), before);
}

TEST_F(CaptureTest, AnExpiredLinkCancelsTheOrderOnlyWhenItsValidityHasPassed)
{
    const QString link = createLink();
    standin().command(QStringLiteral("expire ") + link);
    // Still valid (the link's validity is 15 days on): the empty 404 is a failure.
    EXPECT_EQ(run(&TCieloCheckout::ConsultarPagamentoIDLink),
              QStringLiteral(R"({"errorCode":"404","status":"Erro","message":"Erro ao executar "})"));
    EXPECT_EQ(orderRow().situacao, QStringLiteral("E"));

    // Moves the recorded validity into the past on the database's own clock. The service's answer
    // stays the same 404; only this stored date changes how it is read.
    tmtest::admin().execute(QStringLiteral("UPDATE zelta_ven.historico_transacao_cartao SET vigencia_autorizacao = "
                                           "zelta.sysdate() - interval '1 hour' WHERE sequencial_pedido = :P"),
                            {{QStringLiteral("P"), order()}});
    setOrder(QStringLiteral("data_entrega = zelta.sysdate() - interval '2 days'"));
    ASSERT_EQ(run(&TCieloCheckout::ConsultarPagamentoIDLink), QStringLiteral("OK"));
    const OrderRow row = orderRow();
    EXPECT_EQ(row.situacao, QStringLiteral("C"));
    EXPECT_EQ(row.cartaoSituacao, QStringLiteral("C"));
    EXPECT_TRUE(row.orderNumberLink.isEmpty());
    const HistoryRow last = history().back();
    EXPECT_EQ(last.operacao, QStringLiteral("C"));
    EXPECT_EQ(last.status, 4);
    EXPECT_DOUBLE_EQ(last.valor.toDouble(), 0);
    // The log keeps the exchange as the refused request it was, although the operation itself
    // ended with OK.
    EXPECT_EQ(logRows().back().situacao, QStringLiteral("Integração Pendente (Cliente)"));
}

TEST_F(CaptureTest, TheInvoicingQueryRecordsThePaymentOfTheServicesOrder)
{
    const QString number = authorise(QStringLiteral("Paid"));
    // Puts the card state at waiting, so that the "A" expected below can only come from this
    // query.
    setOrder(QStringLiteral("cartao_situacao = 'P'"));
    QString answer;
    ASSERT_EQ(run(&TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber, &answer), QStringLiteral("OK")) << str(answer);
    EXPECT_EQ(resourceRequests().back()["path"], "/api/public/v2/orders/" + str(number));
    EXPECT_EQ(orderRow().cartaoSituacao, QStringLiteral("A"));
    const HistoryRow last = history().back();
    // This query records a paid order as "F", where the query through the link records "P"; the
    // status number 2 is the same for both.
    EXPECT_EQ(last.operacao, QStringLiteral("F"));
    EXPECT_EQ(last.status, 2);
    EXPECT_DOUBLE_EQ(last.valor.toDouble(), 31.5);
    EXPECT_EQ(last.bandeira, QStringLiteral("Visa"));
    EXPECT_EQ(last.codigoAutorizacao, QStringLiteral("012345"));
    const Json payment = Json::parse(str(answer))["payment"];
    const QDateTime finished = QDateTime::fromString(QString::fromStdString(payment["finishedDate"]), Qt::ISODate);
    // Here the 360 hours count from the time the payment was finished, as given in the answer, and
    // not from the time of the query.
    EXPECT_EQ(last.vigencia, finished.toLocalTime().addSecs(360 * 3600));

    // A later query may reverse the outcome: the same order, now denied, goes from "A" to "R" and
    // adds a cancelling row.
    standin().command(QStringLiteral("order-status %1 Denied").arg(number));
    ASSERT_EQ(run(&TCieloCheckout::ConsultarPagamentoCheckoutOrderNumber), QStringLiteral("OK"));
    EXPECT_EQ(orderRow().cartaoSituacao, QStringLiteral("R"));
    EXPECT_EQ(history().back().operacao, QStringLiteral("C"));
    EXPECT_EQ(history().back().status, 3);
}

TEST(GetCamposJsonString, FindsTheFirstPairDepthFirstThroughFirstArrayElements)
{
    // The second order holds a field of its own, which shows that only the first element of an
    // array is entered; "status" and "price" lie one object deeper, which shows the descent.
    const QString answer = QStringLiteral(
        R"({"$id":"1","productId":"p","orders":[{"orderNumber":"primeiro","payment":{"status":"Paid","price":3150}},)"
        R"({"orderNumber":"segundo","extra":"so-no-segundo"}],"cart":{"items":[{"unitPrice":100}]},"ok":true,"nada":null})");
    struct Case {
        QString name;
        QString value;
    };
    // The name is matched without regard to case or surrounding blanks. Numbers and booleans come
    // back as their text, while null and a name that is not found both give an empty text.
    const Case cases[] = {
        {QStringLiteral("orderNumber"), QStringLiteral("primeiro")},
        {QStringLiteral("  ORDERNUMBER "), QStringLiteral("primeiro")},
        {QStringLiteral("extra"), QString()}, // only in the second element
        {QStringLiteral("status"), QStringLiteral("Paid")},
        {QStringLiteral("price"), QStringLiteral("3150")},
        {QStringLiteral("unitPrice"), QStringLiteral("100")},
        {QStringLiteral("ok"), QStringLiteral("true")},
        {QStringLiteral("nada"), QString()},
        {QStringLiteral("orders"), QString()}, // an array is searched, not answered
        {QStringLiteral("ausente"), QString()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TCieloCheckout::getCamposJsonString(answer, c.name), c.value) << str(c.name);
    // Text that cannot be parsed gives an empty result, the same as an absent field, so a caller
    // cannot tell the two apart.
    EXPECT_EQ(TCieloCheckout::getCamposJsonString(QStringLiteral("não é json"), QStringLiteral("a")), QString());
    // A character outside ASCII comes back as "?", so the result suits identifiers and status
    // names better than free text.
    EXPECT_EQ(TCieloCheckout::getCamposJsonString(QStringLiteral(R"({"nome":"João"})"), QStringLiteral("nome")),
              QStringLiteral("Jo?o"));
    // The outermost value may be an array too; the search then starts in its first element.
    EXPECT_EQ(TCieloCheckout::getCamposJsonString(QStringLiteral(R"([{"a":"x"},{"b":"y"}])"), QStringLiteral("a")),
              QStringLiteral("x"));
    // An answer nested however deep is walked to its end (a service cannot exhaust the stack).
    const int deep = 200000;
    // The wanted pair sits beneath 200,000 arrays. A walk that called itself once per level would
    // need as many stack frames, so both the parsing and the search have to manage without that.
    EXPECT_EQ(TCieloCheckout::getCamposJsonString(QStringLiteral("[").repeated(deep) +
                                                      QStringLiteral(R"({"orderNumber":"fundo"})") +
                                                      QStringLiteral("]").repeated(deep),
                                                  QStringLiteral("orderNumber")),
              QStringLiteral("fundo"));
    // The same depth through objects, where each "a" fails to match and its value has to be
    // entered; the number 7 comes back as text.
    EXPECT_EQ(TCieloCheckout::getCamposJsonString(QStringLiteral(R"({"a":)").repeated(deep) +
                                                      QStringLiteral(R"({"orderNumber":7})") +
                                                      QStringLiteral("}").repeated(deep),
                                                  QStringLiteral("orderNumber")),
              QStringLiteral("7"));
}
