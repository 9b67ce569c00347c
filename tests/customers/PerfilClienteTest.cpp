// The customer profile on the demo company: what it loads for a customer with and without a head
// office, its latest orders (list size, description filter, colours), receivable filters, charts,
// keys and the console's button that opens it.
#include "../data/TestData.h"
#include "customers/PurchaseColours.h"
#include "customers/SalesCharts.h"
#include "customers/U_TelemarketingPerfilCliente.h"
#include "data/U_DMTelemarketing.h"
#include "dataset/ClientDataSet.h"
#include "dataset/DataSource.h"
#include "dataset/Query.h"
#include "framework/BandedGridView.h"
#include "framework/DBText.h"
#include "framework/GridView.h"
#include "framework/Modal.h"
#include "framework/Prompts.h"
#include "framework/Screenshot.h"
#include "framework/ToolButton.h"
#include "host/U_Global_Library.h"
#include "orders/U_TelemarketingPedidoCancelamento.h"
#include "support/AddedRows.h"
#include "support/GuiTest.h"
#include "support/ModuleSession.h"
#include "support/TestDatabase.h"

#include <QAbstractAxis>
#include <QChart>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Perfil = TF_TelemarketingPerfilCliente;

// A customer outside any chain with invoiced orders, and a store of a chain of 24 stores.
constexpr double clienteSemRede = 1164;
// Tests compare this code with what the profile loads, and pass it together with the two CNPJs
// below, which make the profile treat the store as part of a chain.
constexpr double lojaDaRede = 1002;
// A CNPJ is eight digits of root, four of branch and two check digits. The store and its head
// office share the root 61585412 and differ in the branch, 0002 against 0001.
const QString cnpjLoja = QStringLiteral("61585412000206");
const QString cnpjMatriz = QStringLiteral("61585412000125");

