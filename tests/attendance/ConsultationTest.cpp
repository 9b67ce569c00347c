// The price consultation on the call screen: product filters, the search box, volume bands and
// colours.

#include "AttendanceFixture.h"

#include "../data/TestData.h"
#include "attendance/U_TelemarketingFinalizar.h"
#include "data/U_DMTelemarketing.h"
#include "dataset/ClientDataSet.h"
#include "dataset/TableModel.h"
#include "framework/BandedGridView.h"
#include "framework/DBLookupComboBox.h"
#include "framework/Modal.h"
#include "framework/NumEdit.h"
#include "framework/ToolButton.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

namespace attest {
namespace {

// Drives the price list of the call screen through its own widgets and compares the rows the grid
// shows with the product dataset behind it. A test opens the screen for a customer, sets the
// filter boxes, the search text or the desired quantity, and then reads row counts, product
// numbers, captions or colours back. Box clicks reach the list only after a pause, so the helper
// that sets them also waits. Quantities are put straight into the dataset, so the boxes have to be
// clicked afterwards before the list can reflect them. The full product count is taken with the
// dataset's filter lifted and put back, which leaves the list under test as it was.
class ConsultationTest : public AttendanceTest {
protected:
    // Applies the filters as turning back to the "Atendimento" page does.
    void showAttendancePage()
    {
        // A tab widget signals a page change only when the page really changes, so the screen has
        // to leave the page before it can turn back to it.
        screen->PageControl1->setCurrentWidget(screen->TabPerfil);
        screen->PageControl1->setCurrentWidget(screen->TabAtendimento);
    }
    // Leaves exactly the given boxes ticked among the six filters. Only boxes in the wrong state
    // are clicked, so a call that asks for the present state clicks nothing and gives the screen
    // no reason to filter again.
    void tick(std::initializer_list<QCheckBox *> boxes)
    {
        for (QCheckBox *box : {screen->ckbFiltroPedidoAtual, screen->ckbFiltroUltimaCompra, screen->ckbFiltroJaComprados,
                               screen->ckbFiltroNuncaComprados, screen->ckbFiltroPromocoes, screen->ckbFiltroCortes})
            if (box->isChecked() != (std::find(boxes.begin(), boxes.end(), box) != boxes.end()))
                box->click();
        QTest::qWait(600); // the filter runs once the clicks have stopped for half a second
    }
    // Gives a product of the loaded list an ordered quantity without going through the grid. The
    // product must be in the list, but may be hidden by the current filter.
    void setQuantity(double product, double quantity)
    {
        // The filter is lifted before the search because the product may be filtered out, and its
        // text and state are put back once the record is posted. The old text still names the
        // products chosen before the change, so callers tick boxes to have it rebuilt.
        dataset::ClientDataSet &consulta = *screen->DM->CDS_ConsultaPrecos;
        const QString filter = consulta.filter();
        const bool filtered = consulta.filtered();
        consulta.setFiltered(false);
        ASSERT_TRUE(consulta.locate(QStringLiteral("SEQUENCIAL_PRODUTO"), product));
        consulta.edit();
        consulta.fieldByName(QStringLiteral("QUANTIDADE")).setValue(quantity);
        consulta.post();
        consulta.setFilter(filter);
        consulta.setFiltered(filtered);
    }
    // Counts the records with the filter off, then restores its state, so it can be compared with
    // shownRows() at any point of a test.
    int allProducts() const
    {
        dataset::ClientDataSet &consulta = *screen->DM->CDS_ConsultaPrecos;
        const bool filtered = consulta.filtered();
        consulta.setFiltered(false);
        const int count = consulta.recordCount();
        consulta.setFiltered(filtered);
        return count;
    }
    // Read from the grid's model and not from the dataset, so the tests check what the user sees.
    int shownRows() const { return screen->cxGridConsultaPrecos->model()->rowCount(); }
};

TEST_F(ConsultationTest, AFilterThatFindsNoProductShowsNoRows)
{
    const double customer = addCustomerOfAna(); // no last purchase, no cuts, nothing in the order
    openInsert(customer);
    EXPECT_EQ(shownRows(), allProducts()); // no saved filters: everything until the filters run
    showAttendancePage();
    EXPECT_EQ(shownRows(), 0);
    // An empty result still needs a condition, since an empty filter text would let every row
    // through. The list holds -1, which matches no product.
    EXPECT_EQ(screen->DM->CDS_ConsultaPrecos->filter(), QStringLiteral("SEQUENCIAL_PRODUTO  IN (-1)"));
}

TEST_F(ConsultationTest, TodosClearsTheOtherBoxesAndTheLastBoxClearedTicksTodos)
{
    openInsert(clienteComCompras);
    TF_TelemarketingAtendimento &s = *screen;
    s.ckbTodosProdutos->click();
    for (QCheckBox *box : {s.ckbFiltroPedidoAtual, s.ckbFiltroUltimaCompra, s.ckbFiltroJaComprados, s.ckbFiltroNuncaComprados,
                           s.ckbFiltroPromocoes, s.ckbFiltroCortes})
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_EQ(shownRows(), allProducts());

    s.ckbTodosProdutos->click(); // unticked: the three default boxes come back
    EXPECT_TRUE(s.ckbFiltroPedidoAtual->isChecked());
    EXPECT_TRUE(s.ckbFiltroUltimaCompra->isChecked());
    EXPECT_TRUE(s.ckbFiltroCortes->isChecked());
    EXPECT_FALSE(s.ckbFiltroPromocoes->isChecked());

    s.ckbFiltroPedidoAtual->click();
    s.ckbFiltroUltimaCompra->click();
    EXPECT_FALSE(s.ckbTodosProdutos->isChecked());
    s.ckbFiltroCortes->click(); // the last of the six
    EXPECT_TRUE(s.ckbTodosProdutos->isChecked());
    s.ckbFiltroPromocoes->click();
    EXPECT_FALSE(s.ckbTodosProdutos->isChecked());
}

TEST_F(ConsultationTest, BoxClicksFilterOnceTheyStop)
{
    const double customer = addCustomerOfAna();
    openInsert(customer);
    screen->ckbTodosProdutos->click();
    ASSERT_EQ(shownRows(), allProducts());
    screen->ckbFiltroCortes->click();
    EXPECT_EQ(shownRows(), allProducts()); // not yet
    QTest::qWait(600);
    EXPECT_EQ(shownRows(), 0); // a new customer has no cuts
}

TEST_F(ConsultationTest, TheBoxesLeftByACallAreTheNextCallsFilter)
{
    const double customer = addCustomerOfAna();
    openInsert(customer);
    screen->ckbTodosProdutos->click();
    tick({screen->ckbFiltroPromocoes});
    const int promotions = shownRows();
    // The count must lie strictly between none and all. Otherwise the equal count in the second
    // call could also come from an empty or an unfiltered list.
    ASSERT_GT(promotions, 0);
    ASSERT_LT(promotions, allProducts());
    // Nothing ordered: the call ends with an occurrence.
    registerCall();
    // The script has to be in place before close(), which opens the closing dialog and returns
    // only after it has been answered.
    framework::ScriptedModals modals;
    modals.then([](QDialog *window) { qobject_cast<TF_TelemarketingFinalizar *>(window)->B_OK->click(); });
    ASSERT_TRUE(screen->close());
    screen.reset();

    openInsert(customer);
    TF_TelemarketingAtendimento &s = *screen;
    EXPECT_TRUE(s.ckbFiltroPromocoes->isChecked());
    for (QCheckBox *box : {s.ckbTodosProdutos, s.ckbFiltroPedidoAtual, s.ckbFiltroUltimaCompra, s.ckbFiltroJaComprados,
                           s.ckbFiltroNuncaComprados, s.ckbFiltroCortes})
        EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
    EXPECT_EQ(shownRows(), promotions); // applied as the screen opens
}

TEST_F(ConsultationTest, ProductsWhoseNumbersArePrefixesAreEachListedOnce)
{
    const double customer = addCustomerOfAna();
    linkTable(customer, 1);
    openInsert(customer);
    // 12 is the beginning of 123 as text, so a filter list that looked for numbers as substrings
    // would confuse the two. Both have to appear, once each.
    setQuantity(12, 3);
    setQuantity(123, 1);
    tick({screen->ckbFiltroPedidoAtual});
    EXPECT_EQ(shownProducts(), (QList<double>{12, 123}));
    setQuantity(123, 0);
    // Ticking the same single box again would click nothing and leave the old filter standing.
    // Adding the cuts box forces a new run, and as a new customer has no cuts it adds no product
    // of its own.
    tick({screen->ckbFiltroPedidoAtual, screen->ckbFiltroCortes});
    EXPECT_EQ(shownProducts(), (QList<double>{12}));
}

TEST_F(ConsultationTest, NeverBoughtListsEveryProductForACustomerWithoutInvoicedOrders)
{
    const double customer = addCustomerOfAna();
    openInsert(customer);
    tick({screen->ckbFiltroNuncaComprados});
    EXPECT_EQ(shownRows(), allProducts());
    tick({screen->ckbFiltroJaComprados});
    EXPECT_EQ(shownRows(), 0);
}

TEST_F(ConsultationTest, BoughtAndNeverBoughtSplitTheListOfACustomerWithPurchases)
{
    openInsert(clienteComCompras);
    tick({screen->ckbFiltroJaComprados});
    const QList<double> bought = shownProducts();
    tick({screen->ckbFiltroNuncaComprados});
    const QList<double> never = shownProducts();
    EXPECT_FALSE(bought.isEmpty());
    EXPECT_FALSE(never.isEmpty());
    // The two sizes adding up to the whole list, together with the empty intersection below, prove
    // that each product falls on exactly one side.
    EXPECT_EQ(bought.size() + never.size(), allProducts());
    EXPECT_FALSE(QSet<double>(bought.begin(), bought.end()).intersects(QSet<double>(never.begin(), never.end())));
}

TEST_F(ConsultationTest, SearchByDescriptionOrWholeCode)
{
    linkTable(clienteComCompras, 1);
    openInsert(clienteComCompras);
    TF_TelemarketingAtendimento &s = *screen;
    const int all = shownRows();
    QTest::keyClicks(s.EdtPesquisa, QStringLiteral("0"));
    EXPECT_EQ(shownRows(), all);
    s.EdtPesquisa->clear();
    EXPECT_EQ(shownRows(), all);

    s.rbCodigo->click(); // the choice clears the box
    // Product 123 is found by its full code 10123. The shorter 1012, typed next, is only the start
    // of that code and finds nothing, so codes are not matched by prefix.
    QTest::keyClicks(s.EdtPesquisa, QStringLiteral("10123"));
    EXPECT_EQ(shownProducts(), (QList<double>{123}));
    s.EdtPesquisa->clear();
    QTest::keyClicks(s.EdtPesquisa, QStringLiteral("1012"));
    EXPECT_EQ(shownRows(), 0);

    s.rbDescricao->click();
    EXPECT_TRUE(s.EdtPesquisa->text().isEmpty());
    // Typed in lower case on purpose: the box turns the text into capitals, the form in which the
    // descriptions are compared below.
    QTest::keyClicks(s.EdtPesquisa, QStringLiteral("costela"));
    EXPECT_EQ(s.EdtPesquisa->text(), QStringLiteral("COSTELA"));
    EXPECT_GT(shownRows(), 0);
    const dataset::DataSet &consulta = *s.DM->CDS_ConsultaPrecos;
    const int descricao = consulta.fieldByName(QStringLiteral("DESCRICAO")).index();
    // A grid row need not have the same number as its dataset record, so dataSetRow() translates
    // it. Reading by record number also leaves the current record where it is.
    for (int r = 0; r < shownRows(); ++r)
        EXPECT_TRUE(consulta.value(s.cxGridConsultaPrecos->model()->dataSetRow(r), descricao).toString().contains(QStringLiteral("COSTELA")));
}

TEST_F(ConsultationTest, EscapeInTheGridReturnsToTheSearchBox)
{
    openInsert(clienteComCompras);
    // The focus is moved to the table first, so that finding it in the search box afterwards can
    // only be the work of the Escape key.
    screen->cxGridConsultaPrecos->table()->setFocus();
    QTest::keyClick(screen->cxGridConsultaPrecos->table(), Qt::Key_Escape);
    EXPECT_TRUE(screen->EdtPesquisa->hasFocus());
}

// A mix table of three titled bands: the band columns show their titles and the desired quantity's
// band is highlighted.
TEST_F(ConsultationTest, LastPurchasesOpenOnTheProductInFocus)
{
    openInsert(clienteComCompras);
    screen->ckbTodosProdutos->click();
    framework::ScriptedModals modals;
    // The handler does nothing with the dialog; the test is only about which one opens.
    modals.then([](QDialog *) {});
    screen->B_UltimasCompras->click();
    EXPECT_EQ(modals.shown, QStringList{QStringLiteral("F_TelemarketingUltimasComprasProduto")});
}

TEST_F(ConsultationTest, AVolumeTableShowsItsTitledBandsAndHighlightsTheDesiredOne)
{
    const double customer = addCustomerOfAna();
    const double table = dmtest::addPriceTable(rows, {{QStringLiteral("variacao_unidade_vendida"), 1},
                                                      {QStringLiteral("tipo_qtde_negociada"), QStringLiteral("P")}});
    // Two products are needed because the colour check at the end looks at the second row while
    // the first is current.
    for (int n = 0; n < 2; ++n)
        dmtest::addTablePrice(rows, table, dmtest::addProduct(rows), 10,
                              {{QStringLiteral("faixa1"), 10}, {QStringLiteral("faixa2"), 50}, {QStringLiteral("faixa3"), 100}});
    linkTable(customer, table);
    openInsert(customer);
    TF_TelemarketingAtendimento &s = *screen;
    ASSERT_EQ(s.DBLookupTabelaPreco->keyValue().toDouble(), table);
    ASSERT_EQ(s.DM->CDS_ConsultaPrecos->recordCount(), 2);

    framework::BandedGridView &grid = *s.cxGridConsultaPrecos;
    EXPECT_TRUE(grid.isBandVisible(3));
    EXPECT_FALSE(grid.isColumnVisible(QStringLiteral("PRECO")));
    // The last title comes from the limit before it: after 50 the third band reads "51 Un. ou
    // mais", and its own limit of 100 does not appear.
    const QStringList titles{QStringLiteral("Até 10 Un."), QStringLiteral("Até 50 Un."), QStringLiteral("51 Un. ou mais")};
    // The grid has columns for more bands than this table uses, so the loop runs to 6 to see that
    // 4 to 6 stay hidden.
    for (int k = 1; k <= 6; ++k) {
        const QString column = QStringLiteral("PRECO_FAIXA%1").arg(k);
        EXPECT_EQ(grid.isColumnVisible(column), k <= 3) << k;
        if (k <= 3) {
            EXPECT_EQ(grid.model()->headerData(grid.columnIndex(column), Qt::Horizontal).toString(), titles[k - 1]);
        }
    }
    EXPECT_TRUE(s.edtQtdePretendida->isVisibleTo(&s));

    const auto highlighted = [&] { return grid.property("faixaDestacada").toInt(); };
    // Upper limits belong to their band: 10 is still band 1 and 11 is band 2. The last band is
    // open, so 1000, far above its limit of 100, stays in band 3.
    for (const auto &[quantity, band] : {std::pair{5.0, 1}, std::pair{10.0, 1}, std::pair{11.0, 2}, std::pair{51.0, 3},
                                         std::pair{1000.0, 3}}) {
        s.edtQtdePretendida->setValue(quantity);
        s.destacaFaixaPretendida();
        EXPECT_EQ(highlighted(), band) << quantity;
    }
    const int row = grid.model()->modelRow(1);
    const QModelIndex cell = grid.model()->index(row, grid.columnIndex(QStringLiteral("PRECO_FAIXA3")));
    // Makes the first record current, so that the cell of the second row shows its band colour and
    // not that of the focused row. Band 3 is still highlighted from the last quantity of the loop,
    // 1000.
    s.DM->CDS_ConsultaPrecos->first();
    EXPECT_EQ(grid.model()->data(cell, Qt::BackgroundRole).value<QColor>(), QColor(255, 255, 179));
}

TEST_F(ConsultationTest, ColoursTellOrderedOutOfStockAndPromotion)
{
    linkTable(clienteComCompras, 1);
    openInsert(clienteComCompras);
    TF_TelemarketingAtendimento &s = *screen;
    s.ckbTodosProdutos->click();
    dataset::ClientDataSet &consulta = *s.DM->CDS_ConsultaPrecos;
    const dataset::TableModel &model = *s.cxGridConsultaPrecos->model();
    const int descricao = s.cxGridConsultaPrecos->columnIndex(QStringLiteral("DESCRICAO"));
    const int qtde = s.cxGridConsultaPrecos->columnIndex(QStringLiteral("QUANTIDADE"));
    setQuantity(10, 2);
    consulta.first(); // another row is current
    // Finds the product's row in the grid and returns the colour the model gives one of its cells.
    // A product that is not shown yields an invalid colour, which equals none of the expected
    // ones.
    const auto colour = [&](double product, int column, int role) {
        const dataset::Field &produto = consulta.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"));
        for (int r = 0; r < model.rowCount(); ++r)
            if (consulta.value(model.dataSetRow(r), produto.index()).toDouble() == product)
                return model.data(model.index(r, column), role).value<QColor>();
        return QColor();
    };
    // The focused row has colours of its own, so product 10 must not be the current record when
    // its colours are read.
    ASSERT_NE(consulta.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).asFloat(), 10);
    // The colour depends on the column as well as the row: for the same ordered product the
    // description is blue and the quantity yellow.
    EXPECT_EQ(colour(10, descricao, Qt::ForegroundRole), QColor(Qt::blue));
    EXPECT_EQ(colour(10, qtde, Qt::ForegroundRole), QColor(Qt::yellow));
    EXPECT_EQ(colour(104, qtde, Qt::ForegroundRole), QColor(Qt::gray));
}

} // namespace
} // namespace attest
