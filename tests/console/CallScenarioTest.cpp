// A whole call from the agent's queue: the customer's entry, two products taken on the call screen
// through the item dialog, the delivery date, "&Finalizar", the sale's occurrence, and the queue
// again, which lists the customer's sale. Once with the mouse and once with the keyboard alone;
// both leave the same rows: the call ended, its occurrence naming the order, the order closed.
#include "QueueRowFixture.h"

#include "../data/TestData.h"
#include "attendance/U_TelemarketingAtendimento.h"
#include "attendance/U_TelemarketingFinalizar.h"
#include "data/U_DMTelemarketing.h"
#include "dataset/TableModel.h"
#include "framework/BandedGridView.h"
#include "framework/DBLookupComboBox.h"
#include "framework/NumEdit.h"
#include "framework/Screenshot.h"
#include "framework/ToolButton.h"
#include "framework/kwDBEdit.h"
#include "host/U_Global_Library.h"
#include "orders/U_TelemarketingPedidoItem.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace contest;

namespace {

// Quantity and price of each product, by the index that products_ follows as well. The pairs
// differ, so exchanged items would be noticed, and every value is exact in binary, so the checks
// can compare for equality.
constexpr double quantities[] = {2, 3};
constexpr double prices[] = {10, 12.5};

// The key, sent where the focus is, as the keyboard sends it.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Looked up at each call, since a key before this one may have moved the focus. The assertion
    // leaves only this helper: the test is marked as failed, but its caller goes on.
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no focus for key " << key;
    QTest::keyClick(focus, key, modifiers);
}

// Like press(), types into whatever holds the focus, so a wrong focus sends the text elsewhere;
// the tests check the focus before typing where it matters.
void typeText(const QString &text)
{
    QWidget *focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr) << "no focus for " << text.toStdString();
    QTest::keyClicks(focus, text);
}

// For the failure messages: names the box that took the focus instead of the expected one.
QString focusName()
{
    const QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QStringLiteral("(none)");
}

} // namespace

// Prepares a customer for the agent's queue, lets each test make the call in its own way, and
// checks both by the same rows. A test takes the console from queueWithCustomer(), scripts the
// four windows of the call in the order they open, starts the call and ends with
// expectSaleWritten(). That last check relies on the sales count and the products noted earlier.
class CallScenario : public QueueRowTest {
protected:
    // A customer of the agent alone, with credit, whose last invoiced order held both products, so
    // that the call screen lists them at once; the products priced in the customer's table, stocked.
    void SetUp() override
    {
        QueueRowTest::SetUp();
        customer_ = dmtest::addCustomer(rows_,
                                        {{QStringLiteral("limite_credito"), 1000000},
                                         {QStringLiteral("razao_social"), QStringLiteral("MERCADO BOA VISTA LTDA")},
                                         {QStringLiteral("nome_fantazia"), QStringLiteral("MERCADO BOA VISTA")}});
        rows_.insert(QStringLiteral("zelta_fin.cliente_representante"), QStringLiteral("codigo_cliente"),
                     {{QStringLiteral("codigo_cliente"), customer_}, {QStringLiteral("codigo_representante"), 1}});
        rows_.insert(QStringLiteral("zelta_fin.cliente_tabela_preco"), QStringLiteral("codigo_cliente"),
                     {{QStringLiteral("codigo_cliente"), customer_}, {QStringLiteral("sequencial_tabela_preco"), 1}});
        // Invoiced 20 days ago, so it is the customer's last order and no sale of today.
        const double earlier = dmtest::addOrder(rows_, customer_,
                                                {{QStringLiteral("situacao"), QStringLiteral("F")},
                                                 {QStringLiteral("data_emissao"), dmtest::serverDay(-20)}});
        // Products are added in the order of prices, which keeps products_[i], prices[i] and
        // quantities[i] together. The earlier order holds 4 of each, a quantity the call never
        // takes, so an old item cannot pass for a new one.
        for (double price : prices) {
            const double product = dmtest::addProduct(rows_);
            dmtest::addStock(rows_, product, 100, 2000);
            dmtest::addTablePrice(rows_, 1, product, price);
            dmtest::addItem(rows_, earlier, product, {{QStringLiteral("quantidade"), 4}});
            products_ << product;
        }
        // What the call writes goes after the test: the call (its occurrence with it), the next
        // contact, the order and its items.
        const db::Params keys{{QStringLiteral("C"), customer_}, {QStringLiteral("E"), earlier}};
        // The SELECT 1 changes nothing now; the second statement is kept for the end. Items and
        // orders go in one statement, as the items find their orders through the customer and
        // could not once those were gone. The earlier order is left out because rows_ removes it
        // with the rows it added.
        rows_.change(QStringLiteral("SELECT 1"),
                     QStringLiteral(
                         "WITH itens AS (DELETE FROM zelta_ven.item_pedido i USING zelta_ven.pedido p"
                         "                WHERE i.sequencial_pedido = p.sequencial_pedido"
                         "                  AND p.codigo_cliente = :C AND p.sequencial_pedido <> :E)"
                         " DELETE FROM zelta_ven.pedido WHERE codigo_cliente = :C AND sequencial_pedido <> :E"),
                     keys);
        rows_.change(QStringLiteral("SELECT 1"),
                     QStringLiteral("DELETE FROM zelta_crm.agenda_callcenter WHERE codigo_cliente = :C"), keys);
        // Registered last because the removals run in reverse: the call goes first, and with it
        // the occurrence that names the order, before the order itself is deleted.
        rows_.change(QStringLiteral("SELECT 1"),
                     QStringLiteral("DELETE FROM zelta_crm.atendimento_callcenter WHERE codigo_cliente = :C"), keys);
    }

