// The order's items on the call screen: adding a product from each entry point through the item
// dialog, staging it and writing it into the order, changing and deleting items, the server's
// refusal of a quantity, and what the agent sees afterwards.

#include "ItemScreenFixture.h"

#include "../data/TestData.h"
#include "data/U_DMTelemarketing.h"
#include "dataset/ClientDataSet.h"
#include "dataset/TableModel.h"
#include "framework/BandedGridView.h"
#include "framework/DBLookupComboBox.h"
#include "framework/GridView.h"
#include "framework/Modal.h"
#include "framework/NumEdit.h"
#include "framework/Screenshot.h"
#include "framework/ToolButton.h"
#include "framework/kwPesquisa.h"
#include "host/U_Global_Library.h"
#include "orders/U_TelemarketingPedidoItem.h"
#include "support/ModuleSession.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace attest {
namespace {

using Dialog = TF_TelemarketingPedidoItem;

using ItemPathsTest = ItemScreenTest;

// Every way of adding a product opens the item dialog on it; the two buttons also let the agent
// type another product's code.
TEST_F(ItemPathsTest, EveryEntryPointAddsTheProductThroughTheItemDialog)
{
    // Each case pairs a gesture with what the dialog must then report. add runs the gesture for
    // one product and needs the modal step queued beforehand, since the dialog is answered while
    // the gesture is still running.
    struct Case {
        const char *name;
        bool codeEditable;
        std::function<void(double)> add;
    };
    const std::vector<Case> cases{
        {"double-click", false,
         [this](double product) {
             focusProduct(product);
             QTableView *table = screen->cxGridConsultaPrecos->table();
             // A hidden column has no cell rectangle to click, so the first visible one is looked
             // for. The loop has no upper bound and counts on at least one column being shown.
             int column = 0;
             while (table->isColumnHidden(column))
                 ++column;
             // The row comes from the table's current index, which follows the dataset position
             // that focusProduct has just set.
             const QModelIndex index = table->model()->index(table->currentIndex().row(), column);
             // visualRect answers in viewport coordinates, so the row has to be scrolled into view
             // first. Otherwise the clicks could land outside the viewport.
             table->scrollTo(index);
             const QRect cell = table->visualRect(index);
             QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                               cell.center()); // a double click starts as a click
             QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
         }},
        {"Enter in the grid", false,
         [this](double product) {
             focusProduct(product);
             QTest::keyClick(screen->cxGridConsultaPrecos->table(), Qt::Key_Return);
         }},
        {"Enter in the search box", false,
         [this](double product) {
             TF_TelemarketingAtendimento &s = *screen;
             s.EdtPesquisa->setFocus();
             s.EdtPesquisa->clear();
             QTest::keyClicks(s.EdtPesquisa, QString::number(qint64(product)));
             QTest::qWait(400); // the search runs once typing stops
             // Return must act on the searched product, so the list has to be down to that one
             // row. A failed ASSERT leaves just this lambda; the loop below goes on and then fails
             // on the number of dialogs shown.
             ASSERT_EQ(s.cxGridConsultaPrecos->model()->rowCount(), 1);
             QTest::keyClick(s.EdtPesquisa, Qt::Key_Return);
         }},
        {"Incluir Produto", true,
         [this](double product) {
             focusProduct(product);
             screen->btnIncluirProduto->click();
         }},
        {"Incluir Novo Registro", true,
         [this](double product) {
             focusProduct(product);
             screen->btnIncluirRegistro->click();
         }},
    };
    std::vector<double> products;
    // The prices run 10, 11, 12, 13, 14, one per case, so an item written with another case's
    // price shows up in the comparison below.
    for (size_t i = 0; i < cases.size(); ++i)
        products.push_back(addProduct(10 + double(i)));
    TF_TelemarketingAtendimento &s = openCall();
    // openInsert may have left a header behind it or not; what matters here is that none is stored
    // before the first item, so the check inside the loop proves the item wrote it.
    EXPECT_FALSE(headerStored());
    for (size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        const double product = products[i];
        // Starts as the opposite of the expected value, so the comparison fails if the modal step
        // never runs.
        bool codeEditable = !cases[i].codeEditable;
        // Queued before the gesture because the dialog is modal and has to be answered from within
        // the add call. The reference capture holds because codeEditable outlives that call, and
        // the step from save types quantity 3 and presses B_Grava after the state has been read.
        modals.then([&codeEditable, step = save(QStringLiteral("3"))](QDialog *window) {
            auto *dialog = qobject_cast<Dialog *>(window);
            // Both conditions are needed for true; a read-only box or a disabled button is enough
            // to make it false.
            codeEditable = !dialog->edtCodigoProduto->isReadOnly() && dialog->btnProduto->isEnabled();
            step(window);
        });
        cases[i].add(product);
        // shown keeps growing over the loop, so the third pass, with i = 2, expects 3 dialogs. A
        // gesture that opened two dialogs, or none, fails here.
        EXPECT_EQ(modals.shown.size(), qsizetype(i + 1));
        EXPECT_EQ(codeEditable, cases[i].codeEditable);
        EXPECT_TRUE(headerStored()); // the first product writes the header
        EXPECT_EQ(staged(product), 1) << texts();
        // The agent types the quantity and leaves the unit value alone, so the price comes from
        // the price table: the third case must give 3 at 12.
        EXPECT_EQ(orderItem(product), (QVariantList{3.0, 10.0 + double(i)}));
        EXPECT_EQ(consulted(product, "QUANTIDADE").toDouble(), 3);
        // After saving, the focus is back in the search box, whichever way the product was added.
        EXPECT_EQ(QApplication::focusWidget(), s.EdtPesquisa);
    }
    EXPECT_TRUE(prompts.shown.isEmpty()) << texts();
    EXPECT_EQ(s.DM->CDS_TempItemPedido->recordCount(), int(cases.size()));
    EXPECT_EQ(orderItems(), int(cases.size()));
    // The header's selectors are locked while the order has items.
    EXPECT_FALSE(s.DBLookupTabelaPreco->isEnabled());
    EXPECT_FALSE(s.DBLookupComboBox1->isEnabled());
}

