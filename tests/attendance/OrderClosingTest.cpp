// The server side of ending a call: the order's validation and closing, its card payment link
// through the checkout stand-in, the cuts it redeemed and its deletion.
#include "../payment/OrderFixture.h"
#include "TestData.h"

#include "attendance/OrderClosing.h"
#include "host/U_Global_Library.h"
#include "host/U_ZELTA7.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

using paytest::OrderPaymentTest;

// Calls the closing functions directly, with no window, on the order OrderPaymentTest provides,
// and then reads the rows they left. The derived class adds no members; it gives these tests a
// suite name of their own.
class OrderClosingTest : public OrderPaymentTest {};

TEST_F(OrderClosingTest, ACardOrderGetsItsLinkUnderItsKeyNotItsNumber)
{
    // A precondition of the last check: were the number and the key equal, the log could not show
    // which of the two was sent.
    ASSERT_NE(numeroPedido(), key());
    EXPECT_TRUE(attendance::geraLinkPagamento(order(), especie(), QString()));

    const paytest::OrderRow row = orderRow();
    EXPECT_FALSE(row.idLink.isEmpty());
    EXPECT_FALSE(row.urlLink.isEmpty());
    const std::vector<paytest::HistoryRow> rows = history();
    // Stops the test before rows[0] is read from an empty history.
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].link, row.urlLink);
    ASSERT_EQ(logRows().size(), 1U);
    EXPECT_EQ(logRows()[0].chave, key());
}

// Each case changes one condition for a link: a card situation passed in, the species' integration
// type, a species of another kind, and species 0. Every call has to answer false without throwing.
TEST_F(OrderClosingTest, NoLinkIsAskedForACardSituationOrAnotherKindOfPayment)
{
    setOrder(QStringLiteral("cartao_situacao = 'P'"));
    EXPECT_FALSE(attendance::geraLinkPagamento(order(), especie(), QStringLiteral("P")));
    tmtest::admin().execute(QStringLiteral("UPDATE zelta_fin.especie_cobranca SET tipo_integracao_api = 2 "
                                           "WHERE id_especie_cobranca = :E"),
                            {{QStringLiteral("E"), especie()}});
    EXPECT_FALSE(attendance::geraLinkPagamento(order(), especie(), QString()));
    EXPECT_FALSE(attendance::geraLinkPagamento(order(), 1, QString())); // the demo's bank slip
    EXPECT_FALSE(attendance::geraLinkPagamento(order(), 0, QString())); // no species at all
    EXPECT_TRUE(serviceRequests().empty());
    EXPECT_TRUE(orderRow().idLink.isEmpty());
}

TEST_F(OrderClosingTest, TheServiceFailingStopsTheFinalizationWithItsReason)
{
    standin().command(QStringLiteral("mode status 500"));
    try {
        attendance::geraLinkPagamento(order(), especie(), QString());
        FAIL() << "no failure";
    } catch (const attendance::FinalizacaoRecusada &e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("Erro ao comunicar com a Cielo \r"))) << e.text().toStdString();
        // The prefix alone is not enough: some text of the failure has to follow it.
        EXPECT_GT(e.text().size(), QStringLiteral("Erro ao comunicar com a Cielo \r").size());
    }
    EXPECT_TRUE(orderRow().urlLink.isEmpty());
}

TEST_F(OrderClosingTest, AValidOrderIsClosedAndAnIncompleteMixStaysOpen)
{
    // Both columns start opposite to what closing leaves, so fechado going 0 to 1 and
    // revalidar_pedido 1 to 0 prove that both were written.
    setOrder(QStringLiteral("fechado = 0, revalidar_pedido = 1"));
    EXPECT_EQ(attendance::fechaPedido(order()), attendance::Fechamento::Fechado);
    EXPECT_EQ(orderColumn(QStringLiteral("fechado")).toInt(), 1);
    EXPECT_EQ(orderColumn(QStringLiteral("revalidar_pedido")).toInt(), 0);

    // A mix table whose planned quantity the items do not reach.
    const double mix = dmtest::addPriceTable(rows, {{QStringLiteral("variacao_unidade_vendida"), 1},
                                                    {QStringLiteral("tipo_qtde_negociada"), QStringLiteral("P")}});
    setOrder(QStringLiteral(
                 "fechado = 0, revalidar_pedido = 1, sequencial_tabela_preco = :T, quantidade_prevista = 50"),
             {{QStringLiteral("T"), mix}});
    // An unfinished mix is a return value, not an exception as a refusal is. The order stays open
    // and still marked for validation, so both columns keep the values set above.
    EXPECT_EQ(attendance::fechaPedido(order()), attendance::Fechamento::Incompleto);
    EXPECT_EQ(orderColumn(QStringLiteral("fechado")).toInt(), 0);
    EXPECT_EQ(orderColumn(QStringLiteral("revalidar_pedido")).toInt(), 1);
    setOrder(QStringLiteral("sequencial_tabela_preco = 1")); // the table goes first when the test's rows are removed
}