// Tests don't keep a profile of their own: they prepare rows, then hand openProfile() a check that
// runs inside the modal window. The static helpers count in the database or read the window handed
// to that check, so expected values come from the data as it stands instead of being fixed in the
// test.
class PerfilClienteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The session may have been opened by another suite of the program without a company.
        tmtest::moduleSession().DBXConnection.execute(QStringLiteral("SELECT zelta.pkg_zelta__set_empresa(1)"));
    }

    // Opens the profile of `customer` as the console does and runs `check` on it while it is shown.
    void openProfile(double customer, const QString &cnpj, const QString &matriz,
                     const std::function<void(Perfil &)> &check)
    {
        // The script must be in place before the profile is loaded, since the load call shows the
        // window modally and returns after it has closed.
        framework::ScriptedModals modals;
        // An ASSERT inside the step leaves only the lambda, not the test. The flag stays false if
        // the window was of another type or the step did not run, and the EXPECT after the call
        // reports it.
        bool checked = false;
        modals.then([&](QDialog *window) {
            auto *perfil = qobject_cast<Perfil *>(window);
            ASSERT_NE(perfil, nullptr);
            check(*perfil);
            checked = true;
        });
        Perfil perfil;
        // 10 is the number of latest orders to list, matching the title "10 Últimas Compras". An
        // empty matriz makes the profile use the customer's own limits and sales instead of the
        // chain's.
        perfil.carregaTelemarketingPerfilCliente(customer, 10, dmtest::company, cnpj, matriz);
        EXPECT_TRUE(checked);
        EXPECT_EQ(modals.shown, QStringList{QStringLiteral("F_TelemarketingPerfilCliente")});
    }

    // Counts the values the profile left in clausula_in under a key. The tests use key 1 for the
    // customers of the credit data, 19 for those of the charts and 20 for the months of the
    // statements. It asks through the library's own connection, not through admin() as the other
    // counting helpers do.
    static int keyedRows(int key)
    {
        return Global_Library->DBXConnection
            .scalar(QStringLiteral("SELECT count(*) FROM zelta.clausula_in WHERE chave = :K"),
                    {{QStringLiteral("K"), key}})
            .toInt();
    }
    // The dataset has a row per item, so orders are counted by their distinct numbers: an order of
    // three items adds three rows but one entry to the set.
    static int orderCount(const dataset::DataSet &compras)
    {
        QSet<double> orders;
        const int pedido = compras.fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).index();
        for (int row = 0; row < compras.recordCount(); ++row)
            orders.insert(compras.value(row, pedido).toDouble());
        return int(orders.size());
    }
    // The inner join leaves out orders without items, as they have no row in a list of items. The
    // result can therefore be compared with recordCount() of the whole purchase list.
    static int itemsOf(double customer)
    {
        return tmtest::admin()
            .scalar(
                QStringLiteral(
                    "SELECT count(*) FROM zelta_ven.item_pedido i JOIN zelta_ven.pedido p USING (sequencial_pedido) "
                    "WHERE p.codigo_cliente = :C"),
                {{QStringLiteral("C"), customer}})
            .toInt();
    }
    // Texts come in the order of lblLimites; the tests compare the first one with LIMITE_CREDITO.
    static QStringList limitTexts(const Perfil &perfil)
    {
        QStringList texts;
        for (const framework::DBText *label : perfil.lblLimites)
            texts << label->text();
        return texts;
    }
    // Both levels are switched, since the charts have a page control of their own inside the
    // charts tab. The Page value is used directly as the index there.
    static void showChartPage(Perfil &perfil, customers::SalesCharts::Page page)
    {
        perfil.PageControlCompras->setCurrentWidget(perfil.TabGraficos);
        perfil.Graficos->setCurrentIndex(page);
    }
    // A fixed size makes the pictures comparable between runs, and the short wait lets layout and
    // painting finish before the grab.
    static void save(Perfil &perfil, const QString &name)
    {
        perfil.resize(1366, 760);
        QTest::qWait(30);
        EXPECT_FALSE(framework::saveScreenshot(&perfil, QStringLiteral("perfil_") + name).isEmpty());
    }

    // An invoiced order of `customer` with one item of each product (quantities 1, 2, ... in that
    // order) and its invoice of ten days ago.
    double invoicedOrder(double customer, const QList<double> &products)
    {
        // Order and invoice both have the same day. The order has situacao F, which the charts
        // need: an order added without it, as in the empty caption test, does not appear on them.
        const double order = dmtest::addOrder(rows, customer,
                                              {{QStringLiteral("situacao"), QStringLiteral("F")},
                                               {QStringLiteral("data_emissao"), dmtest::serverDay(-10)}});
        // Quantities grow with the position in the list, so the caller knows which product weighs
        // least: products[0] gets 1 and, with 22 products, products[21] gets 22.
        for (int n = 0; n < products.size(); ++n)
            dmtest::addItem(rows, order, products[n], {{QStringLiteral("quantidade"), n + 1}});
        // The total is a fixed 1000 and is not derived from the items, so tests should not compare
        // it with them.
        rows.insert(QStringLiteral("zelta_mat.nota_saida"), QStringLiteral("id_nota_saida"),
                    {{QStringLiteral("id_nota_saida"), tmtest::AddedRows::newKey()},
                     {QStringLiteral("codigo_empresa"), dmtest::company},
                     {QStringLiteral("sequencial_pedido"), order},
                     {QStringLiteral("codigo_cliente"), customer},
                     {QStringLiteral("numero_nota"), 900000 + products.size()},
                     {QStringLiteral("serie"), QStringLiteral("1")},
                     {QStringLiteral("data_emissao"), dmtest::serverDay(-10)},
                     {QStringLiteral("valor_total"), 1000},
                     {QStringLiteral("situacao"), QStringLiteral("I")}});
        return order;
    }

    tmtest::AddedRows rows;
    framework::ScriptedPrompts prompts;
};

