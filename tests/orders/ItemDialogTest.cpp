/*
 * Drives the item dialog with key presses and clicks, and reads the outcome from its widgets and
 * from the consultation row it edits. openDialog prepares the order, the row and the column names;
 * type then enters a value and moves the focus on, after which price, total and weight are
 * checked. The fixture's screen object plays the opener: tests set its mix and acrescer switches
 * and read how often minimum prices were filled. Messages are read back from prompts.shown.
 */
#include "ItemsFixture.h"

#include "dataset/ClientDataSet.h"
#include "framework/NumEdit.h"
#include "framework/Prompts.h"
#include "framework/Screenshot.h"
#include "framework/ToolButton.h"
#include "framework/kwPesquisa.h"
#include "host/U_Global_Library.h"
#include "host/U_ZELTA7.h"
#include "orders/U_TelemarketingPedidoItem.h"
#include "support/GuiTest.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTest>

using namespace ordtest;

namespace {

class ItemDialogTest : public OrderTest {
protected:
    // The dialog over the consultation row of `product`, put in edit, as the call screen opens it.
    void openDialog(double product, bool codeEditable = false)
    {
        openOrder();
        openConsultation(product);
        // The row is put in edit before the dialog exists, because the dialog writes quantity,
        // price and remark into it and leaves it in edit when it saves.
        dm->CDS_ConsultaPrecos->edit();
        dialog = std::make_unique<TF_TelemarketingPedidoItem>(screen);
        // The code box and its search button are opened or locked together; only the test that
        // switches products needs them open.
        dialog->edtCodigoProduto->setReadOnly(!codeEditable);
        dialog->btnProduto->setEnabled(codeEditable);
        // The data source and column names are set before the dialog is shown, since description
        // and stock are expected in its labels as soon as it is up.
        dialog->DS_TempItem = dm->DTS_ConsultaPrecos;
        dialog->FieldCodigoProduto = QStringLiteral("CODIGO_PRODUTO");
        dialog->FieldDescricao = QStringLiteral("DESCRICAO");
        dialog->FieldTipoMedida = QStringLiteral("UNIDADE_MEDIDA_PEDIDO");
        dialog->FieldQuantidade = QStringLiteral("QUANTIDADE");
        dialog->FieldValorUnitario = QStringLiteral("VALOR_UNITARIO");
        dialog->FieldValorTotal = QStringLiteral("VALOR_TOTAL");
        dialog->FieldUnidadeEstoque = QStringLiteral("QTDE_DISPONIVEL_PRODUCAO");
        dialog->FieldPesoEstoque = QStringLiteral("PESO_DISPONIVEL_PRODUCAO");
        dialog->FieldObservacoes = QStringLiteral("OBSERVACAO_ITEM");
        ASSERT_TRUE(tmtest::showActive(dialog.get()));
    }
    // Types into the focused box (replacing its selection) and leaves it with Tab.
    void type(QWidget *box, const QString &text)
    {
        box->setFocus();
        // The remark box is a QPlainTextEdit, so the cast gives null there and the text goes in at
        // the cursor without replacing anything.
        if (auto *edit = qobject_cast<QLineEdit *>(box))
            edit->selectAll();
        QTest::keyClicks(box, text);
        QTest::keyClick(box, Qt::Key_Tab);
    }
    double row(const char *name) const { return dm->CDS_ConsultaPrecos->fieldByName(QLatin1String(name)).asFloat(); }

    std::unique_ptr<TF_TelemarketingPedidoItem> dialog;
};

TEST_F(ItemDialogTest, ProposesThePriceOfTheQuantityAndShowsTotalWeightAndStock)
{
    const double product = addPricedProduct(10.25); // a box of 10 pieces, 20 kg
    openDialog(product);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Detalhes Itens"));
    // With the code box read-only, the quantity is where typing starts.
    EXPECT_EQ(QApplication::focusWidget(), dialog->edtQuantidade);
    EXPECT_EQ(dialog->txtDescricaoProduto->text(), QStringLiteral("PRODUTO DE TESTE %1").arg(qint64(product)));
    EXPECT_TRUE(dialog->rbUnidade->isChecked());
    // The stock appears in both measures: 100 boxes, and the 2.000,000 kg that 100 boxes of 20 kg
    // weigh.
    EXPECT_EQ(dialog->lblQtdeUnidade->text(), QStringLiteral("100"));
    EXPECT_EQ(dialog->lblQtdePeso->text(), QStringLiteral("2.000,000"));

    type(dialog->edtQuantidade, QStringLiteral("3"));
    EXPECT_EQ(row("VALOR_UNITARIO"), 10.25);
    EXPECT_EQ(row("VALOR_TOTAL"), 30.75);
    // Each box has its own number of places: four for the unit price, two for the total and three
    // for the weight.
    EXPECT_EQ(dialog->edtValorUnitario->text(), QStringLiteral("10,2500"));
    EXPECT_EQ(dialog->edtValorTotal->text(), QStringLiteral("30,75"));
    EXPECT_EQ(dialog->lblPesoMedio->text(), QStringLiteral("6,000")); // 20 kg x 3 / 10 pieces
    // The field keeps the weight of the whole box, 20, while the label shows the 6 kg of the three
    // pieces.
    EXPECT_EQ(dialog->FPesoMedio, 20);
    QTest::keyClicks(dialog->dbmObservacoes, QStringLiteral("entregar cedo"));

    QTest::keyClick(dialog.get(), Qt::Key_S, Qt::ControlModifier); // "&Grava"
    EXPECT_TRUE(dialog->gravar);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dm->CDS_ConsultaPrecos->state(), dataset::DataSetState::Edit); // left in edit for the opener
    EXPECT_EQ(dm->CDS_ConsultaPrecos->fieldByName(QStringLiteral("OBSERVACAO_ITEM")).asString(), QStringLiteral("entregar cedo"));
    // Filled once per dialog, and not only on saving: EscLeavesWithoutSaving expects the same
    // count.
    EXPECT_EQ(screen.minimumPricesFilled, 1);
}

