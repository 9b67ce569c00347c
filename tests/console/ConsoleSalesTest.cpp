// The "&Minhas Vendas" page: the agent's orders of a period by situation, the buttons and the
// reopening of an order for a change.
#include "ConsoleFixture.h"
#include "TestData.h"

#include "attendance/U_TelemarketingAtendimento.h"
#include "console/SalesPeriod.h"
#include "customers/U_Solicita_Alteracao_Credito.h"
#include "customers/U_TelemarketingPerfilCliente.h"
#include "data/OpenCall.h"
#include "data/U_DMTelemarketing.h"
#include "dataset/ClientDataSet.h"
#include "dataset/TableModel.h"
#include "framework/BandedGridView.h"
#include "framework/Modal.h"
#include "framework/Prompts.h"
#include "framework/Screenshot.h"
#include "framework/ToolButton.h"
#include "framework/kwDBEdit.h"
#include "host/U_Global_Library.h"
#include "orders/U_TelemarketingConsultaPedido.h"
#include "orders/U_TelemarketingPedidoCancelamento.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace contest;
using framework::PromptKind;

namespace {

// A Wednesday far from the demo's orders, so that the page lists the test's orders only.
const QDate hoje(2031, 4, 9);

// Sets the server clock that the module's session works with. The last argument of set_config,
// false, keeps the value for the whole session and not just the transaction, so it lasts until it
// is set again, and a session opened anew needs another call.
void fixClock(const QDateTime &moment)
{
    Global_Library->DBXConnection.execute(QStringLiteral("SELECT set_config('zelta.relogio_fixo', :M::text, false)"),
                                          {{QStringLiteral("M"),
                                            moment.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))}});
}