TEST_F(ItemPathsTest, OnAnEmptyListTheAgentTypesTheCodeOfTheNewProduct)
{
    const double product = addProduct(10);
    TF_TelemarketingAtendimento &s = openCall();
    s.PageControl1->setCurrentWidget(s.TabPerfil);
    s.PageControl1->setCurrentWidget(s.TabAtendimento); // no filter box ticked: no product shown
    ASSERT_EQ(s.cxGridConsultaPrecos->model()->rowCount(), 0);
    // The placeholder shows whether the step ran: an empty text later on can only have been read
    // from the dialog.
    QString codeShown = QStringLiteral("?");
    modals.then([&codeShown, product, step = save(QStringLiteral("2"))](QDialog *window) {
        auto *dialog = qobject_cast<Dialog *>(window);
        // Read before anything is typed, because the point is what the dialog offers when no
        // product is current.
        codeShown = dialog->edtCodigoProduto->text();
        // type ends with a Tab, and it is this move of the focus that starts the lookup of the
        // code.
        type(dialog->edtCodigoProduto, QString::number(qint64(product)));
        QTest::qWait(50); // the search button looks the code up once the focus has moved
        step(window);
    });
    s.btnIncluirRegistro->click();
    // A null and an empty QString compare equal, so this accepts either form of an empty box but
    // not the "?" placeholder.
    EXPECT_EQ(codeShown, QString());
    EXPECT_TRUE(prompts.shown.isEmpty()) << texts();
    EXPECT_EQ(orderItem(product), (QVariantList{2.0, 10.0}));

    // Leaving the dialog without a product adds nothing.
    modals.then([](QDialog *window) { QTest::keyClick(window, Qt::Key_Escape); });
    s.btnIncluirRegistro->click();
    // Back in Browse means the cancelled addition left no half-open insert or edit in the price
    // list, which later navigation would otherwise run into.
    EXPECT_EQ(s.DM->CDS_ConsultaPrecos->state(), dataset::DataSetState::Browse);
    EXPECT_EQ(orderItems(), 1);
}