TEST_F(ItemDialogTest, ADemoProduct)
{
    // Set before openDialog, so that the order and the consultation are opened on this table.
    table = 1; // the demo company's table 001
    openDialog(7); // ACÉM RESFRIADO BOM CORTE CX 8X
    dialog->edtCodigoProduto->setPalette(dialog->edtValorTotal->palette()); // read-only, as the call screen opens it
    type(dialog->edtQuantidade, QStringLiteral("12"));
    EXPECT_EQ(row("VALOR_UNITARIO"), 1075.4172); // the table's minimum: 1 % off 1.086,28
    type(dialog->edtValorUnitario, QStringLiteral("1090"));
    // Set directly instead of typed: leaving the remark box with Tab would save the item and close
    // the dialog before the screenshot.
    dialog->dbmObservacoes->setPlainText(QStringLiteral("Entregar pela manhã, doca 3."));
    dialog->edtQuantidade->setFocus();
    framework::saveScreenshot(dialog.get(), QStringLiteral("orders_item_dialog"));
    // The total follows the typed price, 12 x 1.090, and not the proposed 1.075,4172.
    EXPECT_EQ(dialog->edtValorTotal->text(), QStringLiteral("13.080,00"));
    EXPECT_EQ(dialog->lblPesoMedio->text(), QStringLiteral("22,500")); // 15 kg x 12 / 8 pieces
}

TEST_F(ItemDialogTest, ATypedPriceStaysWhileTheQuantityStays)
{
    const double product = addPricedProduct(10);
    openDialog(product);
    type(dialog->edtQuantidade, QStringLiteral("3"));
    type(dialog->edtValorUnitario, QStringLiteral("12"));
    EXPECT_EQ(row("VALOR_TOTAL"), 36);
    // Typing the same 3 again is no change of quantity, so the typed 12 survives. The 4 below is
    // one, and brings back the proposed 10 with a total of 40.
    type(dialog->edtQuantidade, QStringLiteral("3"));
    EXPECT_EQ(row("VALOR_UNITARIO"), 12);
    type(dialog->edtQuantidade, QStringLiteral("4"));
    EXPECT_EQ(row("VALOR_UNITARIO"), 10); // another quantity, the price proposed for it
    EXPECT_EQ(row("VALOR_TOTAL"), 40);

    // Switched while the dialog is open, so the dialog must look at the screen's current state and
    // not at a copy taken on opening.
    screen.mix = true; // a mix table keeps a typed price whatever the quantity
    type(dialog->edtValorUnitario, QStringLiteral("12"));
    type(dialog->edtQuantidade, QStringLiteral("5"));
    EXPECT_EQ(row("VALOR_UNITARIO"), 12);
}