// Gives a day and time as the text used for the date columns. The default, 09:30, is half an hour
// before the fixed 10:00, so an order of hoje is already in the past.
QString at(const QDate &day, const QTime &time = QTime(9, 30))
{
    return QDateTime(day, time).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// Runs the sales page on a day of its own, with one customer and orders made by the test. A test
// adds its orders first, then opens the page through openSalesPage, since the list is read when a
// period is chosen. Results are read back in two ways: listed() and numbers() give what the grid
// shows, column() what the database holds. Windows that open on a click are handled by
// ScriptedModals, set up before the click.
class SalesPage : public ConsoleTest {
protected:
    void SetUp() override
    {
        ConsoleTest::SetUp();
        // Set after the base SetUp, so that the clock of this page's day is the one in force when
        // the test begins.
        fixClock(QDateTime(hoje, QTime(10, 0)));
        customer = dmtest::addCustomer(rows_, {{QStringLiteral("razao_social"),
                                                QStringLiteral("MERCEARIA DOIS IRMAOS LTDA")}});
        // The names are written to the entity as well as the customer. The customer's code serves
        // as id_entidade here, as the entity was created with the same number.
        tmtest::admin().execute(
            QStringLiteral(
                "UPDATE zelta_ven.entidade SET fantasia = 'DOIS IRMAOS', nome = 'MERCEARIA DOIS IRMAOS LTDA' "
                "WHERE id_entidade = :C"),
            {{QStringLiteral("C"), customer}});
        // A customer of ANA, so that the call screen opens on its orders.
        rows_.insert(QStringLiteral("zelta_fin.cliente_representante"), QStringLiteral("codigo_cliente"),
                     {{QStringLiteral("codigo_cliente"), customer}, {QStringLiteral("codigo_representante"), 1}});
    }
    void TearDown() override
    {
        ConsoleTest::TearDown();
        // The setting outlives the test on its session, so the clock goes back to the fixture's
        // own day for whatever runs next.
        fixClock(now());
    }

    // An order the agent ANA typed for herself, worth 400 (above her minimum of 300 by bank slip).
    double addOrder(const QString &numero, const QString &situacao, int fechado, const db::Params &extra = {},
                    const db::Params &item = {})
    {
        // Defaults for an order that the page lists: typed by ANA and issued on hoje. Entries of
        // extra are set afterwards and take the place of a default with the same name, such as
        // another data_emissao.
        db::Params values{{QStringLiteral("numero_pedido"), numero},
                          {QStringLiteral("situacao"), situacao},
                          {QStringLiteral("fechado"), fechado},
                          {QStringLiteral("data_emissao"), at(hoje)},
                          {QStringLiteral("usuario_digitacao"), QStringLiteral("ANA")},
                          {QStringLiteral("sequencial_regiao_venda"), 1}};
        for (const auto &[name, value] : extra.items())
            values.set(name, value);
        const double order = dmtest::addOrder(rows_, customer, values);
        // 40 units at 10 make the 400 of the order. A test that passes another quantity in item
        // changes that total.
        db::Params itemValues{{QStringLiteral("quantidade"), 40}, {QStringLiteral("valor_unitario"), 10}};
        for (const auto &[name, value] : item.items())
            itemValues.set(name, value);
        // The item's key is kept under its order for tests that link or read items later.
        items[order] = dmtest::addItem(rows_, order, product(), itemValues);
        return order;
    }
    double product()
    {
        // 0 means not created yet. The product is made on first use and shared by the orders of
        // the test; each test has its own fixture object and so begins at 0 again.
        if (product_ == 0)
            product_ = dmtest::addProduct(rows_);
        return product_;
    }

    TF_Telemarketing &openSalesPage(console::SalesPeriod period = console::SalesPeriod::Hoje)
    {
        TF_Telemarketing &console = openConsole();
        console.PageControl1->setCurrentWidget(console.TabMinhasVendas);
        choosePeriod(period);
        return console;
    }
    void choosePeriod(console::SalesPeriod period)
    {
        // The index comes from the enum, so SalesPeriod must keep the order of the combo's
        // entries.
        console_->cmbPeriodo->setCurrentIndex(int(period));
        // Qt emits activated only when the user picks an entry, not on setCurrentIndex, so the
        // test sends it itself. This also makes the page load when the period was already the
        // current one.
        emit console_->cmbPeriodo->activated(int(period));
    }

    // What the page lists, by order number: situation text and the row's text colour.
    struct Listed {
        QString numero;
        QString situacao;
        QColor colour;
    };
    std::vector<Listed> listed() const
    {
        // Columns are found by name, so moving them in the grid does not break the tests. The
        // colour is read from the order number's cell.
        const framework::BandedGridView &grid = *console_->cxGridMinhasVendas;
        const QAbstractItemModel *model = grid.table()->model();
        const int numero = grid.columnIndex(QStringLiteral("NUMERO_PEDIDO"));
        const int situacao = grid.columnIndex(QStringLiteral("SITUACAO_PED"));
        std::vector<Listed> rows;
        for (int r = 0; r < model->rowCount(); ++r)
            rows.push_back({model->index(r, numero).data().toString(), model->index(r, situacao).data().toString(),
                            model->index(r, numero).data(Qt::ForegroundRole).value<QColor>()});
        return rows;
    }
    QStringList numbers() const
    {
        QStringList shown;
        for (const Listed &row : listed())
            shown << row.numero;
        return shown;
    }
    void focus(double order)
    {
        // A failed ASSERT ends only this helper, not the test that called it; the test would go on
        // with whichever row was in focus.
        ASSERT_TRUE(console_->CDS_MinhasVendas->locate(QStringLiteral("SEQUENCIAL_PEDIDO"), order));
    }
    // Reads one column straight from the table over the admin connection, not from the console's
    // data. The name becomes part of the SQL text and has to be a plain column name. A column that
    // is null gives a null value, while an order that no longer exists gives an invalid one; tests
    // rely on that difference.
    QVariant column(double order, const char *name) const
    {
        return tmtest::admin().scalar(
            QStringLiteral("SELECT %1 FROM zelta_ven.pedido WHERE sequencial_pedido = :P").arg(QLatin1String(name)),
            {{QStringLiteral("P"), order}});
    }
    // Clicks "Alterar o Pedido" on the order; the call screen, when it opens, is handed to `onScreen`
    // and then left. Returns the windows shown.
    QStringList change(double order, const std::function<void(TF_TelemarketingAtendimento &)> &onScreen = {})
    {
        // The button works on the focused row, so the order has to be located before the click.
        focus(order);
        framework::ScriptedModals modals;
        // Runs only if the window opens. When the change is refused, the handler stays unused and
        // the returned list is empty.
        modals.then([&](QDialog *dialog) {
            auto &screen = *static_cast<TF_TelemarketingAtendimento *>(dialog);
            if (onScreen)
                onScreen(screen);
            screen.atendimentoFinalizado = true;
            screen.reject();
        });
        // The click returns after the window has closed, so the references held by the handler are
        // still valid while it runs.
        console_->btnAlterarPedido->click();
        return modals.shown;
    }

    double customer = 0;
    std::map<double, double> items; // order -> its item
    double product_ = 0;
};

TEST_F(SalesPage, ListsTheAgentsOrdersOfThePeriodWithTheirSituationsAndTotals)
{
    addOrder(QStringLiteral("MV-1P"), QStringLiteral("E"), 1);
    // Same situation "E" as the order above, but not closed: fechado 0 is what makes it
    // "Incompleto" and not "Pendente".
    addOrder(QStringLiteral("MV-2I"), QStringLiteral("E"), 0);
    // Two approved orders told apart by their items: one marked as shipped gives "Expedido", one
    // with 12 of its 40 units shipped gives "Em Expedição".
    addOrder(QStringLiteral("MV-3E"), QStringLiteral("A"), 1, {}, {{QStringLiteral("expedido"), 1}});
    addOrder(QStringLiteral("MV-4X"), QStringLiteral("A"), 1, {}, {{QStringLiteral("quantidade_expedido"), 12}});
    // The last second of the day still belongs to the period; MV-9N, at 00:00 of the next day, is
    // the first moment outside it.
    addOrder(QStringLiteral("MV-5A"), QStringLiteral("A"), 1,
             {{QStringLiteral("data_emissao"), at(hoje, QTime(23, 59, 59))}});
    addOrder(QStringLiteral("MV-6C"), QStringLiteral("C"), 1);
    addOrder(QStringLiteral("MV-7F"), QStringLiteral("F"), 1);
    addOrder(QStringLiteral("MV-8R"), QStringLiteral("R"), 1);
    // Not listed: the next day, typed by someone else, and (until asked for) in another agent's name.
    addOrder(QStringLiteral("MV-9N"), QStringLiteral("A"), 1,
             {{QStringLiteral("data_emissao"), at(hoje.addDays(1), QTime(0, 0))}});
    addOrder(QStringLiteral("MV-9B"), QStringLiteral("A"), 1,
             {{QStringLiteral("usuario_digitacao"), QStringLiteral("BRUNO")}});
    // Typed by ANA but in the name of representative 2, so it appears only after
    // ckbVendasOutroAgente is ticked.
    addOrder(QStringLiteral("MV-9O"), QStringLiteral("A"), 1, {{QStringLiteral("codigo_representante"), 2}});

    TF_Telemarketing &console = openSalesPage();
    EXPECT_EQ(console.Data->text(), QStringLiteral("09/04/2031"));
    EXPECT_EQ(console.DataFinal->text(), QStringLiteral("09/04/2031"));
    EXPECT_TRUE(console.Data->isReadOnly());
    console.CDS_MinhasVendas->last(); // the first row is drawn as the focused one
    const std::vector<Listed> shown = listed();
    // In the order of the grid, which is the reverse of the order of insertion: MV-8R comes first
    // and MV-1P last.
    const std::vector<std::pair<QString, QColor>> expected{{QStringLiteral("Reprovado"), QColor(0xFF, 0x6F, 0x28)},
                                                           {QStringLiteral("Faturado"), QColor(0x80, 0x80, 0x80)},
                                                           {QStringLiteral("Cancelado"), QColor(0x8C, 0, 0x8C)},
                                                           {QStringLiteral("Aprovado"), QColor(0, 0, 0xFF)},
                                                           {QStringLiteral("Em Expedição"), QColor(0x3C, 0xB3, 0x71)},
                                                           {QStringLiteral("Expedido"), QColor(0, 0x80, 0)},
                                                           {QStringLiteral("Incompleto"), QColor(0xFF, 0, 0)},
                                                           {QStringLiteral("Pendente"), QColor(0x1E, 0x90, 0xFF)}};
    ASSERT_EQ(shown.size(), expected.size());
    // Stops before the last row, which has the focus and is drawn in white whatever its situation;
    // its colour is checked on its own below.
    for (std::size_t i = 0; i + 1 < expected.size(); ++i) {
        EXPECT_EQ(shown[i].situacao, expected[i].first) << shown[i].numero.toStdString();
        EXPECT_EQ(shown[i].colour, expected[i].second) << shown[i].numero.toStdString();
    }
    EXPECT_EQ(shown.back().colour, QColor(Qt::white)); // the focused row
    // The footer covers the eight listed orders, cancelled and refused ones included: 8 times 400
    // is 3.200,00. The weight comes to 800 an order, or 20 for each of its 40 units.
    EXPECT_EQ(console.cxGridMinhasVendas->footerText(QStringLiteral("NUMERO_PEDIDO")), QStringLiteral("8 Pedidos"));
    EXPECT_EQ(console.cxGridMinhasVendas->footerText(QStringLiteral("VALOR_TOTAL")), QStringLiteral("3.200,00"));
    EXPECT_EQ(console.cxGridMinhasVendas->footerText(QStringLiteral("PESO")), QStringLiteral("6.400,000"));
    for (QToolButton *button : {console.btn_consultapedido, console.btnAlterarPedido, console.btnCancelarPedidos})
        EXPECT_TRUE(button->isEnabled()) << button->objectName().toStdString();
    console.resize(1366, 740);
    EXPECT_FALSE(framework::saveScreenshot(&console, QStringLiteral("minhas_vendas")).isEmpty());

    QTest::mouseClick(console.ckbVendasOutroAgente, Qt::LeftButton, {},
                      QPoint(6, console.ckbVendasOutroAgente->height() / 2));
    EXPECT_TRUE(numbers().contains(QStringLiteral("MV-9O")));
    // Nine, not ten: the box brings in orders ANA typed for another agent, while the one typed by
    // BRUNO stays out.
    EXPECT_EQ(console.cxGridMinhasVendas->footerText(QStringLiteral("NUMERO_PEDIDO")), QStringLiteral("9 Pedidos"));
}

TEST_F(SalesPage, EveryBoxUntickedShowsAnEmptyListWithoutACount)
{
    addOrder(QStringLiteral("MV-1A"), QStringLiteral("A"), 1);
    addOrder(QStringLiteral("MV-2C"), QStringLiteral("C"), 1);
    TF_Telemarketing &console = openSalesPage();
    ASSERT_EQ(numbers().size(), 2);
    // The boxes start ticked, as the two orders listed above show, so one click on each unticks
    // them all.
    for (QCheckBox *box : console.ckbSituacoes)
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
    EXPECT_TRUE(numbers().isEmpty());
    // With nothing listed the footer is blank and does not read "0 Pedidos".
    EXPECT_EQ(console.cxGridMinhasVendas->footerText(QStringLiteral("NUMERO_PEDIDO")), QString());
    for (QToolButton *button : {console.btn_consultapedido, console.btnAlterarPedido, console.btnCancelarPedidos})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();

    QCheckBox *cancelados = console.findChild<QCheckBox *>(QStringLiteral("ckbCancelados"));
    QTest::mouseClick(cancelados, Qt::LeftButton, {}, QPoint(6, cancelados->height() / 2));
    // A single ticked box lists its own situation only, so the approved order stays hidden.
    EXPECT_EQ(numbers(), QStringList{QStringLiteral("MV-2C")});
    EXPECT_EQ(console.cxGridMinhasVendas->footerText(QStringLiteral("NUMERO_PEDIDO")), QStringLiteral("1 Pedidos"));
}

TEST_F(SalesPage, PersonalizadoTakesTheTypedDaysAndRefusesAnEmptyOne)
{
    // Forty days before 9 April is 28 February, the day before the period typed below; ten days
    // before is 30 March, its last day. MV-2 is at 23:00, which checks that the final day counts
    // up to its end.
    addOrder(QStringLiteral("MV-1"), QStringLiteral("A"), 1, {{QStringLiteral("data_emissao"), at(hoje.addDays(-40))}});
    addOrder(QStringLiteral("MV-2"), QStringLiteral("A"), 1,
             {{QStringLiteral("data_emissao"), at(hoje.addDays(-10), QTime(23, 0))}});
    TF_Telemarketing &console = openSalesPage(console::SalesPeriod::Personalizado);
    // The separators of the date remain in an empty field, so they are removed before checking
    // that no digits are there.
    EXPECT_TRUE(console.Data->text().remove(u'/').trimmed().isEmpty());
    EXPECT_FALSE(console.DataFinal->isReadOnly());

    framework::ScriptedPrompts prompts;
    console.DataFinal->setFocus();
    // Return in the final date asks for the list; with both dates empty it must bring the warning
    // instead.
    QTest::keyClick(console.DataFinal, Qt::Key_Return);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].kind, PromptKind::Warning);
    EXPECT_EQ(prompts.shown[0].text,
              QStringLiteral("Informe a data inicial e a data final do período \"Personalizado\"."));

    console.Data->setText(QStringLiteral("01/03/2031"));
    console.DataFinal->setText(QStringLiteral("30/03/2031"));
    console.DataFinal->setFocus();
    QTest::keyClick(console.DataFinal, Qt::Key_Return);
    // shown keeps the earlier warning, so a size that is still 1 means that this time none was
    // added.
    EXPECT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(numbers(), QStringList{QStringLiteral("MV-2")});
}

