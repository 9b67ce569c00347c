// The sales charts of a customer with and without invoiced sales in the last twelve months.
#include "customers/SalesCharts.h"
#include "../data/TestData.h"
#include "data/U_DMTelemarketing.h"
#include "host/U_Global_Library.h"
#include "host/U_ZELTA7.h"
#include "support/AddedRows.h"
#include "support/ModuleSession.h"
#include "support/TestDatabase.h"

#include <QChart>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// The member order matters: charts is declared after dm and so is destroyed first, while the data
// module it was given still exists.
class SalesChartsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The charts count the session's company: ANA working for company 1.
        tmtest::moduleSession();
        // The session can already be open for another company, so it is opened again for company 1
        // only when needed.
        if (F_Empresa_Atual() != 1) {
            Global_Library->defaultCompany = QStringLiteral("1");
            Global_Library->open(tmtest::agentSettings());
        }
        dm = std::make_unique<TDMTelemarketing>();
        charts.setDataModule(dm.get());
    }
    // loadPage receives only the page, so the customer is passed through clause list 19. The list
    // is emptied first, or customers from an earlier call would remain in it.
    void chartsOf(double customer)
    {
        P_Limpa_Clausula_In(19);
        P_Insere_Clausula_In(19, customer);
        for (auto page : {customers::SalesCharts::FaturamentoValor, customers::SalesCharts::FaturamentoPeso,
                          customers::SalesCharts::ProdutosMaisVendidos})
            charts.loadPage(page);
    }
    tmtest::AddedRows rows;
    std::unique_ptr<TDMTelemarketing> dm;
    customers::SalesCharts charts;
};

TEST_F(SalesChartsTest, ACustomerWithSalesGetsEveryMonthAndItsTopProducts)
{
    // This customer comes from the test database and must keep invoiced sales within the last
    // twelve months there.
    chartsOf(1164);
    for (auto page : {customers::SalesCharts::FaturamentoValor, customers::SalesCharts::FaturamentoPeso}) {
        EXPECT_TRUE(charts.chartShown(page)) << page;
        // The bounds leave room for the day the test runs: twelve months from 15 March to 15 March
        // touch thirteen calendar months.
        EXPECT_GE(charts.barCount(page), 11) << page;
        EXPECT_LE(charts.barCount(page), 13) << page;
        EXPECT_EQ(charts.chart(page)->title(), QStringLiteral("Faturamento nos últimos 12 meses"));
    }
    // Every bar carries its value with two decimals and no thousands separator.
    static const QRegularExpression twoDecimals(QStringLiteral("^\\d+,\\d\\d$"));
    for (auto page : {customers::SalesCharts::FaturamentoValor, customers::SalesCharts::FaturamentoPeso,
                      customers::SalesCharts::ProdutosMaisVendidos}) {
        const QStringList labels = charts.barLabels(page);
        // Without this count an empty list of labels would pass, since the loop below would check
        // nothing.
        EXPECT_EQ(labels.size(), charts.barCount(page)) << page;
        // A value of 1234.5 has to read "1234,50"; "1.234,50" or "1234,5" fails the pattern.
        for (const QString &label : labels)
            EXPECT_TRUE(twoDecimals.match(label).hasMatch()) << label.toStdString();
    }
    EXPECT_TRUE(charts.chartShown(customers::SalesCharts::ProdutosMaisVendidos));
    EXPECT_GT(charts.barCount(customers::SalesCharts::ProdutosMaisVendidos), 0);
    EXPECT_LE(charts.barCount(customers::SalesCharts::ProdutosMaisVendidos), customers::SalesCharts::maxProducts);
}

TEST_F(SalesChartsTest, ACustomerWithoutSalesSeesTheCaption)
{
    // The customer is added for this test and gets no orders, so each page has to replace its
    // chart with the caption.
    chartsOf(dmtest::addCustomer(rows));
    for (auto page : {customers::SalesCharts::FaturamentoValor, customers::SalesCharts::FaturamentoPeso,
                      customers::SalesCharts::ProdutosMaisVendidos}) {
        EXPECT_FALSE(charts.chartShown(page)) << page;
        EXPECT_EQ(charts.caption(page), QStringLiteral("Cliente sem pedidos faturados...")) << page;
    }
}

} // namespace