TEST_F(ItemDialogTest, TheWeightOfTheQuantityChoosesTheVolumeBand)
{
    // The fixture's table is replaced before the product is added, because the product's price and
    // bands must belong to the new one.
    table = dmtest::addPriceTable(rows, {{QStringLiteral("variacao_unidade_vendida"), 1},
                                         {QStringLiteral("tipo_qtde_negociada"), QStringLiteral("I")}});
    // Up to 10 boxes 11,00; 11 or more 10,00 (a box weighs 20 kg).
    const double product = addPricedProduct(10, {}, {{QStringLiteral("faixa1"), 10}, {QStringLiteral("faixa2"), 50},
                                                     {QStringLiteral("vlr_desconto_faixa"), 1}});
    openDialog(product);
    type(dialog->edtQuantidade, QStringLiteral("5"));
    EXPECT_EQ(row("VALOR_UNITARIO"), 11);
    type(dialog->edtQuantidade, QStringLiteral("20"));
    EXPECT_EQ(row("VALOR_UNITARIO"), 10);

    // Changing the measure clears the quantity, as a number of boxes would mean something else in
    // kilograms. The column must become null, not zero.
    QTest::mouseClick(dialog->rbQuilos, Qt::LeftButton); // the quantity is then a weight
    EXPECT_TRUE(dialog->edtQuantidade->text().isEmpty());
    EXPECT_TRUE(dm->CDS_ConsultaPrecos->fieldByName(QStringLiteral("QUANTIDADE")).isNull());
    EXPECT_EQ(dm->CDS_ConsultaPrecos->fieldByName(QStringLiteral("UNIDADE_MEDIDA_PEDIDO")).asString(), QStringLiteral("KG"));
    // The bands count boxes, so the weight is turned back into boxes first: 100 / 20 = 5 falls in
    // band 1 and 400 / 20 = 20 in band 2.
    type(dialog->edtQuantidade, QStringLiteral("100")); // 5 boxes
    EXPECT_EQ(row("VALOR_UNITARIO"), 11);
    // No average is shown when the quantity is itself a weight.
    EXPECT_FALSE(dialog->lblPesoMedio->isVisible());
    type(dialog->edtQuantidade, QStringLiteral("400")); // 20 boxes
    EXPECT_EQ(row("VALOR_UNITARIO"), 10);
    // In kilograms the price applies to the weight typed: 400 x 10, not 20 boxes x 10.
    EXPECT_EQ(row("VALOR_TOTAL"), 4000);
}

TEST_F(ItemDialogTest, APieceOfAProductBilledByTheKilogramIsPricedByItsWeight)
{
    // The weight unit KG makes the price one per kilogram although the quantity is still typed in
    // pieces.
    const double product = addPricedProduct(10, {{QStringLiteral("codigo_unidade_peso"), QStringLiteral("KG")},
                                                 {QStringLiteral("peso_liquido"), 1.5}});
    openDialog(product);
    type(dialog->edtQuantidade, QStringLiteral("2"));
    EXPECT_EQ(row("VALOR_TOTAL"), 30); // 2 pieces of 1,5 kg at 10,00
    EXPECT_EQ(dialog->lblPesoMedio->text(), QStringLiteral("3,000"));
}

TEST_F(ItemDialogTest, WithoutAPackageQuantityTheAverageWeightIsNotShown)
{
    // The average weight divides by the pieces in a package. With zero pieces there is nothing to
    // divide by, so the value and its caption are hidden while the total, 2 x 10, is still worked
    // out.
    const double product = addPricedProduct(10, {{QStringLiteral("quantidade_embalagem"), 0}});
    openDialog(product);
    type(dialog->edtQuantidade, QStringLiteral("2"));
    EXPECT_FALSE(dialog->lblPesoMedio->isVisible());
    EXPECT_FALSE(dialog->lblPesoMedioDescricao->isVisible());
    EXPECT_EQ(row("VALOR_TOTAL"), 20);
}

// The quantity is checked before the unit value. Each refusal shows its own kind of prompt, puts
// the focus on the box at fault and leaves the dialog open with gravar false.
TEST_F(ItemDialogTest, SavingChecksQuantityAndUnitValue)
{
    const double product = addPricedProduct(10);
    openDialog(product);
    type(dialog->edtQuantidade, QStringLiteral("0"));
    dialog->B_Grava->click();
    // An assertion and not an expectation, because last() on an empty list is invalid.
    ASSERT_FALSE(prompts.shown.isEmpty());
    EXPECT_EQ(prompts.shown.last().kind, framework::PromptKind::Warning);
    EXPECT_EQ(prompts.shown.last().text, QStringLiteral("Valor inválido para o campo quantidade.\rValor informado: [0]"));
    EXPECT_EQ(QApplication::focusWidget(), dialog->edtQuantidade);
    EXPECT_TRUE(dialog->isVisible());

    // The quantity has to be typed first: a new quantity proposes a price again and would
    // overwrite a zero entered before it.
    type(dialog->edtQuantidade, QStringLiteral("2"));
    type(dialog->edtValorUnitario, QStringLiteral("0"));
    dialog->B_Grava->click();
    EXPECT_EQ(prompts.shown.last().kind, framework::PromptKind::Error);
    EXPECT_EQ(prompts.shown.last().text, QStringLiteral("O item está com o valor unitário [0,0000] zerado. Verifique!"));
    EXPECT_EQ(QApplication::focusWidget(), dialog->edtValorUnitario);
    EXPECT_FALSE(dialog->gravar);
}

