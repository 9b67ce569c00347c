/*
 * Drives orders::ItemStaging against the database and checks that the staged rows in
 * temp_item_pedido and the order's rows in item_pedido agree after a product is added, changed or
 * refused. The tests choose a quantity and unit value on the consultation row, call
 * InsereProdutos, then compare the scratch rows, the order's rows and, after a price refusal, the
 * consultation row itself. A price below the minimum is settled inside InsereProdutos, while an
 * error from the server reaches the caller as db::Error. A separate plain test covers reading the
 * product code out of the server's text.
 */
#include "ItemsFixture.h"

#include "framework/Prompts.h"
#include "host/U_Global_Library.h"
#include "orders/ItemStaging.h"
#include "support/TestDatabase.h"

using namespace ordtest;

namespace {

class ItemStagingTest : public OrderTest {
protected:
    void SetUp() override
    {
        OrderTest::SetUp();
        // The order of these steps matters: the price needs the table made by OrderTest::SetUp,
        // and openConsultation can only locate a product that is already priced in it.
        product = addPricedProduct(10);
        openOrder();
        openConsultation(product);
        // CDS_Item is pointed at the staged items, so code working through either name sees the
        // same rows and the same current row.
        dm->CDS_Item = dm->CDS_TempItemPedido;
        // Only the parameter is set; unlike stage(), nothing here opens the dataset.
        dm->Q_TempItemPedido->paramByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO")).setAsFloat(table);
    }
    double consulted(const char *name) const { return dm->CDS_ConsultaPrecos->fieldByName(QLatin1String(name)).asFloat(); }
    // The column name is pasted into the SQL because a bound parameter can stand only for a value,
    // so pass literal column names. The order and product are bound as usual.
    double orderItem(const char *column) const
    {
        return tmtest::admin()
            .scalar(QStringLiteral("SELECT %1 FROM zelta_ven.item_pedido WHERE sequencial_pedido = :O AND sequencial_produto = :P")
                        .arg(QLatin1String(column)),
                    {{QStringLiteral("O"), order}, {QStringLiteral("P"), product}})
            .toDouble();
    }