TEST_F(PerfilClienteTest, ACustomerWithoutHeadOfficeIsShownWithItsOwnLimitsAndSales)
{
    openProfile(clienteSemRede, QStringLiteral("12345678000100"), QString(), [&](Perfil &perfil) {
        EXPECT_EQ(perfil.windowTitle(), QStringLiteral("Perfil do Cliente"));
        EXPECT_EQ(perfil.GroupBoxLimiteCredito->title(), QStringLiteral("Limite Crédito - Cliente"));
        // Checks every limit label, because one left on the chain's source would show another
        // figure without an error.
        for (const framework::DBText *label : perfil.lblLimites)
            EXPECT_EQ(label->DataSource(), perfil.DM->DTS_Financeiro) << label->objectName().toStdString();
        EXPECT_EQ(limitTexts(perfil).constFirst(),
                  perfil.DM->CDS_Financeiro->fieldByName(QStringLiteral("LIMITE_CREDITO")).displayText());

        // The credit data of the customer alone; the charts count the customer alone.
        EXPECT_EQ(keyedRows(1), 1);
        EXPECT_EQ(keyedRows(19), 1);
        EXPECT_EQ(perfil.DM->CDS_DadosCredito->fieldByName(QStringLiteral("CODIGO_CLIENTE")).asFloat(), clienteSemRede);

        // The items of the ten latest orders; the first lower page; the cut band with the company's
        // automatic cuts.
        EXPECT_EQ(perfil.GroupBoxUltimasCompras->title(), QStringLiteral("10 Últimas Compras"));
        // Orders and rows are different measures here: ten orders, but as many rows as those
        // orders have items, which is what the grid shows.
        EXPECT_EQ(orderCount(*perfil.DM->CDS_UltimasCompras), 10);
        EXPECT_EQ(perfil.cxGridUltimasCompras->model()->rowCount(), perfil.DM->CDS_UltimasCompras->recordCount());
        EXPECT_EQ(perfil.PageControlPerfil->currentWidget(), perfil.TabCreditos);
        EXPECT_EQ(perfil.PageControlCompras->currentWidget(), perfil.TabUltimasCompras);
        // Relies on corte_automatico_pedido being 1 for the company in the test data. The cut band
        // test sets it to 0 and then back to 1.
        EXPECT_TRUE(perfil.cxGridUltimasCompras->isBandVisible(perfil.bandaCortes));
        EXPECT_TRUE(perfil.edtDescricaoProduto->hasFocus());
        EXPECT_FALSE(perfil.cxGridUltimasCompras->footerText(QStringLiteral("VALOR_TOTAL")).isEmpty());
        save(perfil, QStringLiteral("ultimas_compras"));

        // Registration, blocks and occurrences of the customer.
        EXPECT_EQ(perfil.DM->CDS_Cliente->fieldByName(QStringLiteral("CODIGO_CLIENTE")).asFloat(), clienteSemRede);
        EXPECT_TRUE(perfil.DM->CDS_Bloqueio->active());
        EXPECT_TRUE(perfil.DM->CDS_Ocorrencias->active());
        // Names are matched to tabs by position, so a tab added to PageControlPerfil, or moved,
        // needs the same change here; the loop runs to the number of tabs, not of names.
        const char *const pages[] = {"creditos", "titulos", "cadastro", "bloqueios", "ocorrencias"};
        for (int page = 0; page < perfil.PageControlPerfil->count(); ++page) {
            perfil.PageControlPerfil->setCurrentIndex(page);
            save(perfil, QLatin1String(pages[page]));
        }

        // Indexed by the Page value itself, so the names must follow the order of that
        // enumeration.
        const char *const charts[] = {"grafico_valor", "grafico_peso", "grafico_produtos"};
        for (auto page : {customers::SalesCharts::FaturamentoValor, customers::SalesCharts::FaturamentoPeso,
                          customers::SalesCharts::ProdutosMaisVendidos}) {
            showChartPage(perfil, page);
            EXPECT_TRUE(perfil.Graficos->chartShown(page)) << page;
            save(perfil, QLatin1String(charts[page]));
        }
    });
}