    // The console with the customer's entry focused, and the sales counted today before the call.
    TF_Telemarketing &queueWithCustomer()
    {
        // The customer's row has to be the current one, since starting the call takes the row in
        // focus. Its TIPO is N here and M once the sale is made.
        TF_Telemarketing &console = openConsole();
        EXPECT_TRUE(console.CDS_Telemarketing->locate(QStringLiteral("CODIGO_CLIENTE"), customer_));
        EXPECT_EQ(console.CDS_Telemarketing->fieldByName(QStringLiteral("TIPO")).asString(), QStringLiteral("N"));
        // Kept for a comparison by difference: sales already counted today do not disturb the
        // check.
        salesBefore_ = console.lblVendas->text().toInt();
        return console;
    }

    // Turns the window a step receives into the call screen and waits until its customer data is
    // open. qWaitFor() keeps events running meanwhile, so loading can finish; a step that typed at
    // once could act on a screen still empty.
    static TF_TelemarketingAtendimento &callScreen(QDialog *window)
    {
        auto *screen = qobject_cast<TF_TelemarketingAtendimento *>(window);
        EXPECT_NE(screen, nullptr);
        EXPECT_TRUE(QTest::qWaitFor([screen] { return screen->DM->CDS_Cliente->active(); }));
        return *screen;
    }
    static TF_TelemarketingPedidoItem &itemDialog(QDialog *window)
    {
        auto *dialog = qobject_cast<TF_TelemarketingPedidoItem *>(window);
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    // The occurrence window is a single global object, so the step checks that it was given that
    // very one.
    static TF_TelemarketingFinalizar &occurrenceDialog(QDialog *window)
    {
        EXPECT_EQ(window, F_TelemarketingFinalizar);
        return *F_TelemarketingFinalizar;
    }
    // Converted to an integer first: QString::number() of a double keeps six digits, and a key
    // such as 1234567 would be typed as 1.23457e+06.
    QString code(int product) const { return QString::number(qint64(products_[product])); }
    // Used both for typing and for the check, in the same layout as the query's to_char.
    static QString deliveryDate() { return today().addDays(2).toString(QStringLiteral("dd/MM/yyyy")); }

    // What the call left: the call ended, its sale's occurrence naming the order, the order closed
    // with the two items; and the queue read again lists the customer's sale, in blue, counted.
    void expectSaleWritten(TF_Telemarketing &console)
    {
        EXPECT_TRUE(prompts.shown.isEmpty()) << prompts.shown.value(0).text.toStdString();
        // The exact list also proves the order: the item dialogs open within the call screen, the
        // occurrence after both, and no other window appears.
        EXPECT_EQ(modals.shown,
                  (QStringList{QStringLiteral("F_TelemarketingAtendimento"),
                               QStringLiteral("F_TelemarketingPedidoItem"), QStringLiteral("F_TelemarketingPedidoItem"),
                               QStringLiteral("F_TelemarketingFinalizar")}));
        // The join drops a call without an occurrence, so a first row proves both, and it carries
        // the order's key for the queries below.
        db::Cursor call = tmtest::admin().select(
            QStringLiteral("SELECT a.final_atendimento, a.tipo_atendimento, h.id_tipo_ocorrencia, h.sequencial_pedido"
                           "  FROM zelta_crm.atendimento_callcenter a"
                           "  JOIN zelta_crm.historico_ocorrencia h USING (id_atendimento_callcenter)"
                           " WHERE a.codigo_cliente = :C"),
            {{QStringLiteral("C"), customer_}});
        ASSERT_TRUE(call.next()) << "no call with an occurrence";
        EXPECT_EQ(call.value(0).toDateTime(), now());
        EXPECT_EQ(call.value(1).toString(), QStringLiteral("P"));
        EXPECT_EQ(call.value(2).toInt(), 9); // VENDA PROGRAMADA, the first sale type
        const double order = call.value(3).toDouble();
        // A second row would be another call of the customer or another occurrence of the same
        // one.
        EXPECT_FALSE(call.next());

        // Asked by order and customer together, so an occurrence naming someone else's order finds
        // nothing.
        db::Cursor header = tmtest::admin().select(
            QStringLiteral("SELECT fechado, situacao, to_char(data_entrega, 'DD/MM/YYYY'), usuario_digitacao"
                           "  FROM zelta_ven.pedido WHERE sequencial_pedido = :P AND codigo_cliente = :C"),
            {{QStringLiteral("P"), order}, {QStringLiteral("C"), customer_}});
        ASSERT_TRUE(header.next()) << "the occurrence names no order of the customer";
        EXPECT_EQ(header.value(0).toInt(), 1);
        EXPECT_EQ(header.value(1).toString(), QStringLiteral("A"));
        EXPECT_EQ(header.value(2).toString(), deliveryDate());
        EXPECT_EQ(header.value(3).toString(), QStringLiteral("ANA"));
        for (int i = 0; i < 2; ++i) {
            db::Cursor item =
                tmtest::admin().select(QStringLiteral("SELECT quantidade, valor_unitario FROM zelta_ven.item_pedido"
                                                      " WHERE sequencial_pedido = :P AND sequencial_produto = :R"),
                                       {{QStringLiteral("P"), order}, {QStringLiteral("R"), products_[i]}});
            ASSERT_TRUE(item.next()) << "no item of product " << i;
            EXPECT_EQ(item.value(0).toDouble(), quantities[i]);
            EXPECT_EQ(item.value(1).toDouble(), prices[i]);
        }
        // Closing has to leave no staged items behind, of whatever product, in the application's
        // session.
        EXPECT_EQ(Global_Library->DBXConnection
                      .scalar(QStringLiteral("SELECT count(*) FROM zelta_crm.temp_item_pedido"))
                      .toInt(),
                  0);

        // The customer's row, in focus again, is a sale: "Venda Realizada" in the legend column.
        const dataset::DataSet &queue = *console.CDS_Telemarketing;
        // Read without a locate, because the queue itself has to come back to the customer's row
        // after it is read again.
        EXPECT_EQ(queue.fieldByName(QStringLiteral("CODIGO_CLIENTE")).asFloat(), customer_);
        EXPECT_EQ(queue.fieldByName(QStringLiteral("TIPO")).asString(), QStringLiteral("M"));
        EXPECT_EQ(queue.fieldByName(QStringLiteral("LEGENDA")).asString(), QStringLiteral("VR"));
        // A row can be in the dataset and yet be filtered out of the grid; a negative row means
        // just that.
        EXPECT_GE(console.cxGrid2DBBandedTableView1->model()->modelRow(queue.currentRow()), 0) << "not listed";
        EXPECT_EQ(console.lblVendas->text().toInt(), salesBefore_ + 1);
    }

    double customer_ = 0;
    QList<double> products_;
    int salesBefore_ = 0;
};

TEST_F(CallScenario, WithTheMouse)
{
    TF_Telemarketing &console = queueWithCustomer();
    console.resize(1366, 740);
    // Steps are taken in the order the windows open, not in the order they end. This one stays
    // running while the item and occurrence steps queued below run inside its clicks, so all of
    // them must be queued before the call starts.
    modals.then([this](QDialog *window) {
        TF_TelemarketingAtendimento &s = callScreen(window);
        QTableView *produtos = s.cxGridConsultaPrecos->table();
        for (int i = 0; i < 2; ++i) {
            QTest::mouseClick(s.EdtPesquisa, Qt::LeftButton);
            // On the second round the box still holds the first code, which has to be replaced and
            // not added to.
            s.EdtPesquisa->selectAll();
            QTest::keyClicks(s.EdtPesquisa, code(i));
            // The code must leave one row only, as the clicks below go to row 0 without looking at
            // its product.
            ASSERT_EQ(s.cxGridConsultaPrecos->model()->rowCount(), 1) << code(i).toStdString();
            const QRect row = produtos->visualRect(s.cxGridConsultaPrecos->model()->index(0, 1));
            QTest::mouseClick(produtos->viewport(), Qt::LeftButton, {}, row.center());
            // The double click opens the item dialog and returns only after its step has saved, so
            // the next round starts with the item taken.
            QTest::mouseDClick(produtos->viewport(), Qt::LeftButton, {}, row.center());
        }
        QTabBar *pages = s.PageControl1->tabBar();
        // The tab is found through its page, so the click does not depend on the order of the
        // tabs.
        QTest::mouseClick(pages, Qt::LeftButton, {}, pages->tabRect(s.PageControl1->indexOf(s.TabResumo)).center());
        QTest::mouseClick(s.edtDataEntrega, Qt::LeftButton);
        QTest::keyClicks(s.edtDataEntrega, deliveryDate());
        // Back to a normal window at a fixed size, so that the picture comes out alike on every
        // display.
        s.setWindowState(Qt::WindowNoState);
        s.resize(1366, 740);
        QTest::qWait(20);
        EXPECT_FALSE(framework::saveScreenshot(&s, QStringLiteral("finalizar_resumo")).isEmpty());
        // The occurrence window opens inside this click and is answered by the last step, so on
        // return the call screen must already be hidden.
        QTest::mouseClick(s.B_Finalizar, Qt::LeftButton);
        EXPECT_FALSE(s.isVisible());
    });
    // i is captured by value: the steps run long after this loop has ended, and each needs its own
    // index.
    for (int i = 0; i < 2; ++i)
        modals.then([i](QDialog *window) {
            TF_TelemarketingPedidoItem &dialog = itemDialog(window);
            QTest::mouseClick(dialog.edtQuantidade, Qt::LeftButton);
            dialog.edtQuantidade->selectAll();
            QTest::keyClicks(dialog.edtQuantidade, QString::number(quantities[i]));
            QTest::mouseClick(dialog.B_Grava, Qt::LeftButton);
        });
    modals.then([](QDialog *window) {
        TF_TelemarketingFinalizar &d = occurrenceDialog(window);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Finalizar"));
        QTest::mouseClick(d.B_OK, Qt::LeftButton);
    });

    // Blocks until the four steps have run and the call screen has closed; the rows can be read
    // right after it.
    QTest::mouseClick(console.B_Iniciar, Qt::LeftButton);

    expectSaleWritten(console);
    // Gives the console time to paint the queue it has just read before the picture is taken.
    QTest::qWait(20);
    EXPECT_FALSE(framework::saveScreenshot(&console, QStringLiteral("fila_venda")).isEmpty());
}

TEST_F(CallScenario, WithTheKeyboardAlone)
{
    TF_Telemarketing &console = queueWithCustomer();
    // The same four steps as with the mouse, but keys go to the focused widget, so each stage
    // first makes sure where the focus is.
    modals.then([this](QDialog *window) {
        TF_TelemarketingAtendimento &s = callScreen(window);
        // From the product grid, Escape goes to the search box; a code found alone is added with
        // Enter, through the item dialog.
        press(Qt::Key_Escape);
        ASSERT_EQ(QApplication::focusWidget(), s.EdtPesquisa) << focusName().toStdString();
        for (int i = 0; i < 2; ++i) {
            // Selects the code of the round before, so that typing replaces it.
            press(Qt::Key_A, Qt::ControlModifier);
            typeText(code(i));
            // The item dialog opens and closes within this key press. The focus has to be back in
            // the search box afterwards, or the next code would be typed somewhere else.
            press(Qt::Key_Return);
            ASSERT_EQ(QApplication::focusWidget(), s.EdtPesquisa) << focusName().toStdString();
        }
        // The order's summary opens on its first box, the billing species; two Tabs on, the
        // delivery date.
        press(Qt::Key_Tab, Qt::ControlModifier);
        EXPECT_EQ(s.PageControl1->currentWidget(), s.TabResumo);
        EXPECT_EQ(QApplication::focusWidget(), s.DBLookupComboBox5) << focusName().toStdString();
        press(Qt::Key_Tab);
        press(Qt::Key_Tab);
        // Checked with ASSERT because the date is typed blindly: in another box it would go
        // unnoticed until the order is read.
        ASSERT_EQ(QApplication::focusWidget(), s.edtDataEntrega) << focusName().toStdString();
        typeText(deliveryDate());
        // The shortcut of "&Finalizar", pressed while the date box still has the focus. The date
        // must be taken over without a Tab, which the check of data_entrega confirms.
        press(Qt::Key_F, Qt::AltModifier);
        // Waits for the window to hide, up to five seconds, rather than expecting it at once as
        // after the mouse click.
        EXPECT_TRUE(QTest::qWaitFor([&s] { return !s.isVisible(); }, 5000));
    });
    for (int i = 0; i < 2; ++i)
        modals.then([i](QDialog *window) {
            // Called for its check of the window only. Nothing is clicked here: the dialog has to
            // open with the focus in the quantity box and let typing replace what it holds, or the
            // quantities read at the end would differ.
            itemDialog(window);
            typeText(QString::number(quantities[i]));
            press(Qt::Key_S, Qt::ControlModifier);
        });
    modals.then([](QDialog *window) {
        TF_TelemarketingFinalizar &d = occurrenceDialog(window);
        EXPECT_EQ(QApplication::focusWidget(), d.DBLookupComboBox1) << focusName().toStdString();
        // Accepts the occurrence as the window proposes it, in place of the click on B_OK.
        press(Qt::Key_O, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([&d] { return !d.isVisible(); }, 5000));
    });

    // The only focus set by code: it puts the keyboard on the queue's grid, where Return starts
    // the call of the current row as B_Iniciar does.
    console.cxGrid2DBBandedTableView1->table()->setFocus();
    press(Qt::Key_Return);

    expectSaleWritten(console);
}
