/*
 * Checks the datasets behind order entry: the items of a stored order and the scratch items of an
 * order being typed. Rows are put in the database first, through the fixture's helpers or plain
 * SQL, and the dataset is opened afterwards. The tests then cover totals, defaults of a new
 * record, the immediate write on post and the dialog shown when the server refuses a change.
 */
#include "ModuleFixture.h"
#include "TestData.h"

#include "framework/Modal.h"
#include "host/U_Global_Library.h"

#include <QDialog>

using namespace dmtest;

namespace {

class ItemsTest : public DataModuleTest {
protected:
    // Writes a scratch item straight to the table, bypassing the dataset, so it has to run before
    // openScratchItems(). The server computes the total, and the casts give both parameters a
    // numeric type for that multiplication.
    void stage(double product, double quantity, double unitValue)
    {
        Global_Library->DBXConnection.execute(
            QStringLiteral("INSERT INTO zelta_crm.temp_item_pedido (sequencial_produto, quantidade, valor_unitario, valor_total,"
                           " tipo_unidade_medida) VALUES (:P, :Q::numeric, :V::numeric, :Q::numeric * :V::numeric, 'U')"),
            {{QStringLiteral("P"), product}, {QStringLiteral("Q"), quantity}, {QStringLiteral("V"), unitValue}});
    }
    void openScratchItems() { reopen(*dm->CDS_TempItemPedido, *dm->Q_TempItemPedido, {{"SEQUENCIAL_TABELA_PRECO", 1.0}}); }
    // Each call makes a new product, so items built from separate calls never share one.
    double stockedProduct()
    {
        const double p = addProduct(rows);
        addStock(rows, p, 100, 2000);
        return p;
    }
};

TEST_F(ItemsTest, ACancelledItemCountsInEveryTotalButTheItemCount)
{
    const double order = addOrder(rows, addCustomer(rows));
    addItem(rows, order, stockedProduct(), {{QStringLiteral("quantidade"), 2}});
    addItem(rows, order, stockedProduct(), {{QStringLiteral("quantidade"), 3}});
    // The label marks the item as cancelled; the row itself stays in the order and is still
    // listed.
    addItem(rows, order, stockedProduct(), {{QStringLiteral("quantidade"), 5}, {QStringLiteral("rotulo"), QStringLiteral("CANCELADO")}});
    reopen(*dm->CDS_ItemPedidoEdicao, *dm->Q_ItemPedidoEdicao, {{"SEQUENCIAL_PEDIDO", order}});
    dataset::ClientDataSet &items = *dm->CDS_ItemPedidoEdicao;
    ASSERT_EQ(items.recordCount(), 3);
    // Only this total leaves the cancelled item out: 2 + 3 = 5. The others include it: 2 + 3 + 5 =
    // 10 units, worth 10 x 10 = 100 and weighing 10 x 20 = 200 kg.
    EXPECT_EQ(items.fieldByName(QStringLiteral("TOTAL_QUANTIDADE_ITEM")).asFloat(), 5);
    EXPECT_EQ(items.fieldByName(QStringLiteral("QTDE_UN_TOTAL")).asFloat(), 10);
    EXPECT_EQ(items.fieldByName(QStringLiteral("VALOR_TOTAL_PEDIDO")).asFloat(), 100);
    EXPECT_EQ(items.fieldByName(QStringLiteral("PESO_TOTAL")).asFloat(), 200); // 20 kg per box
}

TEST_F(ItemsTest, AScratchItemWithoutStockInTheCompanyIsListedWithNone)
{
    const double stocked = stockedProduct();
    const double unstocked = addProduct(rows);
    stage(stocked, 2, 10);
    stage(unstocked, 1, 10);
    openScratchItems();
    // Both items must be listed, so missing stock may not drop a row. The count also relies on the
    // query finding no scratch items other than these two.
    ASSERT_EQ(dm->CDS_TempItemPedido->recordCount(), 2);
    // Fields are read from the current record, so the dataset has to stand on the unstocked
    // product first.
    ASSERT_TRUE(dm->CDS_TempItemPedido->locate(QStringLiteral("SEQUENCIAL_PRODUTO"), unstocked));
    EXPECT_EQ(dm->CDS_TempItemPedido->fieldByName(QStringLiteral("QTDE_DISPONIVEL_PRODUCAO")).asFloat(), 0);
    // The order total covers both rows, 2 x 10 + 1 x 10 = 30, even though it is read on a row
    // worth 10.
    EXPECT_EQ(dm->CDS_TempItemPedido->fieldByName(QStringLiteral("VALOR_TOTAL_PEDIDO")).asFloat(), 30);
}

TEST_F(ItemsTest, NewItemsAreUnitItemsWithADiscountInValueOfNothing)
{
    openScratchItems();
    // The defaults need only an open dataset, so no real order is named.
    reopen(*dm->CDS_ItemPedidoEdicao, *dm->Q_ItemPedidoEdicao, {{"SEQUENCIAL_PEDIDO", -1.0}});
    for (dataset::ClientDataSet *items : {dm->CDS_TempItemPedido, dm->CDS_ItemPedidoEdicao}) {
        items->append();
        EXPECT_EQ(items->fieldByName(QStringLiteral("DESC_TIPO_UNIDADE_MEDIDA")).asString(), QStringLiteral("Unidade"));
        EXPECT_EQ(items->fieldByName(QStringLiteral("TIPO_UNIDADE_MEDIDA")).asString(), QStringLiteral("U"));
        EXPECT_EQ(items->fieldByName(QStringLiteral("DESC_TIPO_ACRESCIMO_DESCONTO")).asString(), QStringLiteral("-$"));
        EXPECT_EQ(items->fieldByName(QStringLiteral("TIPO_ACRESCIMO_DESCONTO")).asString(), QStringLiteral("DV"));
        EXPECT_EQ(items->fieldByName(QStringLiteral("ACRESCIMO_DESCONTO")).asFloat(), 0);
        // The default has to be an actual 0, not an empty field.
        EXPECT_FALSE(items->fieldByName(QStringLiteral("ACRESCIMO_DESCONTO")).isNull());
        // Discards the new record, so nothing is posted to the database.
        items->cancel();
    }
    dm->CDS_ItemPedidoEdicao->append();
    EXPECT_GT(dm->CDS_ItemPedidoEdicao->fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).asFloat(), 0); // from the sequence
    dm->CDS_ItemPedidoEdicao->cancel();
}

