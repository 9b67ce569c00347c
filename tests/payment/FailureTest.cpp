// A service that is down, slow, answers garbage or presents an untrusted certificate: the agent
// gets a failure text, the exchange is logged, the order is left as it was, and no secret reaches
// the log.
#include "OrderFixture.h"

#include "payment/Cielo.API.Checkout.h"
#include "support/TestDatabase.h"

using namespace paytest;

// Starts each test with a stored token and an order without a link. That beginning is also what
// expectNothingRecorded() compares with, so a change to the preparation has to be carried over
// there.
class FailureTest : public OrderPaymentTest {
protected:
    void SetUp() override
    {
        // Has to run first, since the order and the service settings changed below come from it.
        OrderPaymentTest::SetUp();
        // A valid token, so that the link request itself meets the failure.
        setOrder(QStringLiteral("id_link = 'x'"));
        // The lookup is made only for its side effect of fetching and storing a token, so its
        // result is ignored; the identifier 'x' just gets it past the missing-link check.
        QString answer;
        TCieloCheckout().ConsultarLinkPagamento(key(), answer);
        setOrder(QStringLiteral("id_link = NULL"));
        // A fatal failure here makes gtest skip the test body, so no test runs without its token.
        ASSERT_FALSE(storedToken().isEmpty());
    }

    // Covers the order, its history and the notifications together. The history is expected to be
    // empty, not just unchanged, so the lookup in SetUp() must not have left a row either.
    void expectNothingRecorded()
    {
        const OrderRow row = orderRow();
        EXPECT_TRUE(row.idLink.isEmpty());
        EXPECT_TRUE(row.cartaoSituacao.isEmpty());
        EXPECT_EQ(row.situacao, QStringLiteral("A"));
        EXPECT_TRUE(history().empty());
        EXPECT_EQ(notifications(), 0);
    }
};

TEST_F(FailureTest, EveryMisbehaviourEndsWithAFailureTextAndALogRow)
{
    struct Case {
        QString mode;
        QString expected; // part of the result
        QString situacao;
    };
    // The refused connection's text is cut before the port, which varies. Garbage and incomplete
    // answers are logged as concluded because the exchange itself worked and only reading it
    // failed. For status 503 the service's body sits inside a JSON text, hence the escaped quotes.
    const Case cases[] = {
        {QStringLiteral("refuse"), QStringLiteral("conexão recusada por 127.0.0.1:"),
         QStringLiteral("Conexão Recusada (Servidor não está online)")},
        {QStringLiteral("slow 2500"), QStringLiteral("não respondeu em 1 segundos."), QStringLiteral("ERRO DESCONHECIDO")},
        {QStringLiteral("garbage"), QStringLiteral("Retorno da API não é um documento JSON válido. Por favor verifique."),
         QStringLiteral("Integração Concluida")},
        {QStringLiteral("incomplete"), QStringLiteral("Retorno da API sem o campo \"id\". Por favor verifique."),
         QStringLiteral("Integração Concluida")},
        {QStringLiteral("status 503"), QStringLiteral("Erro ao executar {\\\"message\\\":\\\"Falha simulada (503).\\\"}"),
         QStringLiteral("Integração Pendente (Servidor)")},
    };
    // One second, shorter than the delay of the slow mode, so that case runs into the limit.
    qputenv("TELEMARKETING_HTTP_TIMEOUT", "1");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode.toStdString());
        const size_t logged = logRows().size();
        standin().command(QStringLiteral("mode ") + c.mode);
        QString answer;
        const QString result = TCieloCheckout().CriarLinkPagamento(key(), answer);
        // Restored before the checks, because a failing ASSERT leaves the test at once.
        standin().command(QStringLiteral("mode normal"));
        EXPECT_TRUE(result.contains(c.expected)) << result.toStdString();
        // Exactly one more row: the token is still valid, so no token request is logged beside the
        // link's.
        ASSERT_EQ(logRows().size(), logged + 1);
        EXPECT_EQ(logRows().back().situacao, c.situacao);
        EXPECT_EQ(logRows().back().identificador, QStringLiteral("INCLUSÃO"));
        expectNothingRecorded();
    }
    // The variable belongs to the whole process and would shorten the limit for later tests too.
    qunsetenv("TELEMARKETING_HTTP_TIMEOUT");
}