TEST_F(PerfilClienteTest, AStoreOfAChainIsShownWithTheChainsLimitsAndSales)
{
    // The number of stores is read from the data, so the test holds when the chain grows.
    const int stores = tmtest::admin()
                           .scalar(QStringLiteral("SELECT count(*) FROM zelta_fin.cliente WHERE cgc_matriz = :M"),
                                   {{QStringLiteral("M"), cnpjMatriz}})
                           .toInt();
    // With a single store, the chain's count would equal the customer's own and the check of key
    // 19 would prove nothing.
    ASSERT_GT(stores, 1);
    openProfile(lojaDaRede, cnpjLoja, cnpjMatriz, [&](Perfil &perfil) {
        EXPECT_EQ(perfil.GroupBoxLimiteCredito->title(), QStringLiteral("Limite Crédito - Rede"));
        // The same labels as for a customer alone, now bound to the chain's dataset.
        for (const framework::DBText *label : perfil.lblLimites)
            EXPECT_EQ(label->DataSource(), perfil.DM->DTS_FinanceiroRede) << label->objectName().toStdString();
        EXPECT_EQ(limitTexts(perfil).constFirst(),
                  perfil.DM->CDS_FinanceiroRede->fieldByName(QStringLiteral("LIMITE_CREDITO")).displayText());
        // Credit data of the store; charts of every store of the chain.
        EXPECT_EQ(keyedRows(1), 1);
        // The charts cover the chain, while key 1 above still holds the one store.
        EXPECT_EQ(keyedRows(19), stores);
        EXPECT_EQ(perfil.DM->CDS_DadosCredito->fieldByName(QStringLiteral("CODIGO_CLIENTE")).asFloat(), lojaDaRede);
    });
}

TEST_F(PerfilClienteTest, ACustomerWithoutInvoicedSalesSeesTheEmptyCaptionOnEveryChart)
{
    const double customer = dmtest::addCustomer(rows);
    // The order keeps the default situation and gets no invoice. It therefore appears in the
    // purchase list but gives the charts nothing to draw.
    dmtest::addItem(rows, dmtest::addOrder(rows, customer), dmtest::addProduct(rows));
    openProfile(customer, QString(), QString(), [&](Perfil &perfil) {
        EXPECT_EQ(orderCount(*perfil.DM->CDS_UltimasCompras), 1);
        for (auto page : {customers::SalesCharts::FaturamentoValor, customers::SalesCharts::FaturamentoPeso,
                          customers::SalesCharts::ProdutosMaisVendidos}) {
            showChartPage(perfil, page);
            EXPECT_FALSE(perfil.Graficos->chartShown(page)) << page;
            EXPECT_EQ(perfil.Graficos->caption(page), QStringLiteral("Cliente sem pedidos faturados...")) << page;
        }
        save(perfil, QStringLiteral("grafico_sem_vendas"));
        // The monthly statements still list every month of the calendar, with nothing sold.
        EXPECT_GE(keyedRows(20), 336);
    });
}

TEST_F(PerfilClienteTest, OnlyTheTwentyHeaviestProductsAreCharted)
{
    const double customer = dmtest::addCustomer(rows);
    QList<double> products;
    // Two products more than the chart holds, so that there is something to leave out.
    for (int n = 0; n < 22; ++n)
        products << dmtest::addProduct(rows);
    invoicedOrder(customer, products);
    openProfile(customer, QString(), QString(), [&](Perfil &perfil) {
        showChartPage(perfil, customers::SalesCharts::ProdutosMaisVendidos);
        ASSERT_TRUE(perfil.Graficos->chartShown(customers::SalesCharts::ProdutosMaisVendidos));
        // The chart has reached its limit: 22 products were sold and 20 bars remain.
        EXPECT_EQ(perfil.Graficos->barCount(customers::SalesCharts::ProdutosMaisVendidos), 20);
        // The two lightest (quantities 1 and 2) are left out.
        const QString chart = perfil.Graficos->chart(customers::SalesCharts::ProdutosMaisVendidos)
                                  ->axes(Qt::Vertical)
                                  .first()
                                  ->property("categories")
                                  .toStringList()
                                  .join(u'|');
        // Compares presence with n >= 2, so it proves both sides: n = 0 and n = 1, with quantities
        // 1 and 2, must be missing, and n = 2 with quantity 3 onwards must be there. The category
        // labels were joined with a bar so that the end of one and the start of the next can't
        // form a product code.
        for (int n = 0; n < products.size(); ++n)
            EXPECT_EQ(chart.contains(QString::number(qint64(products[n]))), n >= 2) << n;
        // The same invoice also feeds the value chart, so it is drawn for this customer too.
        showChartPage(perfil, customers::SalesCharts::FaturamentoValor);
        EXPECT_TRUE(perfil.Graficos->chartShown(customers::SalesCharts::FaturamentoValor));
    });
}

