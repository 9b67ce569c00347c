// The order consultation window on orders of its own: what the agent reads of each situation, the
// items, the credit, the pages that show, the chain's distribution and the minimum prices.
#include "TestData.h"
#include "dataset/Query.h"
#include "framework/BandedGridView.h"
#include "framework/GridView.h"
#include "framework/Modal.h"
#include "framework/Screenshot.h"
#include "framework/ToolButton.h"
#include "orders/DiscountLines.h"
#include "orders/U_TelemarketingConsultaPedido.h"
#include "support/AddedRows.h"
#include "support/GuiTest.h"
#include "support/ModuleSession.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QTableView>
#include <functional>
#include <gtest/gtest.h>

namespace {

using dmtest::AddedRows;

// Gives each test a customer and a product of its own and the helpers to build an order around
// them. A test adds the order and its items first, then calls `consult`, which opens the real
// window and lets the test read it. The window loads the order as it opens, so rows added later
// would not be in what `look` sees.
class ConsultaPedidoTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The session comes first, because the window under test works through it.
        tmtest::moduleSession();
        // The two limits come back as text in the credit labels: 20000 as "20.000,00" and 5000 as
        // "5.000,00". The chain test checks that the head office's figures take their place.
        customer = dmtest::addCustomer(rows,
                                       {{QStringLiteral("razao_social"), QStringLiteral("EMPORIO SAO JORGE LTDA")},
                                        {QStringLiteral("nome_fantazia"), QStringLiteral("EMPORIO SAO JORGE")},
                                        {QStringLiteral("limite_credito"), 20000},
                                        {QStringLiteral("limite_pedido"), 5000},
                                        {QStringLiteral("uf"), QStringLiteral("SP")}});
        product = dmtest::addProduct(rows,
                                     {{QStringLiteral("descricao"), QStringLiteral("PICANHA BOVINA RESFRIADA CX 10")}});
    }

    // An order of the test's customer in sales region 1 (the window shows orders with a region).
    double addOrder(const db::Params &extra = {})
    {
        // By default the order is closed. The entries of `extra` are set afterwards and win over
        // these, so passing fechado 0 gives an open order.
        db::Params values{{QStringLiteral("sequencial_regiao_venda"), 1}, {QStringLiteral("fechado"), 1}};
        for (const auto &[name, value] : extra.items())
            values.set(name, value);
        return dmtest::addOrder(rows, customer, values);
    }
    // An item of the test's product, or of `other` (an order holds a product once).
    double addItem(double order, const db::Params &extra = {}, double other = 0)
    {
        // The default item is worth 40 times 10, that is 400, which lies above the minimum of 300
        // that matters for closed pending orders. Lowering the quantity or price here can change
        // the situation text other tests expect.
        db::Params values{{QStringLiteral("quantidade"), 40}, {QStringLiteral("valor_unitario"), 10}};
        for (const auto &[name, value] : extra.items())
            values.set(name, value);
        return dmtest::addItem(rows, order, other != 0 ? other : product, values);
    }

    // Opens the window on the order the way the console does and hands it to `look` before leaving.
    static void consult(double order, const std::function<void(TF_TelemarketingConsultaPedido &)> &look,
                        double company = 1)
    {
        // The window exists just while the handler runs, so `look` must copy out whatever it wants
        // to keep. Leaving by the B_Sair button at the end lets consultaPedido return.
        framework::ScriptedModals modals;
        modals.then([&](QDialog *dialog) {
            auto &window = *static_cast<TF_TelemarketingConsultaPedido *>(dialog);
            look(window);
            window.B_Sair->click();
        });
        orders::consultaPedido(nullptr, order, company);
        // Also proves that `look` ran: without a window its expectations would be skipped in
        // silence and the test would pass.
        EXPECT_EQ(modals.shown, QStringList{QStringLiteral("F_TelemarketingConsultaPedido")});
    }

    static QString text(TF_TelemarketingConsultaPedido &window, const char *field)
    {
        QLabel *label = window.campo(QString::fromLatin1(field));
        // A field without a label gives a text no test expects, so a missing label cannot pass for
        // an empty one.
        return label ? label->text() : QStringLiteral("<no label>");
    }
    static bool tabShown(TF_TelemarketingConsultaPedido &window, QWidget *tab)
    {
        // Tells whether the page is offered among the tabs, not whether it is the one in front.
        return window.PageControl1->isTabVisible(window.PageControl1->indexOf(tab));
    }
    // The cells of a grid's shown columns, row by row.
    static std::vector<QStringList> cells(framework::GridView &grid)
    {
        // Reads the displayed text, with its decimal commas, rather than the raw values. Hidden
        // columns are left out, so positions in a row shift when a column is shown or hidden.
        std::vector<QStringList> rows;
        const QAbstractItemModel *model = grid.table()->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < model->columnCount(); ++c)
                if (!grid.table()->isColumnHidden(c))
                    row << model->index(r, c).data().toString();
            rows.push_back(row);
        }
        return rows;
    }
    static QColor rowColour(framework::GridView &grid, int row)
    {
        // Takes column 1 as the sample for the whole row. When the model gives no colour for that
        // cell, the result is an invalid QColor, which equals none of the expected ones.
        return grid.table()->model()->index(row, 1).data(Qt::ForegroundRole).value<QColor>();
    }

    AddedRows rows;
    double customer = 0;
    double product = 0;
};