// The remark is the last box, so leaving it acts as the save button once quantity and price are
// filled. The price is never typed here; the one proposed for the quantity is enough.
TEST_F(ItemDialogTest, LeavingTheRemarkSavesACompleteItem)
{
    const double product = addPricedProduct(10);
    openDialog(product);
    type(dialog->edtQuantidade, QStringLiteral("2"));
    type(dialog->dbmObservacoes, QStringLiteral("sem osso"));
    EXPECT_TRUE(dialog->gravar);
    EXPECT_FALSE(dialog->isVisible());
}

TEST_F(ItemDialogTest, EscLeavesWithoutSaving)
{
    const double product = addPricedProduct(10);
    openDialog(product);
    QTest::keyClick(dialog->edtQuantidade, Qt::Key_Escape);
    EXPECT_FALSE(dialog->gravar);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(row("QUANTIDADE"), 0);
    // The row already carries a proposed price although no quantity was typed, and Esc does not
    // take it back.
    EXPECT_FALSE(dm->CDS_ConsultaPrecos->fieldByName(QStringLiteral("VALOR_UNITARIO")).isNull());
    EXPECT_EQ(screen.minimumPricesFilled, 1);
}

TEST_F(ItemDialogTest, AnAgreementSetsThePrice)
{
    // The switch is set before the dialog opens, because the price box must already be locked when
    // it appears.
    screen.acrescer = 1;
    const double product = addPricedProduct(10);
    openDialog(product);
    EXPECT_TRUE(dialog->edtValorUnitario->isReadOnly());
}

TEST_F(ItemDialogTest, ThePriceProposedIsTheStagedItemsMinimum)
{
    const double product = addPricedProduct(10);
    // The item is staged beforehand so that temp_item_pedido holds a row for the dialog to write
    // the minimum to.
    stage(product, 1, 10);
    dm->CDS_TempItemPedido->cancel();
    openDialog(product);
    type(dialog->edtQuantidade, QStringLiteral("2"));
    // Read from the table itself, past the datasets, to show that the minimum reached the database
    // and not only the dialog's field.
    EXPECT_EQ(Global_Library->DBXConnection
                  .scalar(QStringLiteral("SELECT valor_unitario_minimo FROM zelta_crm.temp_item_pedido WHERE sequencial_produto = :P"),
                          {{QStringLiteral("P"), product}})
                  .toDouble(),
              10);
    EXPECT_EQ(dialog->FValorUnitarioMinimo, 10);
}

TEST_F(ItemDialogTest, ATypedCodeSwitchesToThatProduct)
{
    const double first = addPricedProduct(10);
    const double second = addPricedProduct(20);
    // List 12 is emptied and then given both products before the consultation is opened, so that
    // the second product can be found as well.
    P_Limpa_Clausula_In(12);
    P_Insere_Clausula_In(12, QVariantList{first, second});
    openDialog(first, true);
    // The filter hides the second product. To move to it the dialog has to widen the filter, and
    // the expected text below is exact, down to the spaces around the comma.
    dm->CDS_ConsultaPrecos->setFilter(QStringLiteral("SEQUENCIAL_PRODUTO IN (%1)").arg(qint64(first)));
    dm->CDS_ConsultaPrecos->setFiltered(true);

    QLineEdit *code = dialog->edtCodigoProduto;
    code->setFocus();
    code->selectAll();
    QTest::keyClicks(code, QString::number(qint64(second)));
    QTest::keyClick(code, Qt::Key_Tab);
    QTest::qWait(50); // the search button looks the code up once the focus has moved
    EXPECT_EQ(row("SEQUENCIAL_PRODUTO"), second);
    EXPECT_EQ(dm->CDS_ConsultaPrecos->state(), dataset::DataSetState::Edit);
    EXPECT_EQ(dm->CDS_ConsultaPrecos->filter(),
              QStringLiteral("SEQUENCIAL_PRODUTO IN (%1 , %2)").arg(qint64(first)).arg(qint64(second)));
    // The new product's price is proposed at once, without a quantity being typed.
    EXPECT_EQ(row("VALOR_UNITARIO"), 20);
    EXPECT_EQ(dialog->txtDescricaoProduto->text(), QStringLiteral("PRODUTO DE TESTE %1").arg(qint64(second)));

    // An unknown code gives a message and leaves the dialog on the product it had.
    code->setFocus();
    code->selectAll();
    QTest::keyClicks(code, QStringLiteral("999"));
    QTest::keyClick(code, Qt::Key_Tab);
    QTest::qWait(50);
    EXPECT_TRUE(prompts.shown.last().text.startsWith(QStringLiteral("Atenção! Código Produto não localizados.")));
    EXPECT_EQ(row("SEQUENCIAL_PRODUTO"), second);
}

} // namespace