TEST_F(SalesPage, APresetPeriodFollowsTheServersDateOfEachLoad)
{
    // One order on each side of midnight: the second, at 00:02 on the 10th, is outside the period
    // at first and inside it once the clock reads 00:05.
    addOrder(QStringLiteral("MV-HOJE"), QStringLiteral("A"), 1);
    addOrder(QStringLiteral("MV-AMANHA"), QStringLiteral("A"), 1,
             {{QStringLiteral("data_emissao"), at(hoje.addDays(1), QTime(0, 2))}});
    TF_Telemarketing &console = openSalesPage();
    EXPECT_EQ(numbers(), QStringList{QStringLiteral("MV-HOJE")});

    // Past midnight the same console lists the new day.
    fixClock(QDateTime(hoje.addDays(1), QTime(0, 5)));
    QCheckBox *aprovados = console.findChild<QCheckBox *>(QStringLiteral("ckbAprovados"));
    // Unticking and ticking the same box leaves the filter as it was but loads the list again,
    // which is when the period must be worked out from the new date.
    QTest::mouseClick(aprovados, Qt::LeftButton, {}, QPoint(6, aprovados->height() / 2));
    QTest::mouseClick(aprovados, Qt::LeftButton, {}, QPoint(6, aprovados->height() / 2));
    EXPECT_EQ(console.Data->text(), QStringLiteral("10/04/2031"));
    EXPECT_EQ(numbers(), QStringList{QStringLiteral("MV-AMANHA")});
}