TEST_F(ConsultaPedidoTest, EachSituationShowsItsTextOnItsColour)
{
    // Situation alone does not settle the text. E reads "Pendente" when closed and "Incompleto"
    // when open, and A depends on the item: shipped, already weighed, or neither gives "Expedido",
    // "Em Expedição" or "Aprovado".
    const struct {
        QString situacao;
        int fechado;
        db::Params item;
        QString shown;
        QColor colour;
    } cases[] = {
        {QStringLiteral("E"), 1, {}, QStringLiteral("Pendente"), QColor(0x1E, 0x90, 0xFF)},
        {QStringLiteral("E"), 0, {}, QStringLiteral("Incompleto"), QColor(0xFF, 0, 0)},
        {QStringLiteral("A"), 1, {{QStringLiteral("expedido"), 1}}, QStringLiteral("Expedido"), QColor(0, 0x80, 0)},
        {QStringLiteral("A"),
         1,
         {{QStringLiteral("quantidade_peso"), 12.5}},
         QStringLiteral("Em Expedição"),
         QColor(0x3C, 0xB3, 0x71)},
        {QStringLiteral("A"), 1, {}, QStringLiteral("Aprovado"), QColor(0, 0, 0xFF)},
        {QStringLiteral("C"), 1, {}, QStringLiteral("Cancelado"), QColor(0x8C, 0, 0x8C)},
        {QStringLiteral("F"), 1, {}, QStringLiteral("Faturado"), QColor(0x80, 0x80, 0x80)},
        {QStringLiteral("R"), 1, {}, QStringLiteral("Reprovado"), QColor(0xFF, 0x6F, 0x28)},
    };
    for (const auto &c : cases) {
        // Each case gets an order of its own, so an item marked as shipped in one cannot affect
        // the next.
        const double order = addOrder(
            {{QStringLiteral("situacao"), c.situacao}, {QStringLiteral("fechado"), c.fechado}});
        addItem(order, c.item);
        consult(order, [&](TF_TelemarketingConsultaPedido &window) {
            EXPECT_EQ(window.windowTitle(), QStringLiteral("Detalhe Pedido"));
            EXPECT_EQ(window.lblSituacaoPedido->text(), c.shown);
            // The label's background carries the colour, so the palette's Window role is read and
            // not the text colour.
            EXPECT_EQ(window.lblSituacaoPedido->palette().color(QPalette::Window), c.colour) << c.shown.toStdString();
        });
    }
}

