// The cut products list: what is pending and discarded, the selection, discarding (also by two
// sessions at once) and recovering cuts into the order being taken.
#include "ItemsFixture.h"

#include "data/OpenCall.h"
#include "dataset/TableModel.h"
#include "framework/BandedGridView.h"
#include "framework/Modal.h"
#include "framework/Screenshot.h"
#include "framework/ToolButton.h"
#include "host/U_Global_Library.h"
#include "host/U_ZELTA7.h"
#include "orders/PedidoEmDigitacao.h"
#include "orders/RecoveredCuts.h"
#include "orders/U_TelemarketingListaCortesProdutos.h"
#include "support/GuiTest.h"
#include "support/TestDatabase.h"

#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <functional>

using namespace ordtest;

namespace {

// The call screen's side of the hand-over: the recovered products staged into the order as the
// call screen stages a product the agent adds.
class PedidoDeTeste : public orders::PedidoEmDigitacao {
public:
    // Fixed at 1 because no call screen exists here to pick a payment condition in.
    double condicaoPagamentoSelecionada() const override { return 1; }
    QList<double> incluiProdutosRecuperados(const QList<double> &produtos) override
    {
        // Keeps the list before the staging starts, so a test can check exactly which products the
        // form handed over; the work itself then goes through the real staging function, not a
        // stub.
        recebidos = produtos;
        return orders::incluiProdutosRecuperados(*DMTelemarketing, orders::OrderMode::Insert, produtos, 1);
    }
    QList<double> recebidos;
};

// Fixture with a cut for every reason the list has to show, hide or refuse one. SetUp builds
// products, cuts and an open order; a test then runs the form through abre, and the helpers read
// the outcome from the form, the price consultation or the database. Product keys and cut keys are
// both plain doubles, so take care not to mix them: the form hands products to the order, but
// lists 19 and 91 hold cuts.
class CutsListTest : public OrderTest {
protected:
    void SetUp() override
    {
        // The base class goes first because the lines below build on rows, customer and table,
        // which this class does not declare.
        OrderTest::SetUp();
        // List 91 holds the cuts already recovered in this call and list 19 the ones picked for
        // discarding. An entry left in 91 would hide a cut from the grid, and one left in 19 would
        // upset the checks on that list.
        P_Limpa_Clausula_In(91);
        P_Limpa_Clausula_In(19);
        // The form takes the customer from the open call, so a test that wants another customer
        // changes this value before it calls abre.
        data::openCall().codigo_cliente = customer;
        caixa = addPricedProduct(10, {{QStringLiteral("codigo_produto"), QStringLiteral("90000001")}});
        quilo = addPricedProduct(25, {{QStringLiteral("codigo_produto"), QStringLiteral("90000002")},
                                      {QStringLiteral("forma_expedicao_padrao"), QStringLiteral("P")},
                                      {QStringLiteral("codigo_unidade_peso"), QStringLiteral("KG")}});
        // Has a stock row holding zero and a price in the order's table: its cut is listed but
        // cannot be recovered. Without the row it would behave as semSaldo does and vanish from
        // the list.
        semEstoque = dmtest::addProduct(rows, {{QStringLiteral("codigo_produto"), QStringLiteral("90000003")}});
        dmtest::addStock(rows, semEstoque, 0, 0);
        dmtest::addTablePrice(rows, table, semEstoque, 10);
        semSaldo = dmtest::addProduct(rows, {{QStringLiteral("codigo_produto"), QStringLiteral("90000004")}});
        // The opposite case: plenty of stock but no price in the order's table, so its cut is
        // listed and refused only when the agent tries to recover it.
        foraDaTabela = dmtest::addProduct(rows, {{QStringLiteral("codigo_produto"), QStringLiteral("90000005")}});
        dmtest::addStock(rows, foraDaTabela, 50, 1000);

        // Dated after corteCaixaAntigo but inserted before it, so the expected order of the two
        // shows a sort by cut date and not by insertion.
        corteCaixa = addCut(caixa, 3, {{QStringLiteral("data_corte"), dmtest::serverDay(-19)}});
        // With unit type P the cut quantity is a weight: 12.5 means kilograms, where the 3 of
        // corteCaixa means boxes. Its own price of 25.5 differs from the 25 of the product, so a
        // test can tell which of the two was used.
        corteQuilo = addCut(quilo, 12.5,
                            {{QStringLiteral("tipo_unidade_medida"), QStringLiteral("P")},
                             {QStringLiteral("valor_unitario"), 25.5}});
        corteCaixaAntigo = addCut(caixa, 2, {{QStringLiteral("data_corte"), dmtest::serverDay(-30)}});
        corteSemEstoque = addCut(semEstoque, 4);
        addCut(semSaldo, 4); // its product has no stock row: not listed
        corteForaDaTabela = addCut(foraDaTabela, 1);
        addCut(caixa, 5, {{QStringLiteral("quantidade_resgatada"), 5}}); // redeemed
        // Already stamped by another user, so it belongs to the discarded tab from the start and
        // adds one row to the counts taken there.
        descartado = addCut(quilo, 7,
                            {{QStringLiteral("tipo_unidade_medida"), QStringLiteral("P")},
                             {QStringLiteral("data_descarte"), dmtest::serverDay(-2)},
                             {QStringLiteral("usuario_descarte"), QStringLiteral("BRUNO")}});

        openOrder();
        openConsultation(caixa);
        // Recovering stages items into the order, so the current item dataset is pointed at the
        // temporary items and their query gets the price table in use. A product without a price
        // in that table is the one the recovery turns away.
        dm->CDS_Item = dm->CDS_TempItemPedido;
        dm->Q_TempItemPedido->paramByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO")).setAsFloat(table);
    }

