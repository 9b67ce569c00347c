/*
 * Checks the values an item starts from: the default unit price read from the consultation row,
 * the volume band of a quantity, the remainder of a mix quantity and the minimum prices shown on
 * staged items. Products and promotions are added before the consultation is opened on them. The
 * minimum price tests stage an item, cancel the open edit and then fill the whole dataset.
 */
#include "ItemsFixture.h"

#include "orders/ItemDefaults.h"
#include "orders/MinimumPrices.h"

using namespace ordtest;

namespace {

using ItemDefaultsTest = OrderTest;

TEST_F(ItemDefaultsTest, APromotionBelowTheTablePriceIsTheDefault)
{
    const double cheaper = addPricedProduct(10);
    addPromotion(cheaper, 9.5);
    const double dearer = addPricedProduct(10);
    addPromotion(dearer, 10.5);
    openConsultation(cheaper);
    EXPECT_EQ(orders::defaultUnitValue(*dm->CDS_ConsultaPrecos, false, 0), 9.5);
    // The next expectation reads whichever row is current, so the test stops here if the second
    // product is not found.
    ASSERT_TRUE(dm->CDS_ConsultaPrecos->locate(QStringLiteral("SEQUENCIAL_PRODUTO"), dearer));
    EXPECT_EQ(orders::defaultUnitValue(*dm->CDS_ConsultaPrecos, false, 0), 10);
}

TEST_F(ItemDefaultsTest, AMixTableStartsAtThePriceOfTheDesiredQuantitysBand)
{
    // Up to 10 units 10,50; 11 or more 10,00; no third band.
    const double product = addPricedProduct(10, {}, {{QStringLiteral("faixa1"), 10}, {QStringLiteral("faixa2"), 50},
                                                     {QStringLiteral("vlr_desconto_faixa"), 0.5}});
    openConsultation(product);
    const dataset::DataSet &row = *dm->CDS_ConsultaPrecos;
    EXPECT_EQ(orders::volumeBand(row, 10), 1);
    EXPECT_EQ(orders::volumeBand(row, 11), 2);
    EXPECT_EQ(orders::volumeBand(row, 1000), 2); // band 3 has no title
    // The quantity counts only when the second argument is true: 5 falls in band 1 at 10.50 and 60
    // in band 2 at 10. With false, the same 5 gives 10.
    EXPECT_EQ(orders::defaultUnitValue(row, true, 5), 10.5);
    EXPECT_EQ(orders::defaultUnitValue(row, true, 60), 10);
    EXPECT_EQ(orders::defaultUnitValue(row, false, 5), 10);
}

TEST(MixRemainderTest, NeverBelowZero)
{
    EXPECT_EQ(orders::restanteMixProduto(100, 30), 70);
    EXPECT_EQ(orders::restanteMixProduto(100, 100), 0);
    EXPECT_EQ(orders::restanteMixProduto(100, 130), 0);
}

TEST_F(ItemDefaultsTest, MinimumPricesShowWhileAMixQuantityIsNegotiated)
{
    const double product = addPricedProduct(10);
    openOrder({{QStringLiteral("fechado"), 0}, {QStringLiteral("quantidade_prevista"), 20}});
    // Staged at 9 under a table price of 10, so the item is below its minimum.
    stage(product, 2, 9);
    dm->CDS_TempItemPedido->cancel();
    orders::MinimumPriceContext context{orders::OrderMode::Insert, true, table, 0};
    orders::ItemPreenchePrecoMinimo(*dm, *dm->CDS_TempItemPedido, context);
    const dataset::DataSet &items = *dm->CDS_TempItemPedido;
    EXPECT_EQ(items.fieldByName(QStringLiteral("PRECO_MINIMO")).asString(), QStringLiteral("10,0000"));
    EXPECT_TRUE(orders::belowMinimum(items, 0));
    EXPECT_TRUE(orders::verificaPrecoMinimo(*dm->CDS_Pedido, items, false));
    // The minimum is there for display: filling it must not leave the item dataset with changes to
    // apply.
    EXPECT_EQ(dm->CDS_TempItemPedido->changeCount(), 0);
}

TEST_F(ItemDefaultsTest, NoMinimumPricesWithoutAMixQuantity)
{
    const double product = addPricedProduct(10);
    openOrder(); // FECHADO empty
    stage(product, 2, 9);
    dm->CDS_TempItemPedido->cancel();
    orders::ItemPreenchePrecoMinimo(*dm, *dm->CDS_TempItemPedido, {orders::OrderMode::Insert, false, table, 0});
    EXPECT_EQ(dm->CDS_TempItemPedido->fieldByName(QStringLiteral("PRECO_MINIMO")).asString(), QStringLiteral("0,0000"));
    // Without a mix quantity the last argument comes back as it was given, false here and true
    // below.
    EXPECT_FALSE(orders::verificaPrecoMinimo(*dm->CDS_Pedido, *dm->CDS_TempItemPedido, false));
    EXPECT_TRUE(orders::verificaPrecoMinimo(*dm->CDS_Pedido, *dm->CDS_TempItemPedido, true)); // keeps its last value
}

} // namespace