TEST_F(ConsultaPedidoTest, AClosedOrderBelowTheMinimumDependsOnTheAutomaticCutAndTheCustomersSpecies)
{
    // Agent 1 sells at least 300 by bank slip; this order is worth 100.
    const double order = addOrder({{QStringLiteral("situacao"), QStringLiteral("E")}});
    // Ten pieces at the default price of 10 make the 100 that falls short of the 300.
    addItem(order, {{QStringLiteral("quantidade"), 10}});
    // Opens the window anew on each call, so each reading reflects the parameters and customer
    // rows as they stand then.
    const auto shown = [&] {
        QString situation;
        QColor colour;
        consult(order, [&](TF_TelemarketingConsultaPedido &window) {
            situation = window.lblSituacaoPedido->text();
            colour = window.lblSituacaoPedido->palette().color(QPalette::Window);
        });
        return std::make_pair(situation, colour);
    };
    // The old value is read while the arguments are evaluated, before the update runs, so the undo
    // carries the original setting. That undo also covers the direct update to 0 further down,
    // which registers none itself.
    rows.change(QStringLiteral("UPDATE zelta_ven.parametros SET corte_automatico_pedido = 1 WHERE codigo_empresa = 1"),
                QStringLiteral("UPDATE zelta_ven.parametros SET corte_automatico_pedido = :V WHERE codigo_empresa = 1"),
                {{QStringLiteral("V"),
                  tmtest::admin().scalar(QStringLiteral(
                      "SELECT corte_automatico_pedido FROM zelta_ven.parametros WHERE codigo_empresa = 1"))}});
    // With the automatic cut on, the order counts as pending in spite of its low value; with it
    // off, the same order becomes incomplete.
    EXPECT_EQ(shown().first, QStringLiteral("Pendente"));

    tmtest::admin().execute(
        QStringLiteral("UPDATE zelta_ven.parametros SET corte_automatico_pedido = 0 WHERE codigo_empresa = 1"));
    EXPECT_EQ(shown().first, QStringLiteral("Incompleto"));

    // With exactly one species of its own the customer is spared the minimum: no rule fits.
    rows.insert(QStringLiteral("zelta_fin.especie_cobranca_cliente"), QStringLiteral("codigo_cliente"),
                {{QStringLiteral("codigo_cliente"), customer}, {QStringLiteral("id_especie_cobranca"), 1}});
    const auto [situation, colour] = shown();
    EXPECT_EQ(situation, QString());
    // An empty text must come with a neutral label, so the red of "Incompleto" may not be left on
    // it.
    EXPECT_NE(colour, QColor(0xFF, 0, 0));
}

TEST_F(ConsultaPedidoTest, ShowsTheHeaderItemsCreditAndTheOrdersPages)
{
    const double agent = dmtest::addAgent(rows, {1});
    const double order = addOrder({{QStringLiteral("situacao"), QStringLiteral("A")},
                                   {QStringLiteral("numero_pedido"), QStringLiteral("TM-4711")},
                                   {QStringLiteral("codigo_representante"), agent},
                                   {QStringLiteral("observacao_nota"), QStringLiteral("Entregar pela manhã")},
                                   {QStringLiteral("valor_frete"), 35.5}});
    // Two at 15.50 give the "31,00" expected in the first row.
    addItem(order, {{QStringLiteral("quantidade"), 2}, {QStringLiteral("valor_unitario"), 15.5}});
    addItem(order, {{QStringLiteral("rotulo"), QStringLiteral("CANCELADO")}, {QStringLiteral("quantidade"), 1}},
            dmtest::addProduct(rows));
    // Quantity 0 with 3 cut is an item of which nothing remains, the case drawn in green.
    addItem(order, {{QStringLiteral("quantidade"), 0}, {QStringLiteral("quantidade_corte"), 3}},
            dmtest::addProduct(rows));

    consult(order, [&](TF_TelemarketingConsultaPedido &window) {
        EXPECT_EQ(text(window, "NUMERO_PEDIDO"), QStringLiteral("TM-4711"));
        EXPECT_EQ(text(window, "NOME_CLIENTE"), QStringLiteral("EMPORIO SAO JORGE"));
        EXPECT_EQ(text(window, "RAZAO_SOCIAL"), QStringLiteral("(01) FRIGORÍFICO ZELTA ALIMENTOS LTDA"));
        EXPECT_EQ(text(window, "VALOR_FRETE"), QStringLiteral("35,50"));
        EXPECT_EQ(text(window, "OBSERVACAO_NOTA"), QStringLiteral("Entregar pela manhã"));
        EXPECT_EQ(window.lblSituacaoPedido->text(), QStringLiteral("Aprovado"));

        // Items in their order: value, cancelled (red), cut entirely (green).
        framework::GridView &grid = *window.cxGridItensDBTV;
        const std::vector<QStringList> shown = cells(grid);
        ASSERT_EQ(shown.size(), 3u);
        // Skips the first shown column, whose value is not checked, and compares the rest from the
        // description on.
        EXPECT_EQ(shown[0].mid(1), (QStringList{QStringLiteral("PICANHA BOVINA RESFRIADA CX 10"),
                                                {},
                                                QStringLiteral("2"),
                                                QStringLiteral("40,000"),
                                                QStringLiteral("UN"),
                                                QStringLiteral("15,5000"),
                                                QStringLiteral("31,00"),
                                                {},
                                                {}}));
        // The colours are checked from the second row on, because the first is the current row and
        // is drawn in its own colours.
        EXPECT_EQ(rowColour(grid, 1), QColor(Qt::red));
        EXPECT_EQ(rowColour(grid, 2), QColor(0, 0x80, 0));
        // The footer adds 31 for the first item, 10 for the cancelled one and 0 for the cut one. A
        // cancelled item therefore still counts in the total.
        EXPECT_EQ(grid.footerText(QStringLiteral("VALOR_TOTAL")), QStringLiteral("41,00"));

        // A customer outside a chain: its own figures only.
        EXPECT_TRUE(window.lblCreditoCliente[0]->isVisibleTo(&window));
        // The labels come in two parallel sets with the same positions, customer and chain.
        // Position 0 holds the credit limit and position 3 the order limit, and which set shows
        // depends on the customer belonging to a chain.
        EXPECT_FALSE(window.lblCreditoRede[0]->isVisibleTo(&window));
        EXPECT_EQ(window.lblCreditoCliente[0]->text(), QStringLiteral("20.000,00"));
        EXPECT_EQ(window.lblCreditoCliente[3]->text(), QStringLiteral("5.000,00"));
        EXPECT_EQ(window.lblLimitePedido->text(), QStringLiteral("Limite p/ Pedido"));

        // An agent without discount rights, no agreement, no chain, no export, no shipment.
        EXPECT_TRUE(tabShown(window, window.tsProdutos));
        EXPECT_FALSE(tabShown(window, window.tsDescontos));
        EXPECT_TRUE(tabShown(window, window.tsFretes));
        EXPECT_FALSE(tabShown(window, window.tsExportacao));
        EXPECT_FALSE(tabShown(window, window.tsRemessa));
        EXPECT_FALSE(tabShown(window, window.tsDistribuicaoRede));
        EXPECT_EQ(window.PageControl1->currentWidget(), window.tsProdutos);
        EXPECT_FALSE(window.pnlSituacaoPagamento->isVisibleTo(&window));
        // The box follows the order's distribuicao_rede flag, which this order leaves unset; the
        // distribution test sets it to 1 and expects the box checked.
        EXPECT_FALSE(window.ckbDistribuicaoRede->isChecked());
        EXPECT_FALSE(framework::saveScreenshot(&window, QStringLiteral("consulta_pedido")).isEmpty());

        window.PageControl1->setCurrentWidget(window.tsObservacoes);
        EXPECT_EQ(window.pcObservacoes->currentIndex(), 0);
    });
}