// The quantity is read back from the table rather than from the dataset, which would show 4 even
// if the change were still pending.
TEST_F(ItemsTest, APostedItemIsWrittenAtOnce)
{
    const double product = stockedProduct();
    stage(product, 2, 10);
    openScratchItems();
    dm->CDS_TempItemPedido->edit();
    dm->CDS_TempItemPedido->fieldByName(QStringLiteral("QUANTIDADE")).setValue(4);
    dm->CDS_TempItemPedido->fieldByName(QStringLiteral("CODIGO_PRODUTO")).setValue(QStringLiteral("X")); // shown only
    dm->CDS_TempItemPedido->post();
    EXPECT_EQ(dm->CDS_TempItemPedido->changeCount(), 0);
    EXPECT_EQ(Global_Library->DBXConnection
                  .scalar(QStringLiteral("SELECT quantidade FROM zelta_crm.temp_item_pedido WHERE sequencial_produto = :P"),
                          {{QStringLiteral("P"), product}})
                  .toDouble(),
              4);
}

TEST_F(ItemsTest, AChangeTheServerRefusesGoesToTheUpdateErrorDialog)
{
    openScratchItems();
    QString title;
    framework::ScriptedModals modals;
    // The answer has to be queued before post(), which is what opens the dialog. The title is
    // copied while the dialog is open, for the check made after it has closed.
    modals.then([&](QDialog *dialog) {
        title = dialog->windowTitle();
        dialog->reject(); // "Cancelar": abort, the change stays pending
    });
    dataset::ClientDataSet &items = *dm->CDS_TempItemPedido;
    items.append();
    items.fieldByName(QStringLiteral("SEQUENCIAL_PRODUTO")).setValue(-5); // no such product
    items.fieldByName(QStringLiteral("FORMA_EXPEDICAO_PADRAO")).setValue(QStringLiteral("U"));
    items.post();
    EXPECT_EQ(modals.shown, QStringList{"ReconcileErrorForm"});
    EXPECT_EQ(title, QStringLiteral("Erro na Atualização - CDS_TempItemPedido"));
    // Rejecting the dialog keeps the refused record as one pending change, which cancelUpdates()
    // then drops.
    EXPECT_EQ(items.changeCount(), 1);
    items.cancelUpdates();
}

} // namespace