    // A cut of the product in an invoiced order of its own of the customer.
    double addCut(double product, double corte, const db::Params &extra = {})
    {
        // The order is dated 40 days back, earlier than the oldest cut in the fixture (30 days),
        // so no cut precedes its own order.
        const double anterior = dmtest::addOrder(rows, customer,
                                                 {{QStringLiteral("situacao"), QStringLiteral("F")},
                                                  {QStringLiteral("data_emissao"), dmtest::serverDay(-40)}});
        db::Params values{{QStringLiteral("quantidade"), 10},
                          {QStringLiteral("quantidade_corte"), corte},
                          {QStringLiteral("peso_medio_estoque"), 19.5},
                          {QStringLiteral("valor_unitario"), 10.5},
                          {QStringLiteral("data_corte"), dmtest::serverDay(-10)},
                          {QStringLiteral("usuario_corte"), QStringLiteral("EXPEDICAO")},
                          {QStringLiteral("justificativa_corte"), QStringLiteral("FALTA DE PRODUTO NO ESTOQUE")}};
        // Applied after the defaults so that the caller's values win: corteQuilo passes
        // valor_unitario 25.5 and the default 10.5 is replaced.
        for (const auto &[name, value] : extra.items())
            values.set(name, value);
        return dmtest::addItem(rows, anterior, product, values);
    }

    // Shows the list as the call screen does and lets `drive` work in it.
    void abre(const std::function<void(TF_TelemarketingListaCortesProdutos &)> &drive)
    {
        // The script has to be in place before the list is shown, because showing it is modal and
        // returns only once the window has closed. For the same reason `drive` must end by closing
        // the form, through B_Sair or a successful recovery.
        framework::ScriptedModals modals;
        modals.then([&](QDialog *window) { drive(*static_cast<TF_TelemarketingListaCortesProdutos *>(window)); });
        orders::mostraCortesProdutos(nullptr, pedido);
        // Compares the whole list of windows shown, so a second modal window would fail the test
        // as well as a wrong one.
        EXPECT_EQ(modals.shown, QStringList{QStringLiteral("F_TelemarketingListaCortesProdutos")});
    }

    // The cells of a column of a grid, as shown.
    static QStringList coluna(framework::GridView &grid, const QString &column)
    {
        // Reads the display text from the grid's model, so the results carry the grid's
        // formatting, such as "39,000", where dmtest::column gives the dataset's raw values.
        QStringList cells;
        const int c = grid.columnIndex(column);
        for (int r = 0; r < grid.model()->rowCount(); ++r)
            cells << grid.model()->index(r, c).data().toString();
        return cells;
    }