TEST_F(ConsultaPedidoTest, AChainCustomerShowsTheChainsCredit)
{
    const QString cnpj = QStringLiteral("11222333000181");
    // This customer is the head office: its own number and its head office's number are the same.
    // Its limits, 90000 and 15000, are the ones the window must show for the other customer.
    dmtest::addCustomer(rows, {{QStringLiteral("cgc"), cnpj},
                               {QStringLiteral("cgc_matriz"), cnpj},
                               {QStringLiteral("limite_credito"), 90000},
                               {QStringLiteral("limite_pedido"), 15000}});
    // The test's customer already exists from SetUp, so it is tied to the chain by an update. The
    // limit type D changes the caption from "Limite p/ Pedido" to "Limite p/ Dia".
    tmtest::admin().execute(
        QStringLiteral(
            "UPDATE zelta_fin.cliente SET cgc_matriz = :M, tipo_limite_pedido = 'D' WHERE codigo_cliente = :C"),
        {{QStringLiteral("M"), cnpj}, {QStringLiteral("C"), customer}});
    const double order = addOrder({{QStringLiteral("situacao"), QStringLiteral("A")}});
    addItem(order);
    consult(order, [&](TF_TelemarketingConsultaPedido &window) {
        EXPECT_FALSE(window.lblCreditoCliente[0]->isVisibleTo(&window));
        EXPECT_TRUE(window.lblCreditoCliente[1]->isVisibleTo(&window)); // the customer's own debit stays
        EXPECT_TRUE(window.lblCreditoRede[0]->isVisibleTo(&window));
        EXPECT_EQ(window.lblCreditoRede[0]->text(), QStringLiteral("90.000,00"));
        EXPECT_EQ(window.lblCreditoRede[3]->text(), QStringLiteral("15.000,00"));
        EXPECT_EQ(window.lblLimitePedido->text(), QStringLiteral("Limite p/ Dia"));
    });
}

