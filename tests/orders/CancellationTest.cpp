// The cancellation window: motive and permission checks, orders of every billing kind, the card
// payment undone at the checkout stand-in, and the service failing.
#include "../payment/OrderFixture.h"
#include "TestData.h"

#include "framework/Modal.h"
#include "framework/Prompts.h"
#include "framework/Screenshot.h"
#include "framework/ToolButton.h"
#include "orders/U_TelemarketingPedidoCancelamento.h"
#include "support/TestDatabase.h"

#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using framework::PromptKind;
using paytest::OrderPaymentTest;

// What the order looks like after the window closed.
struct Cancelamento {
    QString situacao;
    // Stays 0 both when the order has no motive and when no row was found, since a NULL column
    // converts to 0.
    double motivo = 0;
    bool datado = false;
};

class CancellationTest : public OrderPaymentTest {
protected:
    // Opens the window on `pedido` as the sales page does once the agent confirmed, picks the motive `downs` steps
    // below the blank one with the keyboard and confirms; whether the window was still open afterwards.
    bool cancela(double pedido, int downs = 1, const QString &screenshot = {})
    {
        framework::ScriptedModals modals;
        bool aberta = false;
        // Registers what to do when the window opens; nothing runs until mostraCancelamentoPedido
        // shows it further down.
        modals.then([&](QDialog *window) {
            auto &form = *static_cast<TF_TelemarketingPedidoCancelamento *>(window);
            EXPECT_EQ(form.windowTitle(), QStringLiteral("Motivo Cancelamento Pedido"));
            // The list opens on the blank motive, so `downs` counts from there: 0 leaves it blank,
            // 1 picks the first real motive.
            EXPECT_EQ(form.cmbMotivo->currentText(), QStringLiteral(" "));
            for (int i = 0; i < downs; ++i)
                QTest::keyClick(form.cmbMotivo, Qt::Key_Down);
            if (!screenshot.isEmpty()) {
                EXPECT_FALSE(framework::saveScreenshot(window, screenshot).isEmpty());
            }
            form.btnConfirma->click();
            // The click runs the whole cancellation before it returns, so visibility read here
            // tells a refusal, which leaves the window open, from a finished run. It must be read
            // inside the handler, while the window still exists.
            aberta = form.isVisible();
        });
        orders::mostraCancelamentoPedido(nullptr, pedido);
        EXPECT_EQ(modals.shown, QStringList{QStringLiteral("F_TelemarketingPedidoCancelamento")});
        return aberta;
    }

    static Cancelamento estado(double pedido)
    {
        db::Cursor c = tmtest::admin().select(QStringLiteral(
                                                  "SELECT situacao, sequencial_motivo_cancelamento, data_cancelamento "
                                                  "FROM zelta_ven.pedido WHERE sequencial_pedido = :P"),
                                              {{QStringLiteral("P"), pedido}});
        Cancelamento row;
        if (c.next())
            row = {c.value(0).toString(), c.value(1).toDouble(), !c.value(2).isNull()};
        return row;
    }

    // An order of a customer of its own paid with `especie` (none when 0).
    double pedidoCom(double especie)
    {
        // A new customer and order for each call keep these cases apart from the fixture's own
        // order().
        const double customer = dmtest::addCustomer(rows);
        return dmtest::addOrder(rows, customer,
                                {{QStringLiteral("id_especie_cobranca"),
                                  especie != 0 ? QVariant(especie) : db::nullFloat()}});
    }

    // Gives an empty text when nothing was shown, so a missing prompt fails the comparison instead
    // of reading the last element of an empty list.
    QString ultimaMensagem() const { return prompts.shown.isEmpty() ? QString() : prompts.shown.last().text; }

    framework::ScriptedPrompts prompts;
};

TEST_F(CancellationTest, TheBlankMotiveIsRefusedEvenWithPermission)
{
    EXPECT_TRUE(cancela(order(), 0));
    EXPECT_EQ(prompts.shown.last().kind, PromptKind::Warning);
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("É Necessário Informar o Motivo de Cancelamento!"));
    EXPECT_EQ(estado(order()).situacao, QStringLiteral("A"));
    EXPECT_TRUE(serviceRequests().empty());
}