TEST_F(PerfilClienteTest, ListingAllPurchasesKeepsTheWholeListForTheWindowsLife)
{
    // Without items, a list that failed to load would look the same as a complete one.
    ASSERT_GT(itemsOf(clienteSemRede), 0);
    openProfile(clienteSemRede, QString(), QString(), [&](Perfil &perfil) {
        // Text is put in first so that the click has something to clear; a filter left standing
        // would hide part of the full list.
        perfil.edtDescricaoProduto->setText(QStringLiteral("X"));
        QTest::mouseClick(perfil.btnListarTodasCompras, Qt::LeftButton);
        EXPECT_TRUE(perfil.edtDescricaoProduto->text().isEmpty());
        EXPECT_EQ(perfil.GroupBoxUltimasCompras->title(), QStringLiteral("Últimas Compras"));
        // One row per item of all the customer's orders, no longer only those of the latest ten.
        EXPECT_EQ(perfil.DM->CDS_UltimasCompras->recordCount(), itemsOf(clienteSemRede));

        // Shown again, it keeps every order and its caption.
        perfil.hide();
        // Showing the window again runs its show handling a second time, which must not bring back
        // the list of ten orders or its title.
        perfil.show();
        QTest::qWait(10);
        EXPECT_EQ(perfil.GroupBoxUltimasCompras->title(), QStringLiteral("Últimas Compras"));
        EXPECT_EQ(perfil.DM->CDS_UltimasCompras->recordCount(), itemsOf(clienteSemRede));
    });
}

TEST_F(PerfilClienteTest, TheDescriptionFilterNarrowsTheList)
{
    openProfile(clienteSemRede, QString(), QString(), [&](Perfil &perfil) {
        const dataset::ClientDataSet &compras = *perfil.DM->CDS_UltimasCompras;
        // Takes the first word of the current row's description, so at least that row must survive
        // the filter whatever the test data holds.
        const QString word = compras.fieldByName(QStringLiteral("DESCRICAO_PRODUTO")).asString().section(u' ', 0, 0);
        int expected = 0;
        const int descricao = compras.fieldByName(QStringLiteral("DESCRICAO_PRODUTO")).index();
        for (int row = 0; row < compras.recordCount(); ++row)
            expected += compras.value(row, descricao).toString().contains(word) ? 1 : 0;
        // If every row contained the word, a filter that did nothing would pass.
        ASSERT_LT(expected, compras.recordCount());

        // Typed in lower case to prove that the field turns it into upper case; the expected count
        // above was made with a case-sensitive contains().
        QTest::keyClicks(perfil.edtDescricaoProduto, word.toLower());
        EXPECT_EQ(perfil.edtDescricaoProduto->text(), word); // typed in upper case
        // The filter is seen in the grid's row count.
        EXPECT_EQ(perfil.cxGridUltimasCompras->model()->rowCount(), expected);

        struct Case {
            const char *text;
            int rows;
        };
        // "0" and empty text both mean no filter, and "#NADA#" matches no product. The expected
        // totals are taken while the word is still in the field, so recordCount() must give the
        // whole list and not the filtered rows.
        for (const Case &c : {Case{"0", compras.recordCount()}, Case{"", compras.recordCount()}, Case{"#NADA#", 0}}) {
            // setText() is not typing, so this also shows that the filter follows changes made by
            // code.
            perfil.edtDescricaoProduto->setText(QLatin1String(c.text));
            EXPECT_EQ(perfil.cxGridUltimasCompras->model()->rowCount(), c.rows) << c.text;
        }
    });
}