TEST_F(ItemPathsTest, AddingTheSameProductAgainChangesItsOneItem)
{
    const double product = addProduct(10);
    TF_TelemarketingAtendimento &s = openCall();
    // Steps are used up in the order they are chained, one per dialog: the first saves 2 at the
    // table price, the second meets the same product again and overwrites both values.
    modals.then(save(QStringLiteral("2"))).then([](QDialog *window) {
        auto *dialog = qobject_cast<Dialog *>(window);
        EXPECT_EQ(dialog->edtQuantidade->text(), QStringLiteral("2")); // what the product has in the order
        type(dialog->edtQuantidade, QStringLiteral("5"));
        type(dialog->edtValorUnitario, QStringLiteral("12"));
        dialog->dbmObservacoes->setPlainText(QStringLiteral("Entregar pela manhã"));
        // The picture is taken with the fields filled in and before B_Grava, since saving ends the
        // dialog.
        EXPECT_FALSE(framework::saveScreenshot(dialog, QStringLiteral("item_pedido")).isEmpty());
        dialog->B_Grava->click();
    });
    focusProduct(product);
    s.btnIncluirProduto->click();
    focusProduct(product);
    s.btnIncluirProduto->click();
    EXPECT_EQ(staged(product), 1);
    // The second quantity replaces the first and is not added to it: 5, not 2 + 5 = 7.
    EXPECT_EQ(orderItem(product), (QVariantList{5.0, 12.0}));
    EXPECT_EQ(s.DM->CDS_TempItemPedido->recordCount(), 1);
    // The total follows the changed values, 5 × 12 = 60; a total kept from the first save would be
    // 2 × 10 = 20.
    EXPECT_EQ(s.DM->CDS_TempItemPedido->fieldByName(QStringLiteral("VALOR_TOTAL_PEDIDO")).asFloat(), 60);
}

TEST_F(ItemPathsTest, LeavingTheDialogOfAProductWithoutQuantityClearsItsRow)
{
    const double product = addProduct(10);
    TF_TelemarketingAtendimento &s = openCall();
    // Escape is sent without typing a quantity, so the dialog closes on a product that has none
    // yet.
    modals.then([](QDialog *window) { QTest::keyClick(window, Qt::Key_Escape); });
    focusProduct(product);
    s.btnIncluirProduto->click();
    // consulted answers "(no row)" when the product is missing from the list, and that is not
    // null. So these checks also prove the row is still there, with its two values cleared.
    EXPECT_TRUE(consulted(product, "VALOR_UNITARIO").isNull());
    EXPECT_TRUE(consulted(product, "QUANTIDADE").isNull());
    EXPECT_EQ(staged(product), 0);
    EXPECT_EQ(s.DM->CDS_ConsultaPrecos->state(), dataset::DataSetState::Browse);
}

TEST_F(ItemPathsTest, AProductRefusedByTheRulesIsNeitherStagedNorOrdered)
{
    const double product = addProduct(10);
    TF_TelemarketingAtendimento &s = openCall();
    // The unit value 9 is below the table price of 10, which is the limit quoted in the message.
    modals.then(save(QStringLiteral("2"), QStringLiteral("9")));
    focusProduct(product);
    s.btnIncluirProduto->click();
    ASSERT_EQ(prompts.shown.size(), 1) << texts();
    // A single arg call fills both %1 places with the product number. The cast to qint64 keeps it
    // in plain digits.
    EXPECT_EQ(prompts.shown.last().text,
              QStringLiteral("Valor unitário do produto (%1 - PRODUTO DE TESTE %1) não pode ser menor que 10,0000 !")
                  .arg(qint64(product)));
    EXPECT_EQ(staged(product), 0);
    // orderItem gives an empty list when the order has no row for the product.
    EXPECT_TRUE(orderItem(product).isEmpty());
    EXPECT_TRUE(consulted(product, "QUANTIDADE").isNull());
    // The selectors lock once the order has items; a refused first product must leave them open.
    EXPECT_TRUE(s.DBLookupTabelaPreco->isEnabled());
}