    double product = 0;
};

TEST_F(ItemStagingTest, AddingTheSameProductTwiceKeepsOneRowOnEachSide)
{
    orders::ItemStaging items(*dm, orders::OrderMode::Insert);
    chooseInConsultation(2, 10);
    items.InsereProdutos();
    ASSERT_EQ(stagedRows(product), 1);
    ASSERT_EQ(orderItems(product), 1);
    // Kept to prove below that the second call updates the same order item instead of deleting it
    // and inserting another.
    const double key = dm->CDS_TempItemPedido->fieldByName(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO")).asFloat();
    EXPECT_GT(key, 0);
    EXPECT_EQ(dm->CDS_TempItemPedido->fieldByName(QStringLiteral("VALOR_TOTAL_PEDIDO")).asFloat(), 20);

    // The new choice replaces the old one and isn't added to it: the quantity becomes 5, not 7,
    // and the total 5 x 11 = 55.
    chooseInConsultation(5, 11);
    items.InsereProdutos();
    EXPECT_EQ(stagedRows(product), 1);
    EXPECT_EQ(orderItems(product), 1);
    EXPECT_EQ(orderItem("quantidade"), 5);
    EXPECT_EQ(orderItem("valor_unitario"), 11);
    EXPECT_EQ(orderItem("sequencial_item_pedido"), key);
    EXPECT_EQ(dm->CDS_TempItemPedido->fieldByName(QStringLiteral("VALOR_TOTAL_PEDIDO")).asFloat(), 55);
}

TEST_F(ItemStagingTest, ARefusedNewProductIsNeitherStagedNorOrdered)
{
    orders::ItemStaging items(*dm, orders::OrderMode::Insert);
    chooseInConsultation(2, 9); // below the minimum of 10
    items.InsereProdutos();     // the refusal ends here: the agent was told
    EXPECT_EQ(lastMessage(), QStringLiteral("Valor unitário do produto (%1 - PRODUTO DE TESTE %1) não pode ser menor que 10,0000 !")
                                 .arg(qint64(product)));
    EXPECT_EQ(stagedRows(product), 0);
    EXPECT_EQ(orderItems(product), 0);
    // With no earlier item to fall back on, the refused choice is cleared from the consultation
    // row.
    EXPECT_TRUE(dm->CDS_ConsultaPrecos->fieldByName(QStringLiteral("QUANTIDADE")).isNull());
    EXPECT_TRUE(dm->CDS_ConsultaPrecos->fieldByName(QStringLiteral("UNIDADE_MEDIDA_PEDIDO")).isNull());
}

TEST_F(ItemStagingTest, ARefusedChangeKeepsTheItemAsItWas)
{
    orders::ItemStaging items(*dm, orders::OrderMode::Insert);
    chooseInConsultation(2, 10);
    items.InsereProdutos();
    chooseInConsultation(7, 9);
    items.InsereProdutos();
    EXPECT_EQ(stagedRows(product), 1);
    EXPECT_EQ(orderItem("quantidade"), 2);
    // Here an accepted item exists, so the consultation row returns from the refused 7 at 9 to the
    // 2 at 10 that the order still holds.
    EXPECT_EQ(consulted("QUANTIDADE"), 2);
    EXPECT_EQ(consulted("VALOR_UNITARIO"), 10);
    EXPECT_EQ(dm->CDS_ConsultaPrecos->fieldByName(QStringLiteral("UNIDADE_MEDIDA_PEDIDO")).asString(), QStringLiteral("UN"));
}

TEST_F(ItemStagingTest, TheServersQuantityRefusalRemovesTheProduct)
{
    orders::ItemStaging items(*dm, orders::OrderMode::Insert);
    chooseInConsultation(2.5, 10); // a box sold by unit: whole quantities only
    try {
        items.InsereProdutos();
        FAIL() << "the server accepted the quantity";
    } catch (const db::Error &e) {
        // The cast to qint64 matters: QString::number on a double switches to exponent notation
        // for large keys, which would never match the digits in the message.
        EXPECT_EQ(orders::refusedQuantityProduct(e.message()), QString::number(qint64(product)));
    }
    EXPECT_EQ(stagedRows(product), 0);
    EXPECT_EQ(orderItems(product), 0);
    // The open dataset must be empty too, not just the table on the server.
    EXPECT_EQ(dm->CDS_TempItemPedido->recordCount(), 0);
}

TEST(RefusedQuantityTest, ReadsTheProductCodeAfterTheServersText)
{
    // The samples vary what surrounds the code: padding and a decimal quantity after it, then a
    // prefix before the text. The last one names a product in a different message and must give an
    // empty string.
    EXPECT_EQ(orders::refusedQuantityProduct(QStringLiteral(
                  "ATENÇÃO: A quantidade informada do produto 10017      não é válida (2.5). Vendido por unidade.")),
              QStringLiteral("10017"));
    EXPECT_EQ(orders::refusedQuantityProduct(QStringLiteral(
                  "ORA-20001: ATENÇÃO: A quantidade informada do produto 1234567890 não é válida")),
              QStringLiteral("1234567890"));
    EXPECT_EQ(orders::refusedQuantityProduct(QStringLiteral("O produto 10017 já está no pedido 5.")), QString());
}

TEST_F(ItemStagingTest, AConnectionLostInTheMiddleOfAnItemWriteLeavesNothingHalfWritten)
{
    // The server ends the session while it includes the item.
    rows.change(QStringLiteral(
                    "CREATE FUNCTION public.tm_encerra_sessao() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER AS $$"
                    " BEGIN PERFORM pg_terminate_backend(pg_backend_pid()); PERFORM pg_sleep(5); RETURN NEW; END $$"),
                QStringLiteral("DROP FUNCTION public.tm_encerra_sessao() CASCADE"));
    // This trigger has no undo of its own; the CASCADE that drops the function takes it along. The
    // WHEN clause limits it to this test's product, so other inserts don't end their session.
    tmtest::admin().executeUnprepared(QStringLiteral(
        "CREATE TRIGGER tm_encerra_sessao BEFORE INSERT ON zelta_ven.item_pedido FOR EACH ROW"
        " WHEN (NEW.sequencial_produto = %1) EXECUTE FUNCTION public.tm_encerra_sessao()").arg(qint64(product)));

    orders::ItemStaging items(*dm, orders::OrderMode::Insert);
    chooseInConsultation(2, 10);
    EXPECT_THROW(items.InsereProdutos(), db::Error); // the call screen shows its text
    // Also the ended session's own rows, which the server would clean up later.
    const auto count = [this](const QString &table) {
        return tmtest::admin()
            .scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE sequencial_produto = :P").arg(table), {{QStringLiteral("P"), product}})
            .toInt();
    };
    EXPECT_EQ(count(QStringLiteral("zelta_crm.temp_item_pedido")), 0);
    EXPECT_EQ(count(QStringLiteral("zelta_ven.item_pedido")), 0);

    // The data module is released before the ended connection is closed. The connection is global,
    // so a new session is opened for whatever runs next.
    dm.reset();
    Global_Library->DBXConnection.close();
    dmtest::openSession();
}

} // namespace