TEST_F(OrderClosingTest, ARefusedValidationWritesNothing)
{
    // Only the situation differs from the order that closes in the test above, so the refusal
    // comes from 'R'.
    setOrder(QStringLiteral("fechado = 0, revalidar_pedido = 1, situacao = 'R'"));
    try {
        attendance::fechaPedido(order());
        FAIL() << "no refusal";
    } catch (const attendance::FinalizacaoRecusada &e) {
        EXPECT_EQ(e.text(), QStringLiteral("O pedido %1 foi reprovado.").arg(numeroPedido()));
    }
    EXPECT_EQ(orderColumn(QStringLiteral("fechado")).toInt(), 0);
    EXPECT_EQ(orderColumn(QStringLiteral("revalidar_pedido")).toInt(), 1);
    // The refusal leaves by an exception, and the connection is shared: a transaction left open
    // would take in whatever runs on it next.
    EXPECT_FALSE(Global_Library->DBXConnection.inTransaction());
}

TEST_F(OrderClosingTest, RedeemedCutsAreMarkedWithReplicationOffAndTheListEmptied)
{
    const double product = dmtest::addProduct(rows);
    // The cuts lie in another order of the same customer, whose code is read from the fixture's
    // order.
    const double earlier = dmtest::addOrder(rows,
                                            tmtest::admin()
                                                .scalar(QStringLiteral("SELECT codigo_cliente FROM zelta_ven.pedido "
                                                                       "WHERE sequencial_pedido = :P"),
                                                        {{QStringLiteral("P"), order()}})
                                                .toDouble());
    // Two items with cuts, of which only the first goes into the list; the second shows that items
    // outside it are left alone.
    const double cut = dmtest::addItem(rows, earlier, product, {{QStringLiteral("quantidade_corte"), 4}});
    const double other = dmtest::addItem(rows, earlier, dmtest::addProduct(rows),
                                         {{QStringLiteral("quantidade_corte"), 2}});
    // resgataCortes() takes no arguments: list 91 is its input. It is emptied first so that keys
    // left from earlier use are not redeemed as well.
    P_Limpa_Clausula_In(91);
    P_Insere_Clausula_In(91, QVariantList{cut});

    attendance::resgataCortes();

    const auto resgatada = [](double item) {
        return tmtest::admin().scalar(QStringLiteral("SELECT quantidade_resgatada FROM zelta_ven.item_pedido "
                                                     "WHERE sequencial_item_pedido = :I"),
                                      {{QStringLiteral("I"), item}});
    };
    // The whole cut of 4 counts as redeemed, while the item outside the list keeps a null, not a
    // 0.
    EXPECT_EQ(resgatada(cut).toDouble(), 4);
    EXPECT_TRUE(resgatada(other).isNull());
    EXPECT_EQ(Global_Library->DBXConnection
                  .scalar(QStringLiteral("SELECT count(*) FROM zelta.clausula_in WHERE chave = 91"))
                  .toInt(),
              0);
    // Asked on Global_Library's connection after the call, where the mode has to read false.
    EXPECT_FALSE(
        Global_Library->DBXConnection.scalar(QStringLiteral("SELECT zelta.pkg_rpl__modo_replicacao()")).toBool());
}

TEST_F(OrderClosingTest, DeletingTheOrderTakesItsItems)
{
    attendance::excluiPedidoServidor(order());
    // An invalid value means that no row was found, which tells a deleted order from an empty
    // column.
    EXPECT_FALSE(orderColumn(QStringLiteral("sequencial_pedido")).isValid());
    EXPECT_EQ(tmtest::admin()
                  .scalar(QStringLiteral("SELECT count(*) FROM zelta_ven.item_pedido WHERE sequencial_pedido = :P"),
                          {{QStringLiteral("P"), order()}})
                  .toInt(),
              0);
}

} // namespace
