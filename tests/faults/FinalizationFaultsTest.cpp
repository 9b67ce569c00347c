// Closing an order when something fails under it: the checkout service down, slow or answering
// garbage while the payment link is requested, and the connection lost while the order is closed.
// The agent reads why, the order is left as it was, and the same step works once the fault is gone.

#include "../payment/OrderFixture.h"
#include "SessionEnd.h"
#include "attendance/OccurrenceRecording.h"
#include "attendance/OrderClosing.h"
#include "db/Error.h"
#include "host/U_Global_Library.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

using paytest::OrderPaymentTest;

class FinalizationFaults : public OrderPaymentTest {};

TEST_F(FinalizationFaults, ACheckoutServiceDownSlowOrTalkingGarbageStopsTheLinkAndTheNextTryWorks)
{
    const struct {
        const char *mode;
        const char *reason; // part of what the agent reads after "Erro ao comunicar com a Cielo "
    } cases[] = {
        {"refuse", "conexão recusada por 127.0.0.1:"},
        {"slow 2500", "não respondeu em 1 segundos."},
        {"garbage", "Retorno da API não é um documento JSON válido."},
        {"incomplete", "Retorno da API sem o campo \""}, // the token's or the link's
        {"status 503", "Erro ao executar"},
    };
    qputenv("TELEMARKETING_HTTP_TIMEOUT", "1");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        standin().command(QStringLiteral("mode ") + QLatin1String(c.mode));
        try {
            attendance::geraLinkPagamento(order(), especie(), QString());
            ADD_FAILURE() << "no refusal";
        } catch (const attendance::FinalizacaoRecusada &e) {
            EXPECT_TRUE(e.text().startsWith(QStringLiteral("Erro ao comunicar com a Cielo \r")))
                << e.text().toStdString();
            EXPECT_TRUE(e.text().contains(QString::fromUtf8(c.reason))) << e.text().toStdString();
        }
        standin().command(QStringLiteral("mode normal"));
        EXPECT_TRUE(orderRow().idLink.isEmpty());
        EXPECT_TRUE(orderRow().cartaoSituacao.isEmpty());
        EXPECT_EQ(orderColumn(QStringLiteral("fechado")).toInt(), 0);
        EXPECT_FALSE(Global_Library->DBXConnection.inTransaction());
    }
    qunsetenv("TELEMARKETING_HTTP_TIMEOUT");
    EXPECT_TRUE(attendance::geraLinkPagamento(order(), especie(), QString()));
    EXPECT_FALSE(orderRow().idLink.isEmpty());
}

// Lost after the validation, while the order is marked closed or split over the chain's stores:
// the order stays open, the agent reads what happened, and closing it again works.
TEST_F(FinalizationFaults, AConnectionLostWhileTheOrderIsClosedLeavesItOpen)
{
    for (const QString &lostBefore :
         {QStringLiteral("SET FECHADO = 1"), QStringLiteral("gera_pedido_distribuicao_rede")}) {
        SCOPED_TRACE(lostBefore.toStdString());
        setOrder(QStringLiteral("fechado = 0, revalidar_pedido = 1"));
        {
            faults::SessionEndBefore end(Global_Library->DBXConnection, lostBefore);
            try {
                attendance::fechaPedido(order());
                ADD_FAILURE() << "closed";
            } catch (const db::ConnectionLost &e) {
                EXPECT_EQ(e.message(), faults::lostConnectionText());
            }
            EXPECT_TRUE(end.ended());
        }
        EXPECT_EQ(orderColumn(QStringLiteral("fechado")).toInt(), 0);
        EXPECT_EQ(orderColumn(QStringLiteral("revalidar_pedido")).toInt(), 1);
        EXPECT_FALSE(Global_Library->DBXConnection.inTransaction());

        EXPECT_EQ(attendance::fechaPedido(order()), attendance::Fechamento::Fechado);
        EXPECT_EQ(orderColumn(QStringLiteral("fechado")).toInt(), 1);
    }
}

// The occurrence dialog's validation answers a refusal with its reason, which the dialog offers to
// cancel the order over; a lost connection is no refusal and goes to the agent as what it is.
TEST_F(FinalizationFaults, AConnectionLostWhileTheOccurrenceValidatesTheOrderIsNoRefusal)
{
    setOrder(QStringLiteral("fechado = 0"));
    {
        faults::SessionEndBefore end(Global_Library->DBXConnection, QStringLiteral("pkg_pedido__validar_pedido"));
        EXPECT_THROW(attendance::F_Valida_Pedido_Fechamento(order()), db::ConnectionLost);
    }
    EXPECT_EQ(orderColumn(QStringLiteral("fechado")).toInt(), 0);
    EXPECT_EQ(attendance::F_Valida_Pedido_Fechamento(order()), std::nullopt);
    EXPECT_EQ(orderColumn(QStringLiteral("fechado")).toInt(), 1);
}

} // namespace