    // One 0 or 1 per pending cut in list order. With list 91 empty that order is corteCaixaAntigo,
    // corteCaixa, corteQuilo, corteSemEstoque, corteForaDaTabela.
    static QVariantList flags(const TF_TelemarketingListaCortesProdutos &form)
    {
        return dmtest::column(*form.CDS_Pendentes, QStringLiteral("FLAG"));
    }

    // Ticks the pending rows of `items` the way the agent does: a click in the "..." cell.
    static void marca(TF_TelemarketingListaCortesProdutos &form, std::initializer_list<double> items)
    {
        // Turns a cut into a click in three steps: find its record, convert that to a grid row,
        // and click the middle of the cell. The dataset's cursor is left on the last cut ticked,
        // so a test that cares about the current record must move it afterwards.
        QTableView *table = form.cxGridPendentes->table();
        const int column = form.cxGridPendentes->columnIndex(QStringLiteral("FLAG"));
        for (double item : items) {
            // A failed ASSERT leaves only this helper, not the calling test: the remaining cuts
            // stay unticked and the test carries on with the failure recorded.
            ASSERT_TRUE(form.CDS_Pendentes->locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), item));
            const int row = form.cxGridPendentes->model()->modelRow(form.CDS_Pendentes->currentRow());
            const QRect cell = table->visualRect(table->model()->index(row, column));
            // The click goes to the viewport because visualRect gives viewport coordinates; sent
            // to the table itself it would be offset by the headers.
            QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        }
    }

    // Reads the list through the application's own connection, the one the form's session works
    // with. Sorting by number makes the result independent of the order in which cuts were ticked.
    QVariantList listados(int key) const
    {
        QVariantList values;
        db::Cursor c = Global_Library->DBXConnection.select(
            QStringLiteral("SELECT numero FROM zelta.clausula_in WHERE chave = :K ORDER BY numero"),
            {{QStringLiteral("K"), key}});
        while (c.next())
            values << c.value(0).toDouble();
        return values;
    }

    // Gives the user who discarded the cut and whether a discard date is set, so an untouched cut
    // yields an empty string and false. It queries the table itself, which shows what was stored
    // and not what the form's datasets hold.
    QPair<QString, bool> descarte(double item) const
    {
        db::Cursor c = tmtest::admin().select(QStringLiteral("SELECT usuario_descarte, data_descarte IS NOT NULL FROM "
                                                             "zelta_ven.item_pedido WHERE sequencial_item_pedido = :I"),
                                              {{QStringLiteral("I"), item}});
        c.next();
        return {c.value(0).toString(), c.value(1).toBool()};
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. If the product
    // is missing, the failure is recorded and the field is still read from whatever record is
    // current.
    double consultado(double product, const char *column)
    {
        EXPECT_TRUE(dm->CDS_ConsultaPrecos->locate(QStringLiteral("SEQUENCIAL_PRODUTO"), product));
        return dm->CDS_ConsultaPrecos->fieldByName(QLatin1String(column)).asFloat();
    }

    // The test framework builds a new fixture for each test, so recebidos starts out empty.
    PedidoDeTeste pedido;
    // Product keys first, then the keys of the cut order items. Two cuts share the product caixa,
    // which is why a product key cannot stand for a cut.
    double caixa = 0, quilo = 0, semEstoque = 0, semSaldo = 0, foraDaTabela = 0;
    double corteCaixa = 0, corteQuilo = 0, corteCaixaAntigo = 0, corteSemEstoque = 0, corteForaDaTabela = 0,
           descartado = 0;
};

