// A table negotiating a quantity per order ("mix"): the desired quantity the items are priced by,
// the quantity still missing, and "&Calcular", which prices the items by what was reached.

#include "ItemScreenFixture.h"

#include "data/U_DMTelemarketing.h"
#include "dataset/ClientDataSet.h"
#include "framework/NumEdit.h"
#include "host/U_Global_Library.h"
#include "support/TestDatabase.h"

#include <QApplication>
#include <QGroupBox>
#include <QPushButton>
#include <QTabWidget>

namespace attest {
namespace {

// Runs the mix rules on the call screen and compares what the screen, the server and the session
// hold. header() reads the screen's CDS_Pedido, orderItem() the order's row on the server and
// stagedValue() the session's staged row, so a price has to agree in each place a test looks at.
class MixTest : public ItemScreenTest {
protected:
    // Call it before focusProduct(). The page holding the box is brought up first because a widget
    // on a hidden page cannot take the focus, and type() ends with a Tab, so the quantity is
    // entered as an agent would leave it.
    void desire(double quantity)
    {
        screen->PageControl1->setCurrentWidget(screen->TabAtendimento);
        type(screen->edtQtdePretendida, QString::number(quantity));
    }
    double header(const char *column) const
    {
        return screen->DM->CDS_Pedido->fieldByName(QLatin1String(column)).asFloat();
    }
    // Read over DBXConnection, the screen's session, where the staged rows are.
    double stagedValue(double product) const
    {
        return Global_Library->DBXConnection
            .scalar(QStringLiteral(
                        "SELECT valor_unitario FROM zelta_crm.temp_item_pedido WHERE sequencial_produto = :P"),
                    {{QStringLiteral("P"), product}})
            .toDouble();
    }
};

TEST_F(MixTest, WithoutTheDesiredQuantityNoProductIsAdded)
{
    const double product = addMixProduct();
    TF_TelemarketingAtendimento &s = openCall(mixTable);
    ASSERT_TRUE(s.vExibirQtdeNegociadaMixProduto);
    focusProduct(product);
    s.btnIncluirProduto->click();
    // No dialog step is scripted: the refusal has to come before the item dialog opens.
    EXPECT_TRUE(modals.shown.isEmpty());
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown.last().title, QStringLiteral("Atenção"));
    EXPECT_EQ(prompts.shown.last().text, QStringLiteral("Atenção!\rNão foi informado a \"Quantidade Pretendida\"\r"));
    EXPECT_EQ(QApplication::focusWidget(), s.edtQtdePretendida);
    EXPECT_FALSE(headerStored());
}

TEST_F(MixTest, TheRemainderIsWhatTheItemsMissOfTheDesiredQuantityNeverBelowZero)
{
    const double first = addMixProduct();
    const double second = addMixProduct();
    TF_TelemarketingAtendimento &s = openCall(mixTable);
    desire(60);
    // Scripted before the clicks, because the dialog is modal and a click returns only after its
    // step has run. The first click saves 10 boxes, the second 70.
    modals.then(save(QStringLiteral("10"))).then(save(QStringLiteral("70")));
    focusProduct(first);
    s.btnIncluirProduto->click();
    ASSERT_TRUE(prompts.shown.isEmpty()) << texts();
    EXPECT_EQ(header("FECHADO"), 0);
    EXPECT_EQ(header("QUANTIDADE_PREVISTA"), 60);
    // 60 desired less the 10 taken.
    EXPECT_EQ(header("RESTANTE_MIX_PRODUTO"), 50);
    EXPECT_EQ(orderItem(first), (QVariantList{10.0, 9.75})); // priced by the band of 60 boxes

    focusProduct(second);
    s.btnIncluirProduto->click();
    // 10 + 70 = 80 passes the 60 by 20, and the remainder stops at 0 instead of going to -20.
    EXPECT_EQ(header("RESTANTE_MIX_PRODUTO"), 0);
    s.PageControl1->setCurrentWidget(s.TabResumo);
    EXPECT_TRUE(s.GroupBoxMix->isVisible());
}

// Short of the desired quantity, "&Calcular" asks whether to price the items by the quantity
// reached; yes sets that quantity and reprices every item, in the order and on the screen.
TEST_F(MixTest, CalcularPricesTheItemsByTheQuantityReached)
{
    const double first = addMixProduct();
    const double second = addMixProduct();
    TF_TelemarketingAtendimento &s = openCall(mixTable);
    desire(60);
    modals.then(save(QStringLiteral("10"))).then(save(QStringLiteral("20")));
    for (double product : {first, second}) {
        focusProduct(product);
        s.btnIncluirProduto->click();
    }
    ASSERT_TRUE(prompts.shown.isEmpty()) << texts();
    s.PageControl1->setCurrentWidget(s.TabResumo);
    // 60 - (10 + 20) = 30 still missing, which is what makes the button ask.
    EXPECT_EQ(header("RESTANTE_MIX_PRODUTO"), 30);
    ASSERT_TRUE(s.btnCalcular->isEnabled());

    // The answer is set before the click that raises the question. No has to leave the 60 and the
    // price of its band, 9.75.
    prompts.answer(framework::PromptAnswer::No);
    s.btnCalcular->click();
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(
        prompts.shown.last().text,
        QStringLiteral(
            "ATENÇÃO! A Quantidade Prevista Negociada não foi atingida. Deseja atualizar a quantidade prevista e "
            "prosseguir?\r\n(Obs: O Valor Unitário Mínimo será calculado com base na nova quantidade prevista)."));
    EXPECT_EQ(header("QUANTIDADE_PREVISTA"), 60);
    EXPECT_EQ(orderItem(first), (QVariantList{10.0, 9.75}));

    prompts.answer(framework::PromptAnswer::Yes);
    s.btnCalcular->click();
    // The list keeps the first question, so 2 means the second click asked once and showed nothing
    // else.
    EXPECT_EQ(prompts.shown.size(), 2) << texts();
    EXPECT_EQ(header("QUANTIDADE_PREVISTA"), 30);
    EXPECT_EQ(header("RESTANTE_MIX_PRODUTO"), 0);
    for (double product : {first, second}) {
        // The new quantity is 10 + 20 = 30, in the band above 20 and up to 50, so 9.75 becomes
        // 9.90 in the order, the staged row and the consultation.
        EXPECT_EQ(orderItem(product).value(1).toDouble(), 9.90);
        EXPECT_EQ(stagedValue(product), 9.90);
        EXPECT_EQ(consulted(product, "VALOR_UNITARIO").toDouble(), 9.90);
    }
}

} // namespace
} // namespace attest