TEST_F(ItemPathsTest, TheServersQuantityRefusalRemovesTheProductAndTellsTheAgent)
{
    const double kept = addProduct(10);
    const double product = addProduct(10, {{QStringLiteral("multiplo_venda"), 6}}); // sold in sixes
    TF_TelemarketingAtendimento &s = openCall();
    // The steps follow the order of the clicks below: 2 for kept, which has no multiple set here,
    // then 4 for product, which is not a multiple of 6 and is refused.
    modals.then(save(QStringLiteral("2"))).then(save(QStringLiteral("4")));
    focusProduct(kept);
    s.btnIncluirProduto->click();
    focusProduct(product);
    s.btnIncluirProduto->click();
    // Exactly one prompt for two additions: kept goes through silently and the refusal is told
    // once.
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown.last().kind, framework::PromptKind::Error);
    EXPECT_TRUE(prompts.shown.last().text.contains(QStringLiteral("ATENÇÃO: A quantidade informada do produto")));
    EXPECT_EQ(staged(product), 0);
    EXPECT_TRUE(orderItem(product).isEmpty());
    // The refusal takes out just the refused product. The item saved before it stays in the
    // staging, in the order and in the dataset, with its quantity and price unchanged.
    EXPECT_EQ(staged(kept), 1);
    EXPECT_EQ(orderItem(kept), (QVariantList{2.0, 10.0}));
    EXPECT_EQ(s.DM->CDS_TempItemPedido->recordCount(), 1);
    EXPECT_TRUE(consulted(product, "QUANTIDADE").isNull());
}

TEST_F(ItemPathsTest, AProductWithoutPackageQuantityIsRefusedBeforeTheDialog)
{
    const double product = addProduct(10, {{QStringLiteral("codigo_unidade_peso"), QStringLiteral("UN")},
                                           {QStringLiteral("quantidade_embalagem"), 0}});
    TF_TelemarketingAtendimento &s = openCall();
    focusProduct(product);
    s.btnIncluirProduto->click();
    // No modal step was queued, and none was needed: the check on the package quantity comes
    // before the dialog is opened.
    EXPECT_TRUE(modals.shown.isEmpty());
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown.last().kind, framework::PromptKind::Error);
    EXPECT_EQ(prompts.shown.last().title, QStringLiteral("Atenção"));
    // The carriage returns are part of the expected text, so the comparison covers the line breaks
    // of the message as well as its words.
    EXPECT_EQ(prompts.shown.last().text,
              QStringLiteral(
                  "Atenção!\rNão foi informado a \"Quantidade de Peças por Embalagem\" do produto PRODUTO DE TESTE "
                  "%1\rVerfique no cadastro de \"Produto\", Aba Geral, sub-Aba Expedição o campo "
                  "\"Qde Peças Embalagem\"")
                  .arg(qint64(product)));
    EXPECT_EQ(staged(product), 0);
}

// "Editar Registro" opens the dialog on the item's product; "Excluir Registro" takes it out of
// the staging and the order, and the last one out unlocks the header's selectors.
TEST_F(ItemPathsTest, ChangingAndDeletingItemsFromTheSummaryPage)
{
    const double first = addProduct(10);
    const double second = addProduct(20);
    TF_TelemarketingAtendimento &s = openCall();
    modals.then(save(QStringLiteral("2"))).then(save(QStringLiteral("1")));
    focusProduct(first);
    s.btnIncluirProduto->click();
    focusProduct(second);
    s.btnIncluirProduto->click();
    s.PageControl1->setCurrentWidget(s.TabResumo);
    ASSERT_EQ(s.cxGridItens->model()->rowCount(), 2);
    EXPECT_TRUE(s.btnEditarRegistro->isEnabled());

    // The summary page's buttons act on the current record of this dataset, so the test picks an
    // item by moving the cursor with locate before pressing them.
    dataset::ClientDataSet &itens = *s.DM->CDS_TempItemPedido;
    ASSERT_TRUE(itens.locate(QStringLiteral("SEQUENCIAL_PRODUTO"), first));
    bool codeReadOnly = false;
    // The dialog's state is read before step saves. Quantity 4 and unit value 11 both differ from
    // the 2 and 10 stored earlier, so the check on the order proves that each was rewritten.
    modals.then([&codeReadOnly, step = save(QStringLiteral("4"), QStringLiteral("11"))](QDialog *window) {
        codeReadOnly = qobject_cast<Dialog *>(window)->edtCodigoProduto->isReadOnly();
        step(window);
    });
    s.btnEditarRegistro->click();
    EXPECT_TRUE(codeReadOnly);
    EXPECT_EQ(orderItem(first), (QVariantList{4.0, 11.0}));
    EXPECT_EQ(staged(first), 1);

    // The order of the two deletions matters for the last check in the loop: after first one item
    // remains, after second none does.
    for (double product : {first, second}) {
        ASSERT_TRUE(itens.locate(QStringLiteral("SEQUENCIAL_PRODUTO"), product));
        // The answer is queued before the click because the question is asked while click is still
        // running.
        prompts.answer(framework::PromptAnswer::Yes);
        s.btnExcluirRegistro->click();
        EXPECT_EQ(prompts.shown.last().title, QStringLiteral(".:Aviso:."));
        EXPECT_EQ(prompts.shown.last().text, QStringLiteral("Deseja excluir o registro?"));
        EXPECT_EQ(staged(product), 0);
        EXPECT_TRUE(orderItem(product).isEmpty());
        EXPECT_TRUE(consulted(product, "QUANTIDADE").isNull());
        // Expects false after the first deletion, as the other item still locks the selector, and
        // true after the second.
        EXPECT_EQ(s.DBLookupTabelaPreco->isEnabled(), product == second);
    }
    EXPECT_EQ(s.cxGridItens->model()->rowCount(), 0);
    EXPECT_TRUE(s.DBLookupComboBox1->isEnabled());
    EXPECT_TRUE(s.DBLookupComboBox3->isEnabled());
    EXPECT_FALSE(s.btnExcluirRegistro->isEnabled());
}

