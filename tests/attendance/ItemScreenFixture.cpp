/*
 * Prepares products, prices and a customer for the tests of order items, drives the call screen
 * and its item dialog as an agent would, and reads back the results. Data is created through rows
 * with its undo, then openCall opens the screen that focusProduct and the order queries depend on.
 * Results are checked at three levels: the screen's price list, the staging table through the
 * application's connection, and the stored order through the admin connection.
 */
#include "ItemScreenFixture.h"

#include "../data/TestData.h"
#include "data/U_DMTelemarketing.h"
#include "dataset/ClientDataSet.h"
#include "framework/BandedGridView.h"
#include "framework/NumEdit.h"
#include "framework/ToolButton.h"
#include "host/U_Global_Library.h"
#include "orders/U_TelemarketingPedidoItem.h"
#include "support/TestDatabase.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QTableView>
#include <QTest>

namespace attest {

// staged counts by product alone, without the order, so the staging is emptied for the next test.
// This needs DBXConnection to be usable even after a test that closed it.
void ItemScreenTest::TearDown()
{
    AttendanceTest::TearDown();
    Global_Library->DBXConnection.execute(QStringLiteral("DELETE FROM zelta_crm.temp_item_pedido"));
}

double ItemScreenTest::addProduct(double price, const db::Params &extra, double table, const db::Params &priceExtra)
{
    // Stock and price refer to the product's number, so the product is created first.
    const double product = dmtest::addProduct(rows, extra);
    dmtest::addStock(rows, product, 100, 2000);
    dmtest::addTablePrice(rows, table, product, price, priceExtra);
    return product;
}

double ItemScreenTest::addMixProduct()
{
    return addProduct(10, {}, mixTable,
                      {{QStringLiteral("faixa1"), 20},
                       {QStringLiteral("faixa2"), 50},
                       {QStringLiteral("faixa3"), 100},
                       {QStringLiteral("vlr_desconto_faixa"), 0},
                       {QStringLiteral("vlr_desconto_faixa2"), -0.10},
                       {QStringLiteral("vlr_desconto_faixa3"), -0.25}});
}

TF_TelemarketingAtendimento &ItemScreenTest::openCall(double table)
{
    const double customer = addCustomerOfAna({{QStringLiteral("limite_credito"), 1000000}});
    linkTable(customer, table);
    TF_TelemarketingAtendimento &s = openInsert(customer);
    // The order number exists only once the screen is open, so its cleanup is registered here.
    // "SELECT 1" changes nothing; the undo is what counts. order() is evaluated now, so the undo
    // no longer needs the screen, and one statement removes both items and header.
    rows.change(QStringLiteral("SELECT 1"),
                QStringLiteral("WITH itens AS (DELETE FROM zelta_ven.item_pedido WHERE sequencial_pedido = :P)"
                               " DELETE FROM zelta_ven.pedido WHERE sequencial_pedido = :P"),
                {{QStringLiteral("P"), order()}});
    return s;
}

double ItemScreenTest::order() const
{
    return screen->DM->CDS_Pedido->fieldByName(QStringLiteral("SEQUENCIAL_PEDIDO")).asFloat();
}

void ItemScreenTest::focusProduct(double product)
{
    screen->EdtPesquisa->clear();
    // click toggles the box, so it is pressed only when unticked; a second click would take the
    // products away again.
    if (!screen->ckbTodosProdutos->isChecked())
        screen->ckbTodosProdutos->click();
    // On failure the ASSERT leaves just this function, and the calling test goes on.
    ASSERT_TRUE(screen->DM->CDS_ConsultaPrecos->locate(QStringLiteral("SEQUENCIAL_PRODUTO"), product));
    screen->cxGridConsultaPrecos->table()->setFocus();
}

QVariant ItemScreenTest::consulted(double product, const char *column) const
{
    // The filter is lifted so that a product hidden from the agent can still be read, then put
    // back as it was. The cursor is not restored.
    dataset::ClientDataSet &consulta = *screen->DM->CDS_ConsultaPrecos;
    const bool filtered = consulta.filtered();
    consulta.setFiltered(false);
    QVariant value(QStringLiteral("(no row)"));
    if (consulta.locate(QStringLiteral("SEQUENCIAL_PRODUTO"), product))
        value = consulta.fieldByName(QLatin1String(column)).value();
    consulta.setFiltered(filtered);
    return value;
}

framework::ScriptedModals::Step ItemScreenTest::save(const QString &quantity, const QString &unitValue)
{
    // The texts are captured by value because the step runs later, when the dialog opens. An empty
    // unitValue leaves the price that the dialog proposes.
    return [quantity, unitValue](QDialog *window) {
        auto *dialog = qobject_cast<TF_TelemarketingPedidoItem *>(window);
        ASSERT_TRUE(dialog);
        type(dialog->edtQuantidade, quantity);
        if (!unitValue.isEmpty())
            type(dialog->edtValorUnitario, unitValue);
        dialog->B_Grava->click();
    };
}

void ItemScreenTest::type(QLineEdit *box, const QString &text)
{
    box->setFocus();
    // Selecting the old text makes the typed one replace it, and the Tab makes the box lose the
    // focus, as it would for an agent.
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
}

int ItemScreenTest::staged(double product) const
{
    return Global_Library->DBXConnection
        .scalar(QStringLiteral("SELECT count(*) FROM zelta_crm.temp_item_pedido WHERE sequencial_produto = :P"),
                {{QStringLiteral("P"), product}})
        .toInt();
}

QVariantList ItemScreenTest::orderItem(double product) const
{
    // A separate connection sees only committed rows, so a result here proves the item was really
    // written.
    db::Cursor c = tmtest::admin().select(
        QStringLiteral("SELECT quantidade, valor_unitario FROM zelta_ven.item_pedido WHERE sequencial_pedido = :O"
                       " AND sequencial_produto = :P"),
        {{QStringLiteral("O"), order()}, {QStringLiteral("P"), product}});
    return c.next() ? QVariantList{c.value(0).toDouble(), c.value(1).toDouble()} : QVariantList{};
}

int ItemScreenTest::orderItems() const
{
    return tmtest::admin()
        .scalar(QStringLiteral("SELECT count(*) FROM zelta_ven.item_pedido WHERE sequencial_pedido = :O"),
                {{QStringLiteral("O"), order()}})
        .toInt();
}

bool ItemScreenTest::headerStored() const
{
    return tmtest::admin()
               .scalar(QStringLiteral("SELECT count(*) FROM zelta_ven.pedido WHERE sequencial_pedido = :O"),
                       {{QStringLiteral("O"), order()}})
               .toInt() == 1;
}

std::string ItemScreenTest::texts() const
{
    QStringList all;
    for (const framework::PromptRequest &request : prompts.shown)
        all << request.text;
    // Returned as std::string so that it can be streamed into a failure message.
    return all.join(u'\n').toStdString();
}

} // namespace attest