TEST_F(PerfilClienteTest, ReceivableBoxesChooseSettledAndOpenTitles)
{
    // A new customer, so that the two titles below are all it has.
    const double customer = dmtest::addCustomer(rows);
    // The amount received follows the settlement date: 0 while the date is null, the full 100 once
    // there is one. Both titles fell due ten days ago, so only settlement sets them apart.
    const auto title = [&](const char *number, const QVariant &settled) {
        rows.insert(QStringLiteral("zelta_fin.titulo_receber"), QStringLiteral("sequencial_titulo_receber"),
                    {{QStringLiteral("sequencial_titulo_receber"), tmtest::AddedRows::newKey()},
                     {QStringLiteral("codigo_empresa"), dmtest::company},
                     {QStringLiteral("codigo_cliente"), customer},
                     {QStringLiteral("numero_titulo"), QLatin1String(number)},
                     {QStringLiteral("data_emissao"), dmtest::serverDay(-40)},
                     {QStringLiteral("data_vencimento"), dmtest::serverDay(-10)},
                     {QStringLiteral("valor"), 100},
                     {QStringLiteral("data_baixa"), settled},
                     {QStringLiteral("valor_recebido"), settled.isNull() ? 0 : 100}});
    };
    // A null that still has a type: isNull() is true, so the title counts as open, and the
    // database parameter gets text as its type.
    title("ABERTO", QVariant(QMetaType(QMetaType::QString)));
    title("PAGO", dmtest::serverDay(-5));
    openProfile(customer, QString(), QString(), [&](Perfil &perfil) {
        perfil.PageControlPerfil->setCurrentWidget(perfil.TabTitulos);
        // Sorted, so that the comparisons don't depend on the order in which the grid reads the
        // titles.
        const auto listed = [&] {
            QStringList numbers;
            const dataset::ClientDataSet &titulos = *perfil.DM->CDS_TitulosReceber;
            for (int row = 0; row < titulos.recordCount(); ++row)
                numbers << titulos.displayText(row, titulos.fieldByName(QStringLiteral("NUMERO_TITULO")).index());
            numbers.sort();
            return numbers;
        };
        // The window starts with open titles only. The clicks then go through the remaining
        // combinations: both boxes, settled only, and none, which gives an empty list instead of
        // all titles.
        EXPECT_FALSE(perfil.ckbLiquidados->isChecked());
        EXPECT_TRUE(perfil.ckbEmAberto->isChecked());
        EXPECT_EQ(listed(), QStringList{QStringLiteral("ABERTO")});
        QTest::mouseClick(perfil.ckbLiquidados, Qt::LeftButton);
        EXPECT_EQ(listed(), (QStringList{QStringLiteral("ABERTO"), QStringLiteral("PAGO")}));
        // The footer of the number column counts the titles.
        EXPECT_EQ(perfil.cxGridTitulos->footerText(QStringLiteral("NUMERO_TITULO")), QStringLiteral("2"));
        QTest::mouseClick(perfil.ckbEmAberto, Qt::LeftButton);
        EXPECT_EQ(listed(), QStringList{QStringLiteral("PAGO")});
        QTest::mouseClick(perfil.ckbLiquidados, Qt::LeftButton);
        EXPECT_TRUE(listed().isEmpty());
    });
}