TEST_F(ItemPathsTest, NotConfirmingTheDeletionKeepsTheItem)
{
    const double product = addProduct(10);
    TF_TelemarketingAtendimento &s = openCall();
    modals.then(save(QStringLiteral("2")));
    focusProduct(product);
    s.btnIncluirProduto->click();
    s.PageControl1->setCurrentWidget(s.TabResumo);
    // There is just one item in the order, so it is the current record and no locate is needed
    // before the button is pressed.
    prompts.answer(framework::PromptAnswer::No);
    s.btnExcluirRegistro->click();
    EXPECT_EQ(staged(product), 1);
    EXPECT_EQ(orderItem(product), (QVariantList{2.0, 10.0}));
}

TEST_F(ItemPathsTest, AConnectionLostWhileAnItemIsWrittenIsToldAndLeavesNothingHalfWritten)
{
    const double product = addProduct(10);
    // The server ends the session while it includes the item.
    rows.change(
        QStringLiteral(
            "CREATE FUNCTION public.tm_encerra_sessao_item() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER AS $$"
            " BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(5); RETURN NEW; END $$"),
        QStringLiteral("DROP FUNCTION public.tm_encerra_sessao_item() CASCADE"));
    // CREATE TRIGGER takes no bound parameters, so the product number is written into the text, as
    // an integer to avoid exponent notation. The WHEN clause confines the cut to this product's
    // row, and the function has to exist before the trigger that names it.
    tmtest::admin().executeUnprepared(
        QStringLiteral("CREATE TRIGGER tm_encerra_sessao_item BEFORE INSERT ON zelta_ven.item_pedido"
                       " FOR EACH ROW WHEN (NEW.sequencial_produto = %1)"
                       " EXECUTE FUNCTION public.tm_encerra_sessao_item()")
            .arg(qint64(product)));
    TF_TelemarketingAtendimento &s = openCall();
    modals.then(save(QStringLiteral("2")));
    focusProduct(product);
    s.btnIncluirProduto->click();
    ASSERT_FALSE(prompts.shown.isEmpty());
    EXPECT_EQ(prompts.shown.last().kind, framework::PromptKind::Error);
    EXPECT_FALSE(prompts.shown.last().text.isEmpty());
    // Also the ended session's own rows, which the server would clean up later.
    const auto count = [product](const QString &table) {
        return tmtest::admin()
            .scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE sequencial_produto = :P").arg(table),
                    {{QStringLiteral("P"), product}})
            .toInt();
    };
    EXPECT_EQ(count(QStringLiteral("zelta_crm.temp_item_pedido")), 0);
    EXPECT_EQ(count(QStringLiteral("zelta_ven.item_pedido")), 0);

    // The screen goes first, while it still has its connection object. The connection is then
    // closed and the module session set up again, because ItemScreenTest::TearDown still runs a
    // DELETE through DBXConnection after this body ends.
    closeScreen();
    Global_Library->DBXConnection.close();
    tmtest::moduleSession();
}

} // namespace
} // namespace attest