TEST_F(ConsultaPedidoTest, TheDistributionShowsTheStoresOfTheFirstItem)
{
    std::vector<double> stores;
    for (const char *name : {"LOJA CENTRO SUL", "LOJA NORTE", "LOJA LESTE"})
        stores.push_back(dmtest::addCustomer(rows, {{QStringLiteral("nome_fantazia"), QString::fromLatin1(name)}}));
    // The flag on the order brings up the distribution page and checks the box; the stores
    // themselves hang on the item.
    const double order = addOrder(
        {{QStringLiteral("situacao"), QStringLiteral("A")}, {QStringLiteral("distribuicao_rede"), 1}});
    const double item = addItem(order, {{QStringLiteral("quantidade"), 30}});
    // Slots 1, 3 and 7 are filled and the ones between are left empty, which shows that the window
    // hides unused slots instead of stopping at the first gap. The quantities 10, 15 and 5 add up
    // to the item's 30.
    rows.insert(QStringLiteral("zelta_ven.pedido_distribuicao_rede"), QStringLiteral("id_pedido_distribuicao_rede"),
                {{QStringLiteral("id_pedido_distribuicao_rede"), AddedRows::newKey()},
                 {QStringLiteral("sequencial_item_pedido"), item},
                 {QStringLiteral("codigo_cliente_1"), stores[0]},
                 {QStringLiteral("quantidade_1"), 10},
                 {QStringLiteral("codigo_cliente_3"), stores[1]},
                 {QStringLiteral("quantidade_3"), 15},
                 {QStringLiteral("codigo_cliente_7"), stores[2]},
                 {QStringLiteral("quantidade_7"), 5}});
    consult(order, [&](TF_TelemarketingConsultaPedido &window) {
        framework::BandedGridView &grid = *window.cxGridDistribuicao;
        EXPECT_TRUE(tabShown(window, window.tsDistribuicaoRede));
        EXPECT_TRUE(window.ckbDistribuicaoRede->isChecked());
        QStringList captions;
        // Goes through the slots in ascending order and collects the captions of the visible
        // columns, so both the choice of columns and their order are checked.
        for (int slot = 1; slot <= 50; ++slot) {
            const QString column = QStringLiteral("QUANTIDADE_%1").arg(slot);
            if (grid.isColumnVisible(column))
                captions << grid.table()->model()->headerData(grid.columnIndex(column), Qt::Horizontal).toString();
        }
        // A caption is the store's code, a line break and its name cut to fit: the 15 characters
        // of "LOJA CENTRO SUL" end up as "LOJA CENTRO", while the two names of 10 characters stay
        // whole.
        EXPECT_EQ(captions, (QStringList{QString::number(stores[0], 'f', 0) + QStringLiteral("\nLOJA CENTRO"),
                                         QString::number(stores[1], 'f', 0) + QStringLiteral("\nLOJA NORTE"),
                                         QString::number(stores[2], 'f', 0) + QStringLiteral("\nLOJA LESTE")}));
        EXPECT_TRUE(grid.isBandVisible(window.bandDistribuicao));
        window.PageControl1->setCurrentWidget(window.tsDistribuicaoRede);
        // The band is as wide as its visible columns need, here 240 for three of them, so hidden
        // slots must not add to it.
        EXPECT_EQ(grid.bandWidth(window.bandDistribuicao), 240);
        EXPECT_FALSE(framework::saveScreenshot(&window, QStringLiteral("consulta_pedido_distribuicao")).isEmpty());
    });
}