TEST_F(SalesPage, TheButtonsFollowTheFocusedOrder)
{
    const double cancelado = addOrder(QStringLiteral("MV-1"), QStringLiteral("C"), 1);
    const double faturado = addOrder(QStringLiteral("MV-2"), QStringLiteral("F"), 1);
    const double redeCancelado = addOrder(QStringLiteral("MV-3"), QStringLiteral("C"), 1,
                                          {{QStringLiteral("distribuicao_rede"), 1}});
    // Pointing to another order as its origin is what makes this a store order of a chain.
    const double loja = addOrder(QStringLiteral("MV-4"), QStringLiteral("A"), 1,
                                 {{QStringLiteral("sequencial_pedido_origem"), faturado}});
    const double aprovado = addOrder(QStringLiteral("MV-5"), QStringLiteral("A"), 1);
    TF_Telemarketing &console = openSalesPage();
    // Expected buttons by kind of order. A cancelled order allows neither action unless it is a
    // chain order, which may be changed again. An invoiced order and a store order can be sent to
    // cancellation but not changed; an approved one allows both.
    const struct {
        double order;
        bool cancelar;
        bool alterar;
    } cases[] = {{cancelado, false, false},
                 {faturado, true, false},
                 {redeCancelado, false, true},
                 {loja, true, false},
                 {aprovado, true, true}};
    for (const auto &c : cases) {
        focus(c.order);
        EXPECT_EQ(console.btnCancelarPedidos->isEnabled(), c.cancelar) << c.order;
        EXPECT_EQ(console.btnAlterarPedido->isEnabled(), c.alterar) << c.order;
        EXPECT_TRUE(console.btn_consultapedido->isEnabled());
    }
}