TEST_F(PerfilClienteTest, RowsAreColouredByTheirSituation)
{
    // An empty colour means that the situation has none of its own.
    struct Case {
        const char16_t *situacao;
        std::optional<QColor> colour;
    };
    // "Faturado" is followed by the invoice numbers and still gets its colour, while "Pendente de
    // algo" gets none, so "Pendente" must match as a whole.
    const Case cases[] = {
        {u"Pendente", QColor(30, 144, 255)},
        {u"Incompleto", QColor(Qt::red)},
        {u"Em Expedição", QColor(60, 179, 113)},
        {u"Expedido", QColor(0, 128, 0)},
        {u"Aprovado", QColor(Qt::blue)},
        {u"Cancelado", QColor(140, 0, 140)},
        {u"Faturado NF: 1234, 1235", QColor(Qt::black)},
        {u"Reprovado", QColor(255, 111, 40)},
        {u"Pendente de algo", std::nullopt},
        {u"Nenhum", std::nullopt},
        {u"", std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(customers::corSituacaoCompra(QString::fromUtf16(c.situacao)), c.colour)
            << QString::fromUtf16(c.situacao).toStdString();

    // In the grid: the focused row white on navy, the others in their situation's colour.
    openProfile(clienteSemRede, QString(), QString(), [&](Perfil &perfil) {
        const dataset::ClientDataSet &compras = *perfil.DM->CDS_UltimasCompras;
        // One row has the focus and another is needed to see a situation's colour.
        ASSERT_GT(compras.recordCount(), 1);
        dataset::TableModel &model = *perfil.cxGridUltimasCompras->model();
        const int situacao = compras.fieldByName(QStringLiteral("Situação")).index();
        // The dataset's field index and the grid's column index are separate numberings, so each
        // is looked up by name on its own side.
        const int column = perfil.cxGridUltimasCompras->columnIndex(QStringLiteral("Situação"));
        // modelRow() turns a dataset row into the grid's row, as the two need not agree.
        EXPECT_EQ(
            model.data(model.index(model.modelRow(compras.currentRow()), column), Qt::ForegroundRole).value<QColor>(),
            QColor(Qt::white));
        // Any row but the focused one: row 1 when the focus is on row 0, otherwise row 0.
        const int other = compras.currentRow() == 0 ? 1 : 0;
        const std::optional<QColor> expected = customers::corSituacaoCompra(compras.value(other, situacao).toString());
        // Stops here if the row's situation has no colour, because the next line reads the
        // optional's value.
        ASSERT_TRUE(expected.has_value());
        // Read in the first column, not in the situation's own, to show that the colour covers the
        // row.
        EXPECT_EQ(model.data(model.index(model.modelRow(other), 0), Qt::ForegroundRole).value<QColor>(), *expected);
    });
}

TEST_F(PerfilClienteTest, EnterAndEscapeMoveBetweenTheDescriptionAndTheList)
{
    openProfile(clienteSemRede, QString(), QString(), [&](Perfil &perfil) {
        // Keyboard focus is given only in an active window, so the hasFocus() checks below depend
        // on this.
        ASSERT_TRUE(tmtest::showActive(&perfil));
        perfil.edtDescricaoProduto->setFocus();
        perfil.edtDescricaoProduto->setText(QStringLiteral("CARNE"));
        QTest::keyClick(perfil.edtDescricaoProduto, Qt::Key_Return);
        EXPECT_TRUE(perfil.cxGridUltimasCompras->table()->hasFocus());
        // Escape in the list goes back to the description instead of reaching the dialog, which
        // would close on it by default. The text is selected, so typing replaces it.
        QTest::keyClick(perfil.cxGridUltimasCompras->table(), Qt::Key_Escape);
        EXPECT_TRUE(perfil.edtDescricaoProduto->hasFocus());
        EXPECT_EQ(perfil.edtDescricaoProduto->selectedText(), QStringLiteral("CARNE"));
        EXPECT_TRUE(perfil.isVisible()); // Escape does not close the window
        perfil.ckbEmAberto->setFocus();
        // Key_Enter is the key of the numeric pad and Key_Return, used above, the main one; both
        // must work. From another control, Enter leads to the description.
        QTest::keyClick(perfil.ckbEmAberto, Qt::Key_Enter);
        EXPECT_TRUE(perfil.edtDescricaoProduto->hasFocus());
    });
}

TEST_F(PerfilClienteTest, TheCutBandFollowsTheCompanysAutomaticCuts)
{
    // The first statement applies to the company that the other tests use as well, so the second
    // one matters as much: it restores the 1 that the first test of this suite relies on.
    rows.change(QStringLiteral("UPDATE zelta_ven.parametros SET corte_automatico_pedido = 0 WHERE codigo_empresa = 1"),
                QStringLiteral("UPDATE zelta_ven.parametros SET corte_automatico_pedido = 1 WHERE codigo_empresa = 1"));
    openProfile(clienteSemRede, QString(), QString(),
                [&](Perfil &perfil) { EXPECT_FALSE(perfil.cxGridUltimasCompras->isBandVisible(perfil.bandaCortes)); });
}

TEST_F(PerfilClienteTest, CancellingIsAskedFirstAndTheListShowsTheCancelledOrder)
{
    // The customer's newest order heads the list.
    const double order = dmtest::addOrder(rows, clienteSemRede,
                                          {{QStringLiteral("data_emissao"), dmtest::serverDay(1)}});
    // The list is made of items, so an order without one would not appear in it.
    dmtest::addItem(rows, order, 10, {{QStringLiteral("quantidade"), 3}});
    openProfile(clienteSemRede, QString(), QString(), [&](Perfil &perfil) {
        dataset::ClientDataSet &compras = *perfil.DM->CDS_UltimasCompras;
        // The cancellation below goes to the focused order; if that were another one, the test
        // would cancel a customer's existing order, so it stops here.
        ASSERT_EQ(compras.fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).asFloat(), order);

        // Answers are queued before the click, because the question is asked while the click is
        // being handled. No window is scripted at this point: No must open none.
        prompts.answer(framework::PromptAnswer::No);
        QTest::mouseClick(perfil.btnCancelarPedidos, Qt::LeftButton);
        ASSERT_EQ(prompts.shown.size(), 1);
        EXPECT_EQ(prompts.shown.constFirst().text, QStringLiteral("Deseja cancelar o pedido selecionado ?"));
        EXPECT_EQ(prompts.shown.constFirst().buttons, framework::PromptButtons::YesNo);

        // Yes: the cancellation window on the focused order; the list is read again afterwards.
        prompts.answer(framework::PromptAnswer::Yes);
        // A second script inside the step of openProfile()'s own, for the window opened on top of
        // the profile.
        framework::ScriptedModals modals;
        // Copied out while the window exists, to be compared after it has closed.
        double shownFor = 0;
        modals.then([&](QDialog *window) {
            auto &form = *static_cast<TF_TelemarketingPedidoCancelamento *>(window);
            shownFor = form.pedido;
            // Picks a reason from the list before confirming.
            QTest::keyClick(form.cmbMotivo, Qt::Key_Down);
            form.btnConfirma->click();
        });
        QTest::mouseClick(perfil.btnCancelarPedidos, Qt::LeftButton);
        EXPECT_EQ(modals.shown, QStringList{QStringLiteral("F_TelemarketingPedidoCancelamento")});
        EXPECT_EQ(shownFor, order);
        // Read from the database through another connection, so it proves that the cancellation
        // was saved and not only shown.
        EXPECT_EQ(tmtest::admin()
                      .scalar(QStringLiteral("SELECT situacao FROM zelta_ven.pedido WHERE sequencial_pedido = :P"),
                              {{QStringLiteral("P"), order}})
                      .toString(),
                  QStringLiteral("C"));
        // The list has been read again, so the order is looked up by its number and not assumed to
        // be on the current row. locate() makes it current for the check that follows.
        ASSERT_TRUE(compras.locate(QStringLiteral("SEQUENCIAL_PEDIDO"), order));
        EXPECT_EQ(compras.fieldByName(QStringLiteral("Situação")).asString(), QStringLiteral("Cancelado"));
    });
}

} // namespace