TEST_F(FailureTest, AnUntrustedCertificateIsRefused)
{
    // A second service beside the fixture's own, with a certificate that no authority vouches for.
    CheckoutStandin https(CheckoutStandin::Transport::HttpsSelfSigned);
    setApiUrl(https.address());
    QString answer;
    const QString result = TCieloCheckout().CriarLinkPagamento(key(), answer);
    EXPECT_TRUE(result.contains(QStringLiteral("não é confiável"))) << result.toStdString();
    // The connection ends during the TLS handshake, so no request, and no token with it, gets
    // through.
    EXPECT_TRUE(https.requests().empty());
    EXPECT_EQ(logRows().back().situacao, QStringLiteral("ERRO DESCONHECIDO"));
    expectNothingRecorded();
}

TEST_F(FailureTest, NoSecretReachesTheLogOrTheResults)
{
    // The client secret counts in both its forms: plain, and inside the Base64 of "id:secret" that
    // HTTP Basic authentication sends.
    QStringList secrets{standin().clientSecret(),
                        QString::fromLatin1((standin().clientId() + u':' + standin().clientSecret()).toUtf8().toBase64())};
    QStringList results;
    QString answer;
    // The operation in the argument runs before this body, so answer already holds its text.
    // Tokens are collected as they appear, since a renewal overwrites the stored one.
    const auto remember = [&](const QString &result) {
        results << result << answer;
        if (!storedToken().isEmpty() && !secrets.contains(storedToken()))
            secrets << storedToken();
    };
    remember(TCieloCheckout().CriarLinkPagamento(key(), answer));
    const QString link = orderRow().idLink;
    standin().pay(link, QStringLiteral("Authorized"));
    remember(TCieloCheckout().ConsultarPagamentoIDLink(key(), answer));
    setStoredToken(storedToken(), QDateTime::currentDateTime().addSecs(-5)); // renewed
    remember(TCieloCheckout().CapturarTransacao(key(), answer));
    standin().command(QStringLiteral("forget-tokens")); // refused by the service
    remember(TCieloCheckout().ConsultarLinkPagamento(key(), answer));
    standin().command(QStringLiteral("mode status 401"));
    setStoredToken(storedToken(), QDateTime()); // the token request itself fails
    remember(TCieloCheckout().ExcluirLinkPagamento(key(), answer));
    standin().command(QStringLiteral("mode normal"));
    // The two client secrets plus at least two different tokens; fewer would mean that the renewal
    // did not take place.
    ASSERT_GE(secrets.size(), 4);

    // Selects all columns, so one added to the log later is searched as well.
    db::Cursor all = tmtest::admin().select(QStringLiteral("SELECT * FROM zelta_mat.integracao_log"));
    int rowsRead = 0;
    while (all.next()) {
        ++rowsRead;
        for (int column = 0; column < all.columns().size(); ++column) {
            const QString value = all.value(column).toString();
            for (const QString &secret : secrets)
                EXPECT_FALSE(value.contains(secret)) << all.columns()[column].name.toStdString();
            EXPECT_FALSE(value.contains(QLatin1String("Authorization:"), Qt::CaseInsensitive)) << value.toStdString();
        }
    }
    // Guards against a loop that passes because the log is empty; five operations ran above.
    EXPECT_GE(rowsRead, 5);
    for (const QString &result : results)
        for (const QString &secret : secrets)
            EXPECT_FALSE(result.contains(secret)) << result.toStdString();
}