TEST_F(SalesPage, ChangingAnOrderReopensItUnlessItMayNotBe)
{
    const double aprovado = addOrder(QStringLiteral("MV-1"), QStringLiteral("A"), 1);
    // A pending order paid by card, with a card situation already set; that alone must block the
    // change.
    const double cartao = addOrder(QStringLiteral("MV-2"), QStringLiteral("E"), 1,
                                   {{QStringLiteral("id_especie_cobranca"), 5},
                                    {QStringLiteral("cartao_situacao"), QStringLiteral("P")}});
    const double transferido = addOrder(QStringLiteral("MV-3"), QStringLiteral("A"), 1);
    // The order is refused because a transfer refers to it; nothing in the order itself differs
    // from the approved one above.
    rows_.insert(QStringLiteral("zelta_pcp.ordem_transferencia"), QStringLiteral("transf_sequencial_pedido"),
                 {{QStringLiteral("codigo_empresa_origem"), 2},
                  {QStringLiteral("codigo_empresa_destino"), 1},
                  {QStringLiteral("data"), at(hoje)},
                  {QStringLiteral("transf_sequencial_pedido"), transferido}});
    TF_Telemarketing &console = openSalesPage();

    framework::ScriptedPrompts prompts;
    EXPECT_EQ(change(aprovado), QStringList{QStringLiteral("F_TelemarketingAtendimento")});
    EXPECT_TRUE(prompts.shown.isEmpty());
    // The reopening is written before the call screen is used: the order is open and marked for
    // validation although the screen was left without any change.
    EXPECT_EQ(column(aprovado, "fechado").toInt(), 0);
    EXPECT_EQ(column(aprovado, "revalidar_pedido").toInt(), 1);
    EXPECT_EQ(data::openCall().codigo_cliente, customer);
    EXPECT_EQ(data::openCall().empresa_selecionada, 1);

    const struct {
        double order;
        QString message;
    } refused[] = {
        {cartao,
         QStringLiteral(
             "Operação não permitida! Não é permitido Reabrir e/ou Alterar um Pedido que possui Pagamento por meio "
             "de Cartão de Crédito, porque já foi enviado Requisição de Pré-Autorização para a Operadora do Cartão!")},
        {transferido,
         QStringLiteral(
             "Operação não permitida! O Pedido selecionado é proveniente de uma transferência e não pode ser "
             "alterado nesta tela.")},
    };
    for (const auto &r : refused) {
        // New prompts for each round, so that each refusal is counted from zero and must show
        // exactly one message.
        framework::ScriptedPrompts told;
        EXPECT_TRUE(change(r.order).isEmpty()); // no call screen
        ASSERT_EQ(told.shown.size(), 1);
        EXPECT_EQ(told.shown[0].kind, PromptKind::Error);
        EXPECT_EQ(told.shown[0].text, r.message);
        // A refused order is left as it was: still closed and not marked for validation.
        EXPECT_EQ(column(r.order, "fechado").toInt(), 1);
        EXPECT_TRUE(column(r.order, "revalidar_pedido").isNull());
    }
    EXPECT_EQ(console.CDS_MinhasVendas->recordCount(), 3); // the list was read again
}