TEST_F(ConsultaPedidoTest, AnOpenOrderShowsMinimumPricesAndItemsSoldBelowThemInRed)
{
    const double table = dmtest::addPriceTable(rows);
    const double dearer = dmtest::addProduct(rows);
    // Both products have the same minimum of 2500, so the sale price alone decides the colour:
    // 2600 stays above it and 1400 falls below.
    dmtest::addTablePrice(rows, table, product, 2500);
    dmtest::addTablePrice(rows, table, dearer, 2500);
    // Leaving the order open is what makes the minimum prices appear; the price table is where
    // they come from.
    const double order = addOrder({{QStringLiteral("situacao"), QStringLiteral("E")},
                                   {QStringLiteral("fechado"), 0},
                                   {QStringLiteral("sequencial_tabela_preco"), table}});
    addItem(order, {{QStringLiteral("quantidade"), 1}, {QStringLiteral("valor_unitario"), 2600}}, dearer);
    addItem(order, {{QStringLiteral("quantidade"), 1}, {QStringLiteral("valor_unitario"), 1400}}); // 1 100.00 below
    consult(order, [&](TF_TelemarketingConsultaPedido &window) {
        framework::GridView &grid = *window.cxGridItensDBTV;
        // The test turns the column on itself, since its interest is in the values and not in
        // whether the column starts out shown.
        grid.setColumnVisible(QStringLiteral("PRECO_MINIMO"), true);
        const int minimo = grid.columnIndex(QStringLiteral("PRECO_MINIMO"));
        for (int row : {0, 1})
            EXPECT_EQ(grid.table()->model()->index(row, minimo).data().toString(), QStringLiteral("2.500,0000"));
        // The first row is the current one, drawn white on dark blue; the cheaper item below is red.
        EXPECT_EQ(rowColour(grid, 1), QColor(Qt::red));
        // Moving the current record to the second row frees the first from the highlight, so its
        // own colour can be read. Sold at 2600, it is black.
        window.Q_Item_Pedido->last();
        EXPECT_EQ(rowColour(grid, 0), QColor(Qt::black));
        EXPECT_TRUE(window.lblPrecoMinimo->isVisibleTo(&window));
    });
}

TEST_F(ConsultaPedidoTest, AnOrderTheUserMayNotSeeOpensEmpty)
{
    // A sales team to which the user ana is not assigned; an order of this team is beyond what she
    // may see.
    rows.insert(QStringLiteral("zelta_ven.equipe_venda"), QStringLiteral("id_equipe_venda"),
                {{QStringLiteral("id_equipe_venda"), 99001},
                 {QStringLiteral("codigo_equipe_venda"), QStringLiteral("EQ-T")},
                 {QStringLiteral("descricao"), QStringLiteral("EQUIPE SEM ANA")}});
    const double order = addOrder(
        {{QStringLiteral("situacao"), QStringLiteral("A")}, {QStringLiteral("id_equipe_venda"), 99001}});
    addItem(order);
    // The forbidden order and the key 0, which belongs to no order, must look the same: the window
    // opens without an error, with empty labels and no items.
    for (double key : {order, 0.0})
        consult(key, [&](TF_TelemarketingConsultaPedido &window) {
            EXPECT_EQ(text(window, "NUMERO_PEDIDO"), QString());
            EXPECT_EQ(window.lblSituacaoPedido->text(), QString());
            EXPECT_EQ(window.cxGridItensDBTV->table()->model()->rowCount(), 0);
        });
}

TEST_F(ConsultaPedidoTest, AnOrderPricedInTheForeignCurrencyCountsToThreePlaces)
{
    rows.insert(QStringLiteral("zelta_fin.indice"), QStringLiteral("codigo_indice"),
                {{QStringLiteral("codigo_indice"), 9901},
                 {QStringLiteral("descricao"), QStringLiteral("DÓLAR")},
                 {QStringLiteral("cifra"), QStringLiteral("USD")}});
    // The configuration is a single row shared by the whole test database, so both old values are
    // read before the update and handed over for the undo.
    rows.change(QStringLiteral("UPDATE zelta.config_zelta SET codigo_pais_empresa = 5860, moeda_estrangeira1 = 9901"),
                QStringLiteral("UPDATE zelta.config_zelta SET codigo_pais_empresa = :P, moeda_estrangeira1 = :M"),
                {{QStringLiteral("P"),
                  tmtest::admin().scalar(QStringLiteral("SELECT codigo_pais_empresa FROM zelta.config_zelta"))},
                 {QStringLiteral("M"),
                  tmtest::admin().scalar(QStringLiteral("SELECT moeda_estrangeira1 FROM zelta.config_zelta"))}});
    // The table's currency must be the one configured above as the foreign currency; this link
    // makes the window count in it.
    const double table = dmtest::addPriceTable(rows, {{QStringLiteral("codigo_indice"), 9901}});
    const double order = addOrder(
        {{QStringLiteral("situacao"), QStringLiteral("A")}, {QStringLiteral("sequencial_tabela_preco"), table}});
    addItem(order, {{QStringLiteral("quantidade"), 3}, {QStringLiteral("valor_unitario"), 10.1234}});
    consult(order, [&](TF_TelemarketingConsultaPedido &window) {
        EXPECT_EQ(window.v_indice_moeda, 9901);
        EXPECT_EQ(text(window, "DESCRICAO_TABELA_PRECO"), QStringLiteral("TABELA DE TESTE - DÓLAR"));
        const int total = window.cxGridItensDBTV->columnIndex(QStringLiteral("VALOR_TOTAL"));
        // 3 times 10.1234 is 30.3702, shown as "30,370". The same column has two decimal places in
        // the header test, where no foreign currency is involved.
        EXPECT_EQ(window.cxGridItensDBTV->table()->model()->index(0, total).data().toString(),
                  QStringLiteral("30,370"));
        // The footer has to follow the change to three places as well, not just the cells.
        EXPECT_EQ(window.cxGridItensDBTV->footerText(QStringLiteral("VALOR_TOTAL")), QStringLiteral("30,370"));
    });
}

