/*
 * Checks the purchase history datasets and the monthly sales graphs of the data module against a
 * real database. The tests take expected values from demo data or add their own customers,
 * products, orders and invoices, then open a dataset with its parameters and compare fields. Rows
 * have to be in the database before the open, since a dataset shows what its query found at that
 * moment. The graph tests also have to fill the customer list that the graph queries read. Two
 * parameterized suites cover the situation text and the display quantity, one added order per
 * case.
 */
#include "ModuleFixture.h"
#include "TestData.h"

#include "host/U_Global_Library.h"
#include "host/U_ZELTA7.h"
#include "support/TestDatabase.h"

#include <QDate>
#include <QSet>
#include <algorithm>
#include <cmath>

using namespace dmtest;

namespace {

// Shared by the tests of one customer's purchase history; the two parameterized suites below
// derive from it to reuse open().
class PurchaseHistoryTest : public DataModuleTest {
protected:
    // Order 0 means no particular order, and quantity 0 or null means no limit. A non-zero order
    // takes precedence over the quantity.
    void open(double customer, double order, const QVariant &quantity)
    {
        reopen(*dm->CDS_UltimasCompras, *dm->Q_UltimasCompras,
               {{"CODIGO_CLIENTE", customer}, {"SEQUENCIAL_PEDIDO", order}, {"QTD", quantity}});
    }
    // Collects the order numbers as a set, so row order and repeated numbers play no part in the
    // comparisons; what is compared is which orders are listed.
    QSet<double> listedOrders() const
    {
        QSet<double> orders;
        for (const QVariant &v : column(*dm->CDS_UltimasCompras, QStringLiteral("SEQUENCIAL_PEDIDO")))
            orders.insert(v.toDouble());
        return orders;
    }
};

// The demo customer with the most orders, and its orders newest first by delivery (else emission)
// date, then by number.
struct CustomerOrders {
    double customer = 0;
    std::vector<double> newestFirst;
};

// Works out the expected order from the order table itself, independently of the dataset under
// test, so the two can disagree.
CustomerOrders busiestCustomer()
{
    CustomerOrders result;
    // A tie in the number of orders goes to the lowest customer code, which keeps the choice the
    // same from run to run.
    result.customer = tmtest::admin()
                          .scalar(QStringLiteral("SELECT codigo_cliente FROM zelta_ven.pedido GROUP BY codigo_cliente"
                                                 " ORDER BY count(*) DESC, codigo_cliente LIMIT 1"))
                          .toDouble();
    // The date comes back as fixed-width text from year down to second, so comparing the strings
    // gives the same result as comparing the times.
    db::Cursor c = tmtest::admin().select(
        QStringLiteral("SELECT sequencial_pedido, to_char(coalesce(data_entrega, data_emissao), 'YYYYMMDDHH24MISS')"
                       " FROM zelta_ven.pedido WHERE codigo_cliente = :C"),
        {{QStringLiteral("C"), result.customer}});
    // The date text goes first in the pair because pairs compare by their first member and use the
    // second only on a tie. Two orders with the same time are therefore ranked by number, the
    // higher one first.
    std::vector<std::pair<QString, double>> orders;
    while (c.next())
        orders.emplace_back(c.value(1).toString(), c.value(0).toDouble());
    std::sort(orders.begin(), orders.end(), [](const auto &a, const auto &b) { return a > b; });
    for (const auto &o : orders)
        result.newestFirst.push_back(o.second);
    return result;
}

TEST_F(PurchaseHistoryTest, QuantityLimitsTheLatestOrdersAndAnOrderNumberPicksOneOrder)
{
    const CustomerOrders demo = busiestCustomer();
    // More than ten orders are needed twice below: begin() + 10 has to stay inside the vector, and
    // the last order has to lie outside the ten latest.
    ASSERT_GT(demo.newestFirst.size(), 10u);

    // Quantity 0 lists the customer's whole history.
    open(demo.customer, 0, 0);
    EXPECT_EQ(listedOrders(), QSet<double>(demo.newestFirst.begin(), demo.newestFirst.end()));
    // A null of type double has to act like 0. Comparing the size is enough here, as the set of
    // orders was compared just above.
    open(demo.customer, 0, QVariant(QMetaType::fromType<double>()));
    EXPECT_EQ(listedOrders().size(), qsizetype(demo.newestFirst.size()));

    open(demo.customer, 0, 10);
    EXPECT_EQ(listedOrders(), QSet<double>(demo.newestFirst.begin(), demo.newestFirst.begin() + 10));

    const double old = demo.newestFirst.back(); // beyond the ten latest: the order number wins
    open(demo.customer, old, 10);
    EXPECT_EQ(listedOrders(), QSet<double>{old});
}

// Three invoiced orders are added newest first, so newestFirst already holds the expected row
// order. A line limit of 0 returns all three, and a limit of 2 returns those of 3 and 20 days ago.
TEST_F(PurchaseHistoryTest, ThePurchasesOfOneProductAreTheNewestInvoicedOrdersUpToTheLineLimit)
{
    const double customer = addCustomer(rows);
    const double product = addProduct(rows);
    std::vector<double> newestFirst;
    for (int daysAgo : {3, 20, 40}) {
        const double order = addOrder(rows, customer, {{QStringLiteral("situacao"), QStringLiteral("F")},
                                                       {QStringLiteral("data_emissao"), serverDay(-daysAgo)}});
        addItem(rows, order, product, {{QStringLiteral("quantidade"), 2}});
        newestFirst.push_back(order);
    }
    // Has the same customer and product as the others, so only its situation can keep it out of
    // the result.
    addItem(rows, addOrder(rows, customer), product); // approved, not invoiced

    dataset::ClientDataSet &cds = *dm->CDS_UltimasComprasProduto;
    for (auto [lines, expected] : {std::pair{0, 3}, std::pair{2, 2}}) {
        reopen(cds, *dm->Q_UltimasComprasProduto,
               {{"CODIGO_CLIENTE", customer}, {"CODIGO_PRODUTO", product}, {"NUMERO_LINHAS", lines}});
        // Stops the test on a wrong count, before the loop moves to rows that may not exist.
        ASSERT_EQ(cds.recordCount(), expected);
        for (int row = 0; row < expected; ++row) {
            cds.moveTo(row);
            // Row 0 is the newest order, while NUMERO_LINHA counts from 1.
            EXPECT_EQ(cds.fieldByName(QStringLiteral("Pedido")).asFloat(), newestFirst[row]);
            EXPECT_EQ(cds.fieldByName(QStringLiteral("NUMERO_LINHA")).asInteger(), row + 1);
            // No invoice row was added for these orders, so the text ends after "NF: " with no
            // number.
            EXPECT_EQ(cds.fieldByName(QStringLiteral("Situação")).asString(), QStringLiteral("Faturado NF: "));
            // 2 units at 10 each make 20, shown with a decimal comma and two places.
            EXPECT_EQ(cds.fieldByName(QStringLiteral("Total")).displayText(), QStringLiteral("20,00"));
        }
    }
}

// Rule of the situation text: one order per case, its value compared with the agent's minimum for
// its billing species.
struct SituationCase {
    const char *name;
    const char *situacao;
    int items;          // 0: none; else one item worth `aboveMinimum` or below it
    bool aboveMinimum;
    bool expedited;     // a lot of the item exists
    bool sealed;        // the order's load has a seal number
    bool invoiced;      // invoice 4711 of the order
    const char *text;
    const char *approval;
};

// WithParamInterface adds only the parameter. The fixture already has the test base class, which
// TestWithParam would bring in a second time.
class SituationTest : public PurchaseHistoryTest, public ::testing::WithParamInterface<SituationCase> {};

// Builds one order from the case's flags for a new customer, so the history has exactly one row to
// read.
TEST_P(SituationTest, TextOfTheOrdersSituation)
{
    const SituationCase &c = GetParam();
    const double minimum = tmtest::admin()
                               .scalar(QStringLiteral("SELECT pedido_minimo FROM zelta_fin.especie_cobranca_repres"
                                                      " WHERE codigo_representante = 1 AND id_especie_cobranca = 1"))
                               .toDouble();
    // With a minimum of 0 no item could be worth less than it, and the cases below the minimum
    // would prove nothing.
    ASSERT_GT(minimum, 0);
    const double customer = addCustomer(rows);
    const double product = addProduct(rows);
    db::Params order{{QStringLiteral("situacao"), QString::fromLatin1(c.situacao)}};
    // The load is inserted before the order because the order row carries the load's key.
    if (c.sealed) {
        const double load = AddedRows::newKey();
        rows.insert(QStringLiteral("zelta_ven.romaneio"), QStringLiteral("sequencial_romaneio"),
                    {{QStringLiteral("sequencial_romaneio"), load}, {QStringLiteral("codigo_empresa"), 1},
                     {QStringLiteral("data"), serverDay()}, {QStringLiteral("numero_lacre"), QStringLiteral("L-1")}});
        order.set(QStringLiteral("sequencial_romaneio"), load);
    }
    const double orderKey = addOrder(rows, customer, order);
    // A lot hangs on an item, so `expedited` has an effect only in a case that has one.
    if (c.items) {
        // Unit item of a box product: invoiced quantity = quantity, value = quantity x 10.
        const double quantity = c.aboveMinimum ? std::ceil(minimum / 10) + 1 : std::floor(minimum / 20);
        const double item = addItem(rows, orderKey, product, {{QStringLiteral("quantidade"), quantity}});
        if (c.expedited)
            rows.insert(QStringLiteral("zelta_ven.item_pedido_lote"), QStringLiteral("sequencial_item_pedido"),
                        {{QStringLiteral("sequencial_item_pedido"), item}, {QStringLiteral("lote"), QStringLiteral("A1")}});
    }
    if (c.invoiced)
        rows.insert(QStringLiteral("zelta_mat.nota_saida"), QStringLiteral("sequencial_pedido"),
                    {{QStringLiteral("codigo_empresa"), 1}, {QStringLiteral("sequencial_pedido"), orderKey},
                     {QStringLiteral("codigo_cliente"), customer}, {QStringLiteral("numero_nota"), 4711},
                     {QStringLiteral("serie"), QStringLiteral("1")}, {QStringLiteral("data_emissao"), serverDay()}});

    open(customer, 0, 0);
    ASSERT_EQ(dm->CDS_UltimasCompras->recordCount(), 1);
    // The expected texts hold accented letters, so they are read as UTF-8.
    EXPECT_EQ(dm->CDS_UltimasCompras->fieldByName(QStringLiteral("Situação")).asString(), QString::fromUtf8(c.text));
    EXPECT_EQ(dm->CDS_UltimasCompras->fieldByName(QStringLiteral("Situação Aprovação")).asString(),
              QString::fromUtf8(c.approval));
}

// The cases fix which rule wins. Cancellation comes before completeness: a cancelled order without
// items is still "Cancelado". Completeness comes before the invoice: an invoiced order below the
// minimum is "Incompleto". Above the minimum, a lot gives "Em Expedição", and a lot with a sealed
// load gives "Expedido". The approval text follows the situation letter alone, with A and F both
// giving "Aprovado". The names become test names, so they must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Situations, SituationTest,
    ::testing::Values(
        SituationCase{"PendingAtMinimum", "E", 1, true, false, false, false, "Pendente", "Pendente"},
        SituationCase{"PendingWithoutItems", "E", 0, false, false, false, false, "Incompleto", "Pendente"},
        SituationCase{"ApprovedBelowMinimum", "A", 1, false, false, false, false, "Incompleto", "Aprovado"},
        SituationCase{"InvoicedBelowMinimum", "F", 1, false, false, false, true, "Incompleto", "Aprovado"},
        SituationCase{"CancelledWithoutItems", "C", 0, false, false, false, false, "Cancelado", "Cancelado"},
        SituationCase{"Approved", "A", 1, true, false, false, false, "Aprovado", "Aprovado"},
        SituationCase{"BeingDispatched", "A", 1, true, true, false, false, "Em Expedição", "Aprovado"},
        SituationCase{"Dispatched", "A", 1, true, true, true, false, "Expedido", "Aprovado"},
        SituationCase{"Invoiced", "F", 1, true, false, false, true, "Faturado NF: 4711", "Aprovado"},
        SituationCase{"Rejected", "R", 1, true, false, false, false, "Reprovado", "Reprovado"}),
    [](const auto &info) { return std::string(info.param.name); });