TEST_F(CutsListTest, ListsThePendingAndTheDiscardedCutsOfTheCustomer)
{
    // With this cut in list 91 the grid shows four rows; the tests that leave the list empty see
    // five.
    P_Insere_Clausula_In(91, QVariant(corteForaDaTabela)); // recovered earlier in this call
    abre([&](TF_TelemarketingListaCortesProdutos &form) {
        EXPECT_EQ(form.windowTitle(), QStringLiteral("Lista de Cortes de Produtos"));
        EXPECT_EQ(form.PageControl1->currentWidget(), form.TabPendentes);
        EXPECT_EQ(form.PageControl1->tabText(0), QStringLiteral("Pendentes"));
        EXPECT_EQ(form.PageControl1->tabText(1), QStringLiteral("Descartados"));
        // Product code as a number, then the cut's date; no redeemed, stockless or recovered cut.
        EXPECT_EQ(dmtest::column(*form.CDS_Pendentes, QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")),
                  (QVariantList{corteCaixaAntigo, corteCaixa, corteQuilo, corteSemEstoque}));
        framework::BandedGridView &grid = *form.cxGridPendentes;
        // Boxes and weight are derived from each other through the average weight of 19.5: 2 boxes
        // give 39 kg and 3 give 58.5, while the 12.5 kg of corteQuilo, about 0.64 of a box, show
        // as 1.
        EXPECT_EQ(coluna(grid, QStringLiteral("QTDE_CORTE")), (QStringList{"2", "3", "1", "4"}));
        EXPECT_EQ(coluna(grid, QStringLiteral("PESO_CORTE")), (QStringList{"39,000", "58,500", "12,500", "78,000"}));
        EXPECT_EQ(coluna(grid, QStringLiteral("CODIGO_UNIDADE_MEDIDO")), (QStringList{"UN", "UN", "KG", "UN"}));
        EXPECT_EQ(coluna(grid, QStringLiteral("VALOR_UNITARIO")).at(2), QStringLiteral("25,5000"));
        EXPECT_EQ(coluna(grid, QStringLiteral("DISPONIVEL_PESO")).at(0), QStringLiteral("2.000,000"));
        EXPECT_EQ(coluna(grid, QStringLiteral("DISPONIVEL_CAIXA")).at(3), QStringLiteral("0"));
        // The footers add up the rows above: 2 + 3 + 1 + 4 = 10 boxes, and 39 + 58.5 + 12.5 + 78 =
        // 188 kg.
        EXPECT_EQ(grid.footerText(QStringLiteral("QTDE_CORTE")), QStringLiteral("10"));
        EXPECT_EQ(grid.footerText(QStringLiteral("PESO_CORTE")), QStringLiteral("188,000"));
        EXPECT_FALSE(grid.isColumnVisible(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")));
        EXPECT_EQ(grid.bandCaption(1), QStringLiteral("Corte"));
        EXPECT_EQ(grid.bandCaption(3), QStringLiteral("Estoque Diponível"));
        EXPECT_EQ(grid.styleSheetName(), QStringLiteral("Default2"));
        // Nothing is ticked yet, so the buttons depend on there being pending rows and not on the
        // selection; an empty selection is dealt with on the click.
        EXPECT_TRUE(form.B_Recuperar->isEnabled());
        EXPECT_TRUE(form.B_Descartar->isEnabled());
        EXPECT_TRUE(form.btnInverterSelecao->isEnabled());
        EXPECT_EQ(form.btnSelecionarTodos->toolTip(), QStringLiteral("Selecionar Todos"));
        EXPECT_EQ(form.B_Recuperar->toolTip(), QStringLiteral("Recuperar Produto"));
        // "&Sair" first on the toolbar, then the two actions.
        EXPECT_LT(form.B_Sair->x(), form.B_Recuperar->x());
        EXPECT_LT(form.B_Recuperar->x(), form.B_Descartar->x());

        EXPECT_EQ(dmtest::column(*form.CDS_Descartados, QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")),
                  QVariantList{descartado});
        EXPECT_EQ(coluna(*form.cxGridDescartados, QStringLiteral("USUARIO_DESCARTE")), QStringList{"BRUNO"});
        EXPECT_EQ(form.cxGridDescartados->footerText(QStringLiteral("PESO_CORTE")), QStringLiteral("7,000"));
        form.B_Sair->click();
    });
}

TEST_F(CutsListTest, ADemoCustomersCutsAsTheAgentSeesThem)
{
    data::openCall().codigo_cliente = 1119;
    abre([&](TF_TelemarketingListaCortesProdutos &form) {
        // Lower bounds only, because these cuts come from the demo data and not from this fixture.
        EXPECT_GE(form.CDS_Pendentes->recordCount(), 5);
        EXPECT_GE(form.CDS_Descartados->recordCount(), 1);
        marca(form, {form.CDS_Pendentes->fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).asFloat()});
        form.CDS_Pendentes->first();
        EXPECT_FALSE(framework::saveScreenshot(&form, QStringLiteral("lista_cortes_pendentes")).isEmpty());
        form.PageControl1->setCurrentWidget(form.TabDescartados);
        EXPECT_FALSE(framework::saveScreenshot(&form, QStringLiteral("lista_cortes_descartados")).isEmpty());
        form.B_Sair->click();
    });
}

TEST_F(CutsListTest, ACustomerWithoutCutsGetsNoActions)
{
    // A customer created just now has no orders and therefore no cuts, while the order opened in
    // SetUp stays as it is.
    data::openCall().codigo_cliente = dmtest::addCustomer(rows);
    abre([&](TF_TelemarketingListaCortesProdutos &form) {
        EXPECT_TRUE(form.CDS_Pendentes->isEmpty());
        EXPECT_FALSE(form.B_Recuperar->isEnabled());
        EXPECT_FALSE(form.B_Descartar->isEnabled());
        EXPECT_FALSE(form.btnSelecionarTodos->isEnabled());
        // Qt ignores click() on a disabled button, so not even the warning about an empty
        // selection may appear; the check on the prompts after the form closes relies on this.
        form.B_Descartar->click(); // nothing happens
        form.B_Sair->click();
    });
    EXPECT_TRUE(prompts.shown.isEmpty());
}

TEST_F(CutsListTest, CodeZeroListsTheCutsOfEveryCustomer)
{
    data::openCall().codigo_cliente = 0;
    abre([&](TF_TelemarketingListaCortesProdutos &form) {
        const QVariantList itens = dmtest::column(*form.CDS_Pendentes, QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"));
        EXPECT_TRUE(itens.contains(corteCaixa));
        EXPECT_GT(itens.size(), 4); // the demo company's cuts too
        EXPECT_TRUE(
            dmtest::column(*form.CDS_Descartados, QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).contains(descartado));
        form.B_Sair->click();
    });
}

TEST_F(CutsListTest, TheSelectionButtonsMarkWhatTheGridShowsAndWriteNothing)
{
    abre([&](TF_TelemarketingListaCortesProdutos &form) {
        marca(form, {corteQuilo});
        // The third row is corteQuilo. Starting from one ticked row lets the inversion be told
        // apart from selecting or clearing everything.
        EXPECT_EQ(flags(form), (QVariantList{0, 0, 1, 0, 0}));
        form.btnInverterSelecao->click();
        EXPECT_EQ(flags(form), (QVariantList{1, 1, 0, 1, 1}));
        form.btnSelecionarTodos->click();
        EXPECT_EQ(flags(form), (QVariantList{1, 1, 1, 1, 1}));
        form.btnDesmarcarTodos->click();
        EXPECT_EQ(flags(form), (QVariantList{0, 0, 0, 0, 0}));
        // Space on the "..." cell ticks it as the mouse does.
        QTableView *table = form.cxGridPendentes->table();
        table->setFocus();
        // Row 1 is corteCaixa, the cut whose stamp is checked in the database at the end.
        table->setCurrentIndex(table->model()->index(1, form.cxGridPendentes->columnIndex(QStringLiteral("FLAG"))));
        QTest::keyClick(table, Qt::Key_Space);
        EXPECT_EQ(flags(form), (QVariantList{0, 1, 0, 0, 0}));
        EXPECT_EQ(form.CDS_Pendentes->state(), dataset::DataSetState::Browse); // posted at once
        form.B_Sair->click();
    });
    // The selection lives in the form's dataset: after all this ticking the stored cut still has
    // neither user nor date.
    EXPECT_EQ(descarte(corteCaixa), qMakePair(QString(), false));
}

TEST_F(CutsListTest, DiscardingAsksAndStampsTheSelectedCuts)
{
    abre([&](TF_TelemarketingListaCortesProdutos &form) {
        form.B_Descartar->click(); // nothing selected
        EXPECT_EQ(lastMessage(), QStringLiteral("Não há itens selecionados para realizar o descarte!"));
        EXPECT_EQ(prompts.shown.last().kind, framework::PromptKind::Warning);

        marca(form, {corteCaixa, corteSemEstoque});
        // Moves the cursor off the ticked rows, so the later check can show that the click puts
        // the agent back on the same record, and that the current row is not discarded merely for
        // being current.
        form.CDS_Pendentes->locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), corteQuilo);
        // Answers only the next prompt; the second click further down is confirmed.
        prompts.answer(framework::PromptAnswer::No);
        form.B_Descartar->click();
        EXPECT_EQ(lastMessage(),
                  QStringLiteral("Os itens selecionados serão descartados e não aparecerão mais como corte a "
                                 "ser resgatado. Confirma Operação?"));
        // The list is filled before the question is asked, so answering No leaves the two cuts in
        // it while their rows stay unstamped.
        EXPECT_EQ(listados(19), (QVariantList{corteCaixa, corteSemEstoque})); // kept for the next screen
        EXPECT_EQ(descarte(corteCaixa).first, QString());
        EXPECT_EQ(form.CDS_Pendentes->fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).asFloat(), corteQuilo);

        form.B_Descartar->click(); // Yes
        // The cuts were not ticked again, so the selection survived the No. Both lists are fresh
        // after the Yes: two rows left the pending ones.
        EXPECT_EQ(dmtest::column(*form.CDS_Pendentes, QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")),
                  (QVariantList{corteCaixaAntigo, corteQuilo, corteForaDaTabela}));
        // The cut discarded in SetUp plus the two from this click.
        EXPECT_EQ(dmtest::column(*form.CDS_Descartados, QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).size(), 3);
        form.B_Sair->click();
    });
    EXPECT_EQ(descarte(corteCaixa), qMakePair(QStringLiteral("ANA"), true));
    EXPECT_EQ(descarte(corteSemEstoque), qMakePair(QStringLiteral("ANA"), true));
    // The cursor stood on this cut during both clicks, yet it keeps no stamp because it was never
    // ticked.
    EXPECT_EQ(descarte(corteQuilo).second, false);
}

TEST_F(CutsListTest, TwoSessionsDiscardingTheSameCutKeepTheFirstStamp)
{
    // Declared outside the form's callback because the connection is used again after the list has
    // closed.
    db::Connection bruno;
    tmtest::openAsModule(bruno, QStringLiteral("bruno"));
    abre([&](TF_TelemarketingListaCortesProdutos &form) {
        // Both agents see the cut; Bruno discards it first from his workstation.
        bruno.execute(QStringLiteral("INSERT INTO zelta.clausula_in (chave, numero) VALUES (19, :I)"),
                      {{QStringLiteral("I"), corteCaixa}});
        // The return value counts the cuts stamped by this call, not those listed, which is why
        // the same call gives 0 at the end.
        EXPECT_EQ(orders::descartaCortesListados(bruno), 1);

        // The form read its rows before Bruno's discard, so corteCaixa can still be ticked here
        // although it is already stamped.
        marca(form, {corteCaixa, corteQuilo});
        form.B_Descartar->click();
        // Both ticked cuts leave the list, also the one this session did not stamp itself, and no
        // error stops the other from being discarded.
        EXPECT_EQ(dmtest::column(*form.CDS_Pendentes, QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")),
                  (QVariantList{corteCaixaAntigo, corteSemEstoque, corteForaDaTabela}));
        // One is the cut discarded in SetUp, the other corteCaixa, which shows under Bruno's name
        // in Ana's form too.
        EXPECT_EQ(coluna(*form.cxGridDescartados, QStringLiteral("USUARIO_DESCARTE")).count(QStringLiteral("BRUNO")),
                  2);
        form.B_Sair->click();
    });
    EXPECT_EQ(descarte(corteCaixa), qMakePair(QStringLiteral("BRUNO"), true));
    EXPECT_EQ(descarte(corteQuilo), qMakePair(QStringLiteral("ANA"), true));
    EXPECT_EQ(orders::descartaCortesListados(bruno), 0); // nothing left to discard for him
}

TEST_F(CutsListTest, RecoveringAddsTheCutsToTheOrderBeingTaken)
{
    // One box at price 10 is in the consultation beforehand. The cut brings 3 more, so the
    // quantity must end at 1 + 3 = 4 and not be overwritten with 3.
    chooseInConsultation(1, 10); // the agent had already chosen one box
    dm->CDS_ConsultaPrecos->post();
    abre([&](TF_TelemarketingListaCortesProdutos &form) {
        marca(form, {corteCaixa, corteQuilo, corteSemEstoque});
        form.B_Recuperar->click();
        EXPECT_FALSE(form.isVisible()); // recovered: the list closes
    });
    // Product keys, not cut keys, and without semEstoque: the form drops cuts lacking stock before
    // it calls the order.
    EXPECT_EQ(pedido.recebidos, (QList<double>{caixa, quilo}));
    // A unit product takes the boxes cut, a weight product the kilograms.
    EXPECT_EQ(consultado(caixa, "QUANTIDADE"), 4);
    EXPECT_EQ(consultado(caixa, "VALOR_UNITARIO"), 10); // the agent's price stays
    EXPECT_EQ(consultado(quilo, "QUANTIDADE"), 12.5);
    EXPECT_EQ(consultado(quilo, "VALOR_UNITARIO"), 25.5); // none chosen: the cut's price
    // 12.5 kg at 25.5 gives 318.75, so the total follows the cut's price and not the product's 25.
    EXPECT_DOUBLE_EQ(consultado(quilo, "VALOR_TOTAL"), 318.75);
    // The recovered boxes join the item the agent had already chosen; a second row for the same
    // product would make this 2.
    EXPECT_EQ(orderItems(caixa), 1);
    EXPECT_EQ(orderItems(quilo), 1);
    EXPECT_EQ(stagedRows(caixa), 1);
    EXPECT_EQ(listados(91), (QVariantList{corteCaixa, corteQuilo})); // stockless cut skipped silently
    EXPECT_TRUE(prompts.shown.isEmpty()) << lastMessage().toStdString();

    // Reopened, the list leaves the recovered cuts out.
    abre([&](TF_TelemarketingListaCortesProdutos &form) {
        EXPECT_EQ(dmtest::column(*form.CDS_Pendentes, QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")),
                  (QVariantList{corteCaixaAntigo, corteSemEstoque, corteForaDaTabela}));
        form.B_Sair->click();
    });
}

TEST_F(CutsListTest, RecoveringOnlyCutsWithoutStockWarnsAndWritesNothing)
{
    abre([&](TF_TelemarketingListaCortesProdutos &form) {
        // Clicked with nothing ticked. The same message covers this case and the one below, where
        // the only ticked cut has no stock.
        form.B_Recuperar->click();
        EXPECT_EQ(lastMessage(), QStringLiteral("Não há itens selecionados ou estoque insuficiente para recuperar!"));
        marca(form, {corteSemEstoque});
        form.B_Recuperar->click();
        EXPECT_EQ(lastMessage(), QStringLiteral("Não há itens selecionados ou estoque insuficiente para recuperar!"));
        // After a refusal the list stays open so the agent can choose again, whereas a successful
        // recovery closes it.
        EXPECT_TRUE(form.isVisible());
        form.B_Sair->click();
    });
    EXPECT_TRUE(listados(91).isEmpty());
    // The order was not called at all, not even with an empty result to stage.
    EXPECT_TRUE(pedido.recebidos.isEmpty());
    EXPECT_EQ(orderItems(semEstoque), 0);
}

TEST_F(CutsListTest, ACutWhoseProductIsNotInTheOrdersTableIsNotRedeemed)
{
    abre([&](TF_TelemarketingListaCortesProdutos &form) {
        // Listed: it has stock, but the order's price table does not sell it.
        ASSERT_TRUE(form.CDS_Pendentes->locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), corteForaDaTabela));
        // A refused cut is ticked together with a good one to show that the recovery is partial:
        // corteCaixa goes through although corteForaDaTabela does not.
        marca(form, {corteForaDaTabela, corteCaixa});
        form.B_Recuperar->click();
    });
    // The message names the product by its code, 90000005, and not by the key the order works
    // with.
    EXPECT_EQ(lastMessage(),
              QStringLiteral("Os produtos 90000005 não estão na tabela de preço do pedido e não foram recuperados."));
    // Only the recovered cut enters list 91. Since the form leaves out whatever is in that list,
    // recording the refused cut too would hide it from the agent for the rest of the call.
    EXPECT_EQ(listados(91), QVariantList{corteCaixa});
    EXPECT_EQ(orderItems(foraDaTabela), 0);
}

} // namespace