// Checks the rule that decides which discount lines the window offers. It is a plain function of
// the rights, so no session, order or window is needed.
TEST(DiscountLines, EachLineFollowsItsRightOrTheAgreement)
{
    const QDateTime emissao(QDate(2024, 5, 10), QTime(9, 0));
    // Starts each case from default rights with the emission date filled in and lets the case set
    // just what it is about, so a failing case points to the right it names.
    const auto rights = [&](const std::function<void(orders::DiscountRights &)> &set) {
        orders::DiscountRights r;
        r.emissaoPedido = emissao;
        set(r);
        return r;
    };
    using Lines = orders::DiscountLines;
    const struct {
        const char *name;
        orders::DiscountRights rights;
        // The five flags are, in order, the page itself, promotional, Suframa note, financial and
        // special. In these cases the page shows exactly when at least one of the lines does.
        Lines expected;
    } cases[] = {
        {"nothing", rights([](auto &) {}), Lines{}},
        {"agent promotional", rights([](auto &r) { r.agenteDescontoPromocional = 1; }),
         Lines{true, true, false, false, false}},
        {"valid Suframa without the agent's right", rights([&](auto &r) {
             r.suframa = QStringLiteral("123456789");
             // A registration valid for 30 more days brings the promotional line along with the
             // Suframa one, even though the agent has no promotional right.
             r.validadeSuframa = emissao.addDays(30);
         }),
         Lines{true, true, true, false, false}},
        {"Suframa expired the day before", rights([&](auto &r) {
             r.suframa = QStringLiteral("123456789");
             r.validadeSuframa = emissao.addDays(-1);
         }),
         Lines{}},
        {"Suframa valid on the emission day", rights([&](auto &r) {
             r.suframa = QStringLiteral("123456789");
             // The order is issued at 09:00 and the validity reads midnight of the same day.
             // Comparing the full times would call it expired, so this case holds the rule to
             // whole days.
             r.validadeSuframa = QDateTime(emissao.date(), QTime(0, 0));
         }),
         Lines{true, true, true, false, false}},
        {"financial agreement", rights([](auto &r) { r.acordoFinanceiro = 2; }),
         Lines{true, false, false, true, false}},
        {"special needs customer and agent", rights([](auto &r) { r.agenteDescontoEspecial = 1; }), Lines{}},
        {"special of both", rights([](auto &r) {
             r.agenteDescontoEspecial = 1;
             // The agent's right does nothing alone, as the case before shows; together with the
             // customer's permission it opens the special line.
             r.clientePermiteDescontoEspecial = 1;
         }),
         Lines{true, false, false, false, true}},
        {"special agreement with a promotional right", rights([](auto &r) {
             r.agenteDescontoPromocional = 1;
             // An agreement opens the special line without the customer's permission or the
             // agent's special right, and it combines with the promotional line.
             r.acordoEspecial = 1.5;
         }),
         Lines{true, true, false, false, true}},
    };
    for (const auto &c : cases) {
        const Lines lines = orders::discountLines(c.rights);
        // Comparing tuples checks the five flags at once without needing an equality operator on
        // the struct; the case name is printed because the tuple alone does not say which case
        // failed.
        EXPECT_EQ(std::make_tuple(lines.page, lines.promocional, lines.notaSuframa, lines.financeiro, lines.especial),
                  std::make_tuple(c.expected.page, c.expected.promocional, c.expected.notaSuframa,
                                  c.expected.financeiro, c.expected.especial))
            << c.name;
    }
}

} // namespace