TEST_F(SalesPage, ChangingOpensTheCallScreenInEditModeOnTheOrdersCustomer)
{
    const double pedido = addOrder(QStringLiteral("MV-ALT"), QStringLiteral("E"), 1);
    openSalesPage();
    // The queue's company is remembered because the call screen works with the order's company,
    // and the earlier value has to be back once the screen closes.
    const double empresaDaFila = data::openCall().codigoEmpresa;
    // The open call still holds the last customer served.
    data::openCall().razao_social_cliente = QStringLiteral("OUTRO CLIENTE");
    // Together with the name above, this plants another customer in the open call. The screen must
    // replace both with the order's customer, or the checks on seen.nome and seen.entidade fail.
    data::openCall().idEntidade = 1;

    framework::ScriptedPrompts prompts;
    // Filled while the call screen is open and compared after it has closed, when its controls and
    // data can no longer be read.
    struct Seen {
        QString state, numero, cliente, nome;
        double pedido = 0, empresa = 0, entidade = 0;
    } seen;
    const QStringList shown = change(pedido, [&](TF_TelemarketingAtendimento &screen) {
        seen.state = screen.DM->Query_State;
        seen.pedido = screen.SequencialPedidoEdicao;
        seen.numero = screen.DM->CDS_Pedido->fieldByName(QStringLiteral("NUMERO_PEDIDO")).asString();
        seen.cliente = screen.lblCodigoCliente->text();
        seen.nome = screen.lblNomeCliente->text();
        seen.empresa = data::openCall().codigoEmpresa;
        seen.entidade = data::openCall().idEntidade;
        screen.resize(1366, 740);
        EXPECT_FALSE(framework::saveScreenshot(&screen, QStringLiteral("alterar_pedido")).isEmpty());
    });
    EXPECT_EQ(shown, QStringList{QStringLiteral("F_TelemarketingAtendimento")});
    // Any prompt is a failure here; adding its text tells which message came up, where a count
    // would not.
    for (const framework::PromptRequest &p : prompts.shown)
        ADD_FAILURE() << p.text.toStdString();
    EXPECT_EQ(seen.state, QStringLiteral("Edit"));
    EXPECT_EQ(seen.pedido, pedido);
    EXPECT_EQ(seen.numero, QStringLiteral("MV-ALT"));
    EXPECT_EQ(seen.cliente, QString::number(qint64(customer)));
    EXPECT_EQ(seen.nome, QStringLiteral("MERCEARIA DOIS IRMAOS LTDA"));
    EXPECT_EQ(seen.empresa, 1);
    EXPECT_EQ(seen.entidade, customer); // the test customer's entity has its code
    // Closed, the screen leaves the console's own company in the open call and the list read again.
    EXPECT_EQ(data::openCall().codigoEmpresa, empresaDaFila);
    EXPECT_EQ(numbers(), QStringList{QStringLiteral("MV-ALT")});
    // The order was "E" and closed, so it was pending; reopening set fechado to 0, and the list
    // read after the screen closed shows it as incomplete.
    EXPECT_EQ(listed().front().situacao, QStringLiteral("Incompleto")); // reopened
}