// Display quantity of a line sold by weight: boxes only when the product is weighed in boxes.
struct DisplayCase {
    const char *name;
    const char *weightUnit; // null: none
    QVariant quantity;      // expected QUANTIDADE_EXIBICAO
};

class DisplayQuantityTest : public PurchaseHistoryTest, public ::testing::WithParamInterface<DisplayCase> {};

// The line has 40 pieces but weighs 45 kg. The expected 23 comes from the weight, not from the
// pieces, which would make 4 boxes.
TEST_P(DisplayQuantityTest, OfAWeightLine)
{
    const double customer = addCustomer(rows);
    // 20 kg per box of 10 pieces; 45 kg weighed.
    const char *unit = GetParam().weightUnit;
    const double product = addProduct(rows, {{QStringLiteral("codigo_unidade_peso"),
                                              unit ? QVariant(QString::fromLatin1(unit)) : db::nullText()}});
    const double order = addOrder(rows, customer);
    addItem(rows, order, product,
            {{QStringLiteral("tipo_unidade_medida"), QStringLiteral("P")}, {QStringLiteral("quantidade"), 40},
             {QStringLiteral("quantidade_peso"), 45}});
    open(customer, 0, 0);
    ASSERT_EQ(dm->CDS_UltimasCompras->recordCount(), 1);
    dataset::ClientDataSet &cds = *dm->CDS_UltimasCompras;
    EXPECT_EQ(cds.fieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA")).asString(), QStringLiteral("Peso"));
    EXPECT_EQ(cds.fieldByName(QStringLiteral("PESO_EXIBICAO")).asFloat(), 45);
    const QVariant shown = cds.fieldByName(QStringLiteral("QUANTIDADE_EXIBICAO")).value();
    // Null is compared first because a null QVariant converts to 0, which would make "no quantity"
    // look like a quantity of zero.
    EXPECT_EQ(shown.isNull(), GetParam().quantity.isNull());
    if (!shown.isNull()) {
        EXPECT_EQ(shown.toDouble(), GetParam().quantity.toDouble());
    }
}

INSTANTIATE_TEST_SUITE_P(WeightUnits, DisplayQuantityTest,
                         ::testing::Values(DisplayCase{"Kilograms", "KG", QVariant()},
                                           DisplayCase{"NoWeightUnit", nullptr, QVariant()},
                                           DisplayCase{"BoxesRoundUp", "cx", 23.0}), // 45 / (20 / 10) = 22.5
                         [](const auto &info) { return std::string(info.param.name); });

// The monthly graphs over keyed list 19 (the customers shown) and the day calendar of key 20.
class GraphTest : public DataModuleTest {
protected:
    // "MM/YYYY" of every month that holds a day from today - 335 to today, oldest first.
    static QStringList calendarMonths()
    {
        // Uses the server's day rather than the local clock, as the two can differ around
        // midnight.
        const QDate today = QDate::fromString(serverDay(), Qt::ISODate);
        QStringList months;
        // Days run in ascending order, so comparing with the last label is enough to avoid
        // duplicates. The number of labels varies: with a 28-day February in the window, 15 March
        // goes back to 14 April and gives 12 months, while 31 January goes back to 2 March and
        // gives 11.
        for (QDate d = today.addDays(-335); d <= today; d = d.addDays(1))
            if (months.isEmpty() || months.last() != d.toString(QStringLiteral("MM/yyyy")))
                months << d.toString(QStringLiteral("MM/yyyy"));
        return months;
    }
    // Clears list 19 before adding the customer, so that the graphs cover this customer alone. It
    // has to run before a graph is opened; the day calendar of key 20 is expected to be complete
    // once it returns.
    void showCustomer(double customer)
    {
        P_Limpa_Clausula_In(19);
        P_Insere_Clausula_In(19, customer);
        dm->Q_ClausulaInGraficos->execSql();
    }
    static QStringList labels(const dataset::DataSet &graph)
    {
        QStringList result;
        for (const QVariant &v : column(graph, QStringLiteral("LABEL")))
            result << v.toString();
        return result;
    }
};

TEST_F(GraphTest, EveryMonthOfTheWindowShowsWithZeroWhenNothingWasSold)
{
    showCustomer(addCustomer(rows));
    // 335 days back plus today itself make 336 calendar rows.
    EXPECT_EQ(Global_Library->DBXConnection.scalar(QStringLiteral("SELECT count(*) FROM zelta.clausula_in WHERE chave = 20")).toInt(), 336);
    for (dataset::Query *graph : {dm->Q_GraficoFaturamento, dm->Q_GraficoProdutoMes}) {
        reopen(*graph, {{"codigo_empresa", 1.0}});
        EXPECT_EQ(labels(*graph), calendarMonths()) << graph->objectName().toStdString();
        for (const QVariant &v : column(*graph, QStringLiteral("VALOR")))
            EXPECT_EQ(v.toDouble(), 0);
    }
}

// The invoice total of 123.45 differs on purpose from the item value of 3 x 10 = 30, which shows
// that the billing graph takes the invoice's amount. The product graphs show weight instead: 3 x
// 20 kg = 60.
TEST_F(GraphTest, AnInvoiceCountsInItsMonth)
{
    const double customer = addCustomer(rows);
    const double product = addProduct(rows);
    const double order = addOrder(rows, customer, {{QStringLiteral("situacao"), QStringLiteral("F")}});
    addItem(rows, order, product, {{QStringLiteral("quantidade"), 3}}); // 3 boxes of 20 kg
    rows.insert(QStringLiteral("zelta_mat.nota_saida"), QStringLiteral("sequencial_pedido"),
                {{QStringLiteral("codigo_empresa"), 1}, {QStringLiteral("sequencial_pedido"), order},
                 {QStringLiteral("codigo_cliente"), customer}, {QStringLiteral("numero_nota"), 4712},
                 {QStringLiteral("serie"), QStringLiteral("1")}, {QStringLiteral("data_emissao"), serverDay()},
                 {QStringLiteral("valor_total"), 123.45}});
    showCustomer(customer);

    reopen(*dm->Q_GraficoFaturamento, {{"codigo_empresa", 1.0}});
    EXPECT_EQ(labels(*dm->Q_GraficoFaturamento), calendarMonths());
    // Months run oldest first and the invoice is dated today, so its amount belongs in the last
    // row.
    EXPECT_DOUBLE_EQ(column(*dm->Q_GraficoFaturamento, QStringLiteral("VALOR")).constLast().toDouble(), 123.45);
    reopen(*dm->Q_GraficoProdutoMes, {{"codigo_empresa", 1.0}});
    EXPECT_DOUBLE_EQ(column(*dm->Q_GraficoProdutoMes, QStringLiteral("VALOR")).constLast().toDouble(), 60);
    reopen(*dm->Q_GraficoProdutos, {{"codigo_empresa", 1.0}});
    ASSERT_EQ(dm->Q_GraficoProdutos->recordCount(), 1);
    EXPECT_EQ(dm->Q_GraficoProdutos->fieldByName(QStringLiteral("PESO_GRAFICO")).asFloat(), 60);
    // The description is cut to 20 characters before the full key is appended. The fixed words
    // take 17, so key 12345 gives "PRODUTO DE TESTE 123 - 12345". The cast to qint64 keeps a large
    // key from being printed with an exponent.
    EXPECT_EQ(dm->Q_GraficoProdutos->fieldByName(QStringLiteral("DESCRICAO_GRAFICO")).asString(),
              QStringLiteral("PRODUTO DE TESTE %1").arg(qint64(product)).left(20) + QStringLiteral(" - ") + QString::number(qint64(product)));
}

} // namespace
