// The product filter boxes and the volume band of a desired quantity, without a window.

#include "attendance/ProductFilter.h"
#include "attendance/VolumeBands.h"
#include "dataset/Query.h"
#include "support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

using attendance::ProductFilterBoxes;

// Products 1 to 5 of a consultation: 1 in the order, 2 in promotion, 3 with cuts, 4 in the last
// invoiced order (by weight), 5 nothing.
struct ProductFilterTest : ::testing::Test {
    // One query serves the whole suite, since the tests only read it. Its rows are literals in the
    // statement, so no product has to be stored.
    static void SetUpTestSuite()
    {
        consulta = new dataset::Query(tmtest::admin(), QStringLiteral("consulta"));
        // The last two columns hold both nulls and zeros, and either has to count as not in the
        // last order. Product 4 has quantity 0 and weight 3.5, so the weight alone must qualify
        // it.
        consulta->setSql(QStringLiteral(
            "SELECT * FROM (VALUES (1, 2.0, 0, 0, NULL::numeric, NULL::numeric), (2, 0, 1, 0, 0, 0), (3, 0, 0, 1, 0, 0),"
            " (4, 0, 0, 0, 0, 3.5), (5, 0, 0, 0, NULL, NULL))"
            " AS t(sequencial_produto, quantidade, promocoes, cortes, quantidade_item_ultima, peso_item_ultima)"));
        consulta->open();
    }
    static void TearDownTestSuite()
    {
        delete consulta;
        consulta = nullptr;
    }
    // Every box is set to false explicitly, so the result does not depend on the defaults of
    // ProductFilterBoxes; the member pointer then picks the one to tick.
    static ProductFilterBoxes only(bool ProductFilterBoxes::*box)
    {
        ProductFilterBoxes boxes{false, false, false, false, false, false, false};
        boxes.*box = true;
        return boxes;
    }
    // The purchases are handed over as a callback, and the counter records how often the filter
    // asks for them. Product 9 is bought but absent from the consultation.
    QString filter(const ProductFilterBoxes &boxes, QList<double> bought = {3, 4, 9})
    {
        return attendance::productFilterText(*consulta, boxes, [&] {
            ++purchasedAsked;
            return bought;
        });
    }
    static dataset::Query *consulta;
    int purchasedAsked = 0;
};
dataset::Query *ProductFilterTest::consulta = nullptr;

TEST_F(ProductFilterTest, EachBoxListsItsProducts)
{
    // Bought products are listed as given, 9 included. Never bought is the consultation less the
    // purchases: 1 to 5 without 3 and 4 leaves 1, 2 and 5.
    const std::pair<bool ProductFilterBoxes::*, const char *> cases[] = {
        {&ProductFilterBoxes::pedidoAtual, "SEQUENCIAL_PRODUTO IN (1)"},
        {&ProductFilterBoxes::promocoes, "SEQUENCIAL_PRODUTO IN (2)"},
        {&ProductFilterBoxes::cortes, "SEQUENCIAL_PRODUTO IN (3)"},
        {&ProductFilterBoxes::ultimaCompra, "SEQUENCIAL_PRODUTO IN (4)"},
        {&ProductFilterBoxes::jaComprados, "SEQUENCIAL_PRODUTO IN (3 , 4 , 9)"},
        {&ProductFilterBoxes::nuncaComprados, "SEQUENCIAL_PRODUTO IN (1 , 2 , 5)"}};
    for (const auto &[box, expected] : cases)
        EXPECT_EQ(filter(only(box)), QLatin1String(expected));
}

TEST_F(ProductFilterTest, BoxesAddUpAndListEachProductOnce)
{
    ProductFilterBoxes boxes = only(&ProductFilterBoxes::cortes);
    boxes.pedidoAtual = true;
    boxes.jaComprados = true;
    // 1 comes from the order, 3 from the cuts and again from the purchases, 4 and 9 from the
    // purchases; 3 is listed once. Ticking never bought then appends only 2 and 5, as 1 is already
    // there.
    EXPECT_EQ(filter(boxes), QStringLiteral("SEQUENCIAL_PRODUTO IN (1 , 3 , 4 , 9)"));
    boxes.nuncaComprados = true;
    EXPECT_EQ(filter(boxes), QStringLiteral("SEQUENCIAL_PRODUTO IN (1 , 3 , 4 , 9 , 2 , 5)"));
    EXPECT_EQ(purchasedAsked, 2); // once per filter, although two boxes need it
}

TEST_F(ProductFilterTest, NothingQualifyingShowsNothingAndTodosShowsEverything)
{
    // An empty text shows everything, so a selection without products needs a condition that no
    // product meets.
    EXPECT_EQ(filter(only(&ProductFilterBoxes::jaComprados), {}), QStringLiteral("SEQUENCIAL_PRODUTO  IN (-1)"));
    EXPECT_EQ(filter(ProductFilterBoxes{false, false, false, false, false, false, false}),
              QStringLiteral("SEQUENCIAL_PRODUTO  IN (-1)"));
    EXPECT_TRUE(filter(only(&ProductFilterBoxes::todos)).isEmpty());
    // Only the first of the three filters depends on purchases.
    EXPECT_EQ(purchasedAsked, 1);
}

TEST_F(ProductFilterTest, NeverBoughtWithoutPurchasesListsEveryProduct)
{
    EXPECT_EQ(filter(only(&ProductFilterBoxes::nuncaComprados), {}), QStringLiteral("SEQUENCIAL_PRODUTO IN (1 , 2 , 3 , 4 , 5)"));
}

TEST(VolumeBandsTest, TheQuantityMovesUpWhileTheNextBandExists)
{
    // Fills the leading bands and marks them as existing; the others stay zeroed and marked as
    // absent.
    const auto bands = [](std::initializer_list<double> limits) {
        std::array<attendance::VolumeBand, attendance::volumeBands> b{};
        int k = 0;
        for (double limit : limits)
            b[k++] = {limit, true};
        return b;
    };
    const auto three = bands({10, 50, 100});
    EXPECT_EQ(attendance::bandForQuantity(0, three), 1);
    // A limit belongs to its own band: 10 stays in band 1 and 10.5 moves to 2. Above the last
    // limit the last existing band holds, so 5000 gives 3 here and 1 with a single band.
    EXPECT_EQ(attendance::bandForQuantity(10, three), 1);
    EXPECT_EQ(attendance::bandForQuantity(10.5, three), 2);
    EXPECT_EQ(attendance::bandForQuantity(50, three), 2);
    EXPECT_EQ(attendance::bandForQuantity(51, three), 3);
    EXPECT_EQ(attendance::bandForQuantity(5000, three), 3);
    EXPECT_EQ(attendance::bandForQuantity(5000, bands({10})), 1);
    EXPECT_EQ(attendance::bandForQuantity(5000, bands({1, 2, 3, 4, 5, 6})), 6);
}

} // namespace