TEST_F(SalesPage, ACancelledChainOrderGoesBackToApprovedWithItsStoreOrdersUndone)
{
    // A chain order cancelled with a reason and a date, both of which have to be cleared. Its item
    // has 6 units left, while the store order below holds 4.
    const double rede = addOrder(QStringLiteral("MV-REDE"), QStringLiteral("C"), 1,
                                 {{QStringLiteral("distribuicao_rede"), 1},
                                  {QStringLiteral("sequencial_motivo_cancelamento"), 3},
                                  {QStringLiteral("data_cancelamento"), at(hoje)}},
                                 {{QStringLiteral("quantidade"), 6}});
    const double loja = addOrder(QStringLiteral("MV-LOJA"), QStringLiteral("C"), 1,
                                 {{QStringLiteral("sequencial_pedido_origem"), rede}},
                                 {{QStringLiteral("quantidade"), 4}});
    // Ties the store's item to the chain order's item, so that its quantity can be given back
    // there. This is done after both inserts because it needs both item keys.
    tmtest::admin().execute(
        QStringLiteral(
            "UPDATE zelta_ven.item_pedido SET sequencial_item_pedido_origem = :O WHERE sequencial_item_pedido = :I"),
        {{QStringLiteral("O"), items[rede]}, {QStringLiteral("I"), items[loja]}});
    openSalesPage();
    framework::ScriptedPrompts prompts;
    change(rede);
    EXPECT_TRUE(prompts.shown.isEmpty());
    EXPECT_EQ(column(rede, "situacao").toString(), QStringLiteral("A"));
    EXPECT_TRUE(column(rede, "data_cancelamento").isNull());
    EXPECT_TRUE(column(rede, "sequencial_motivo_cancelamento").isNull());
    EXPECT_EQ(column(rede, "fechado").toInt(), 0);
    EXPECT_EQ(column(rede, "revalidar_pedido").toInt(), 1);
    // An invalid value means that no row was found, so the store order was deleted and not merely
    // cancelled.
    EXPECT_FALSE(column(loja, "sequencial_pedido").isValid()); // the store order is gone
    // The 4 units of the store order return to the chain order's item: 6 + 4 = 10.
    EXPECT_DOUBLE_EQ(tmtest::admin()
                         .scalar(QStringLiteral(
                                     "SELECT quantidade FROM zelta_ven.item_pedido WHERE sequencial_item_pedido = :I"),
                                 {{QStringLiteral("I"), items[rede]}})
                         .toDouble(),
                     10);
}