// One way of lacking the permission, with the statement that takes it away and the one that gives
// it back. The name becomes part of the test's name, so it has to be unique and free of spaces.
struct Permissao {
    const char *name;
    const char *change;
    const char *undo;
};

// WithParamInterface adds just the parameter. TestWithParam would bring in a second
// ::testing::Test base beside the one CancellationTest already has.
class PermissionTest : public CancellationTest, public ::testing::WithParamInterface<Permissao> {};

TEST_P(PermissionTest, AUserWhoMayNotCancelIsRefused)
{
    rows.change(QString::fromLatin1(GetParam().change), QString::fromLatin1(GetParam().undo));
    EXPECT_TRUE(cancela(order()));
    EXPECT_EQ(prompts.shown.last().kind, PromptKind::Warning);
    EXPECT_EQ(ultimaMensagem(), QStringLiteral("Usuário sem pemissão para cancelar o pedido!"));
    EXPECT_EQ(estado(order()).situacao, QStringLiteral("A"));
    EXPECT_TRUE(serviceRequests().empty());
}

// A 0, a NULL and a user without an employee row must be refused alike. In the last case the undo
// has to look for the changed name, because no row is called ANA by then.
INSTANTIATE_TEST_SUITE_P(
    Users, PermissionTest,
    ::testing::Values(Permissao{"Zero", "UPDATE zelta_rh.funcionario SET cancelar_pedido = 0 WHERE username = 'ANA'",
                                "UPDATE zelta_rh.funcionario SET cancelar_pedido = 1 WHERE username = 'ANA'"},
                      Permissao{"Null", "UPDATE zelta_rh.funcionario SET cancelar_pedido = NULL WHERE username = 'ANA'",
                                "UPDATE zelta_rh.funcionario SET cancelar_pedido = 1 WHERE username = 'ANA'"},
                      Permissao{"NoEmployeeRow",
                                "UPDATE zelta_rh.funcionario SET username = 'ANA (FORA)' WHERE username = 'ANA'",
                                "UPDATE zelta_rh.funcionario SET username = 'ANA' WHERE username = 'ANA (FORA)'"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(CancellationTest, OrdersNotPaidByCardAreCancelledWithoutTheService)
{
    for (const double especie : {1.0, 0.0}) { // a bank slip; no species at all
        const double pedido = pedidoCom(especie);
        EXPECT_FALSE(cancela(pedido, 1, especie != 0 ? QStringLiteral("cancelamento_pedido") : QString()));
        const Cancelamento depois = estado(pedido);
        EXPECT_EQ(depois.situacao, QStringLiteral("C")) << especie;
        // The stored motive is its key, not its place in the list: one step down stores 2, and
        // three steps, as in the card test below, store 4.
        EXPECT_EQ(depois.motivo, 2); // "CLIENTE DESISTIU DA COMPRA", right below the blank one
        EXPECT_TRUE(depois.datado);
    }
    EXPECT_TRUE(serviceRequests().empty());
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(CancellationTest, ACardOrderOfAnotherIntegrationIsKeptAndTheAgentToldWhy)
{
    const double pedido = pedidoCom(6); // "CARTÃO NA ENTREGA": a card species without the checkout
    // Unlike the other refusals the window closes here, although the order keeps its situation A;
    // the warning is what tells the agent that nothing was cancelled.
    EXPECT_FALSE(cancela(pedido));
    EXPECT_EQ(estado(pedido).situacao, QStringLiteral("A"));
    EXPECT_EQ(prompts.shown.last().kind, PromptKind::Warning);
    EXPECT_TRUE(ultimaMensagem().startsWith(QStringLiteral("Operação não permitida! O pedido é pago com cartão")));
    EXPECT_TRUE(serviceRequests().empty());
}

TEST_F(CancellationTest, ACardOrderHasItsTransactionVoidedAndItsLinkDeletedFirst)
{
    const QString link = createLink();
    const QString number = standin().pay(link, QStringLiteral("Authorized"));
    setOrder(QStringLiteral("order_number_link = :N"), {{QStringLiteral("N"), number}});
    // Forgets the requests made while preparing the link and the payment, so the list compared
    // below holds those of the cancellation alone.
    standin().clear();

    EXPECT_FALSE(cancela(order(), 3)); // "PREÇO NÃO ACEITO"
    // The order of the two requests is part of the check: the payment is voided first, and the
    // link is deleted after that.
    EXPECT_EQ(serviceRequests(),
              (std::vector<std::string>{"PUT /api/public/v2/orders/" + number.toStdString() + "/void",
                                        "DELETE /api/public/v1/products/" + link.toStdString()}));
    const Cancelamento depois = estado(order());
    EXPECT_EQ(depois.situacao, QStringLiteral("C"));
    EXPECT_EQ(depois.motivo, 4);
    const paytest::OrderRow row = orderRow();
    EXPECT_EQ(row.cartaoSituacao, QStringLiteral("C"));
    EXPECT_TRUE(row.idLink.isEmpty());
    std::vector<QString> operacoes;
    // Joins operation and status into one short text, for example C and 5 into "C5", so the
    // history is compared entry by entry and in order.
    for (const paytest::HistoryRow &h : history())
        operacoes.push_back(h.operacao + QString::number(h.status));
    EXPECT_EQ(operacoes, (std::vector<QString>{QStringLiteral("A1"), QStringLiteral("C5"), QStringLiteral("C5")}));
}

TEST_F(CancellationTest, ALinkWithoutPaymentIsDeletedWithNothingToVoid)
{
    const QString link = createLink();
    standin().clear();
    EXPECT_FALSE(cancela(order()));
    // With no order number stored, the link is asked for its payments first. It has none, so no
    // void request follows and the deletion comes next.
    EXPECT_EQ(serviceRequests(),
              (std::vector<std::string>{"GET /api/public/v1/products/" + link.toStdString() + "/payments",
                                        "DELETE /api/public/v1/products/" + link.toStdString()}));
    EXPECT_EQ(estado(order()).situacao, QStringLiteral("C"));
}

TEST_F(CancellationTest, TheServiceFailingLeavesTheOrderAndShowsTheError)
{
    const QString link = createLink();
    const QString number = standin().pay(link, QStringLiteral("Authorized"));
    setOrder(QStringLiteral("order_number_link = :N"), {{QStringLiteral("N"), number}});
    // Switched on after the link and the payment exist, since the preparation needs a service that
    // answers normally.
    standin().command(QStringLiteral("mode status 500"));

    EXPECT_TRUE(cancela(order())); // the window stays open with the error
    EXPECT_EQ(prompts.shown.last().kind, PromptKind::Error);
    EXPECT_TRUE(ultimaMensagem().startsWith(QStringLiteral("Erro ao comunicar com a Cielo \r")))
        << ultimaMensagem().toStdString();
    // The message must go on after the fixed opening, so an error without any detail fails here.
    EXPECT_GT(ultimaMensagem().size(), QStringLiteral("Erro ao comunicar com a Cielo \r").size());
    EXPECT_NE(estado(order()).situacao, QStringLiteral("C"));
    EXPECT_FALSE(orderRow().idLink.isEmpty()); // the deletion that would follow was not tried
}

TEST_F(CancellationTest, TheOrderPackagesRefusalIsShownAndTheWindowStays)
{
    const double pedido = pedidoCom(1);
    // Sets the situation directly in the table, past the module's own rules. The bank slip species
    // keeps the card service out of the way, so the refusal comes from the database.
    tmtest::admin().execute(QStringLiteral("UPDATE zelta_ven.pedido SET situacao = 'F' WHERE sequencial_pedido = :P"),
                            {{QStringLiteral("P"), pedido}});
    EXPECT_TRUE(cancela(pedido));
    EXPECT_EQ(prompts.shown.last().kind, PromptKind::Error);
    EXPECT_TRUE(ultimaMensagem().contains(QStringLiteral("já foi faturado"))) << ultimaMensagem().toStdString();
    EXPECT_EQ(estado(pedido).situacao, QStringLiteral("F"));
}

} // namespace