TEST_F(SalesPage, AUserWithoutTheReopeningRightReopensOnlyIncompleteOrders)
{
    // Puts ANA's session back when the test ends, also when a failed ASSERT leaves it early;
    // otherwise later tests would run as carla. The clock is set again because the new session
    // does not have the fixed time of the old one.
    struct BackToAna {
        ~BackToAna()
        {
            reopenSession(QStringLiteral("ana"), QStringLiteral("1"));
            fixClock(QDateTime(hoje, QTime(10, 0)));
        }
    } backToAna;
    // The session changes before the page opens, so the console starts with carla's rights and
    // lists her orders.
    reopenSession(QStringLiteral("carla"), QStringLiteral("1"));
    fixClock(QDateTime(hoje, QTime(10, 0)));
    // Replaces ANA and her representative in the defaults of addOrder; without it the orders would
    // not be among those of the logged-in user.
    const db::Params carla{{QStringLiteral("usuario_digitacao"), QStringLiteral("CARLA")},
                           {QStringLiteral("codigo_representante"), 3}};
    const double incompleto = addOrder(QStringLiteral("MV-I"), QStringLiteral("E"), 0, carla);
    const double aprovado = addOrder(QStringLiteral("MV-A"), QStringLiteral("A"), 1, carla);
    openSalesPage();
    ASSERT_EQ(numbers().size(), 2);

    framework::ScriptedPrompts prompts;
    change(incompleto);
    EXPECT_TRUE(prompts.shown.isEmpty());
    // The order was already open, so fechado would show nothing; the validation mark proves that
    // the change went through.
    EXPECT_EQ(column(incompleto, "revalidar_pedido").toInt(), 1);
    change(aprovado);
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].kind, PromptKind::Warning);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Atenção! Usuário sem permissão para Reabrir pedido. Verifique!"));
    // The warning stops the change before anything is written, so the approved order stays closed.
    EXPECT_EQ(column(aprovado, "fechado").toInt(), 1);
    // Closed here, before backToAna replaces the session that this console was opened with.
    closeConsole();
}

TEST_F(SalesPage, ConsultingShowsTheFocusedOrderAndTheCreditRequestAndProfileItsCustomer)
{
    addOrder(QStringLiteral("MV-1"), QStringLiteral("A"), 1);
    const double segundo = addOrder(QStringLiteral("MV-2"), QStringLiteral("A"), 1);
    TF_Telemarketing &console = openSalesPage();
    focus(segundo);

    // Handlers serve the windows in the order they are added: consultation, credit request,
    // profile. The buttons below have to be clicked in the same order, since each handler casts
    // its window to one fixed type.
    framework::ScriptedModals modals;
    QString numero;
    modals.then([&](QDialog *dialog) {
        numero = static_cast<TF_TelemarketingConsultaPedido *>(dialog)->campo(QStringLiteral("NUMERO_PEDIDO"))->text();
    });
    QString cliente;
    modals.then([&](QDialog *dialog) {
        cliente = static_cast<TF_Solicita_Alteracao_Credito *>(dialog)->edtCodigoCliente->text();
    });
    double perfil = 0;
    modals.then([&](QDialog *dialog) {
        perfil = static_cast<TF_TelemarketingPerfilCliente *>(dialog)
                     ->DM->CDS_Cliente->fieldByName(QStringLiteral("CODIGO_CLIENTE"))
                     .asFloat();
    });
    console.btn_consultapedido->click();
    console.B_SolicitaCredito->click();
    console.B_Perfil->click();
    EXPECT_EQ(modals.shown, (QStringList{QStringLiteral("F_TelemarketingConsultaPedido"),
                                         QStringLiteral("F_Solicita_Alteracao_Credito"),
                                         QStringLiteral("F_TelemarketingPerfilCliente")}));
    EXPECT_EQ(numero, QStringLiteral("MV-2"));
    EXPECT_EQ(cliente, QString::number(qint64(customer)));
    EXPECT_EQ(perfil, customer);

    // Cancelling asks first; then the cancellation of the focused order, and the page shows it.
    framework::ScriptedPrompts prompts;
    // The answer No must end the action: the prompt is shown, but no cancellation window follows.
    prompts.answer(framework::PromptAnswer::No);
    console.btnCancelarPedidos->click();
    ASSERT_EQ(prompts.shown.size(), 1);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Deseja cancelar o pedido selecionado ?"));
    // Added before the click, which does not return until the cancellation window is closed.
    modals.then([&](QDialog *dialog) {
        auto &cancelamento = *static_cast<TF_TelemarketingPedidoCancelamento *>(dialog);
        EXPECT_DOUBLE_EQ(cancelamento.pedido, segundo);
        // Moves the list to a reason before confirming, as the agent would with the keyboard.
        QTest::keyClick(cancelamento.cmbMotivo, Qt::Key_Down);
        cancelamento.btnConfirma->click();
    });
    console.btnCancelarPedidos->click();
    EXPECT_EQ(modals.shown.last(), QStringLiteral("F_TelemarketingPedidoCancelamento"));
    // Read from the database, so it proves that the cancellation was stored and not only shown on
    // the page.
    EXPECT_EQ(column(segundo, "situacao").toString(), QStringLiteral("C"));
}

} // namespace
