/*
 * Checks which products the price consultation lists for a table, a payment condition, an agent
 * and a customer, and which prices, volume bands and promotions it shows. The fixture creates the
 * customer, agent and price table; a test adds products to that table and then calls open(), which
 * must come last because it fetches the rows. The final test leaves the fixture's table aside and
 * compares the module's prices for existing tables with a second statement that finds the rule
 * product by product.
 */
#include "ModuleFixture.h"
#include "TestData.h"

#include "host/U_Global_Library.h"

#include <QSet>

using namespace dmtest;

namespace {

// A price table of its own, an agent selling line 1 only and a new customer.
class PriceConsultationTest : public DataModuleTest {
protected:
    void SetUp() override
    {
        // The base class must run first, since the rows added next need the open session.
        DataModuleTest::SetUp();
        customer = addCustomer(rows);
        seller = addAgent(rows, {1});
        table = addPriceTable(rows);
    }
    // Adds a product with its price in the fixture's table and returns its key. tablePrice carries
    // further columns of the price row, such as a discount or band limits; line defaults to the
    // one line the seller is given.
    double product(double price, const db::Params &tablePrice = {}, int line = 1)
    {
        const double p = addProduct(rows, {{QStringLiteral("sequencial_linha"), line}});
        addTablePrice(rows, table, p, price, tablePrice);
        return p;
    }
    void materialHistory(double product, const char *kind, int daysAgo)
    {
        rows.insert(QStringLiteral("zelta_mat.historico_bloqueio_material"), QStringLiteral("id_historico_bloqueio_material"),
                    {{QStringLiteral("id_historico_bloqueio_material"), AddedRows::newKey()},
                     {QStringLiteral("codigo_material"), product}, {QStringLiteral("data"), serverDay(-daysAgo)},
                     {QStringLiteral("tipo"), QString::fromLatin1(kind)}});
    }
    // The percentage takes effect when markup is 1; with markup 0 the price stays as the table has
    // it, whatever percent says.
    void open(double markup = 0, double percent = 0)
    {
        reopen(*dm->CDS_ConsultaPrecos, *dm->Q_ConsultaPrecos,
               {{"CONDICAO_DESCONTO_ACRESCER", markup}, {"CONDICAO_DESCONTO_VALOR", percent},
                {"sequencial_tabela_preco", table}, {"ID_CAMPANHA_FIFO", 0.0}, {"CODIGO_EMPRESA", company},
                {"sequencial_condicao_pagamento", 1.0}, {"codigo_representante", seller}, {"CODIGO_CLIENTE", customer}});
    }
    dataset::Field &field(const char *name) const { return dm->CDS_ConsultaPrecos->fieldByName(QLatin1String(name)); }

    double customer = 0;
    double seller = 0;
    double table = 0;
};

TEST_F(PriceConsultationTest, LeavesOutBlockedMaterialsAndLinesTheAgentDoesNotSell)
{
    const double sold = product(10);
    const double blocked = product(10);
    // The latest history entry decides. A single "B" takes this product out, while the next one
    // has a "B" of ten days ago followed by a "D" of five days ago and stays in.
    materialHistory(blocked, "B", 3);
    const double released = product(10);
    materialHistory(released, "B", 10);
    materialHistory(released, "D", 5);
    product(10, {}, 2); // a line the agent does not sell
    open();
    // Collected as a set because the test is about which products appear, not their order.
    QSet<double> listed;
    for (const QVariant &v : column(*dm->CDS_ConsultaPrecos, QStringLiteral("SEQUENCIAL_PRODUTO")))
        listed << v.toDouble();
    EXPECT_EQ(listed, (QSet<double>{sold, released}));
    ASSERT_TRUE(dm->CDS_ConsultaPrecos->locate(QStringLiteral("SEQUENCIAL_PRODUTO"), sold));
    EXPECT_EQ(field("CODIGO_PRODUTO").asFloat(), sold); // the code's digits as a number
    EXPECT_EQ(field("UNIDADE_MEDIDA_PEDIDO").asString(), QStringLiteral("UN"));
    EXPECT_EQ(field("CODICAO_PAGAMENTO").asString(), QStringLiteral("TODAS"));
    EXPECT_EQ(field("QTDE_DISPONIVEL_PRODUCAO").asFloat(), 0);
    EXPECT_EQ(field("DESCRICAO_QTDE_PEDIDO").asString(), QStringLiteral("          "));
}

struct BandCase {
    const char *name;
    std::vector<int> limits; // FAIXA1 on; missing bands have no limit
    QStringList titles;      // TITULO_FAIXA1 .. 6, empty for none
};

class VolumeBandTest : public PriceConsultationTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(VolumeBandTest, TitlesOfTheBands)
{
    db::Params bands;
    // The columns are numbered from 1 and the vector from 0, hence n + 1. Bands beyond the vector
    // are not set at all.
    for (std::size_t n = 0; n < GetParam().limits.size(); ++n)
        bands.set(QStringLiteral("faixa%1").arg(n + 1), GetParam().limits[n]);
    product(10, bands);
    open();
    ASSERT_EQ(dm->CDS_ConsultaPrecos->recordCount(), 1);
    QStringList titles;
    for (int n = 1; n <= 6; ++n)
        titles << dm->CDS_ConsultaPrecos->fieldByName(QStringLiteral("TITULO_FAIXA%1").arg(n)).asString();
    EXPECT_EQ(titles, GetParam().titles);
}

// The last band is open-ended and begins one above the limit before it: limits 10 and 50 give "Até
// 10 Un." and "11 Un. ou mais", so the 50 does not appear. A single band has no limit before it
// and begins at its own, "10 Un. ou mais".
INSTANTIATE_TEST_SUITE_P(
    Limits, VolumeBandTest,
    ::testing::Values(BandCase{"OneBand", {10}, {"10 Un. ou mais", "", "", "", "", ""}},
                      BandCase{"TwoBands", {10, 50}, {"Até 10 Un.", "11 Un. ou mais", "", "", "", ""}},
                      BandCase{"ThreeBands", {10, 50, 100}, {"Até 10 Un.", "Até 50 Un.", "51 Un. ou mais", "", "", ""}},
                      BandCase{"SixBands",
                               {5, 10, 20, 30, 40, 50},
                               {"Até 5 Un.", "Até 10 Un.", "Até 20 Un.", "Até 30 Un.", "Até 40 Un.", "41 Un. ou mais"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(PriceConsultationTest, BandPricesAddTheBandsAmountLessTheGrantedDiscount)
{
    product(10, {{QStringLiteral("desconto_concedido"), 10}, {QStringLiteral("faixa1"), 10}, {QStringLiteral("faixa2"), 50},
                 {QStringLiteral("vlr_desconto_faixa2"), -0.5}});
    open();
    ASSERT_EQ(dm->CDS_ConsultaPrecos->recordCount(), 1);
    EXPECT_DOUBLE_EQ(field("PRECO").asFloat(), 9);
    // Band 1 has a limit but no amount, so its price equals the discounted price: 10 less 10
    // percent is 9.
    EXPECT_DOUBLE_EQ(field("PRECO_FAIXA1").asFloat(), 9);
    // The band's amount is added before the discount is taken: (10 - 0.5) x 0.9 = 8.55. Taking the
    // discount first would give 8.5.
    EXPECT_DOUBLE_EQ(field("PRECO_FAIXA2").asFloat(), 8.55);
    // A band without a limit has the price 0.
    EXPECT_EQ(field("PRECO_FAIXA3").asFloat(), 0);
    EXPECT_EQ(field("PRECO_FAIXA2").displayText(), QStringLiteral("8,5500"));
}

TEST_F(PriceConsultationTest, AgreementMarkupIsTruncatedToFourDecimalsAndHidesThePromotion)
{
    // The fifth decimal separates truncating from rounding: 5 percent on top gives 10.5000525,
    // which is 10.5 when truncated to four decimals but 10.5001 when rounded.
    const double p = product(10.00005);
    // The promotion runs from yesterday to tomorrow, so it is valid on the server's current day.
    rows.insert(QStringLiteral("zelta_ven.promocao"), QStringLiteral("id_promocao"),
                {{QStringLiteral("id_promocao"), AddedRows::newKey()}, {QStringLiteral("codigo_empresa"), company},
                 {QStringLiteral("sequencial_tabela_preco"), table}, {QStringLiteral("sequencial_produto"), p},
                 {QStringLiteral("codigo_representante"), seller}, {QStringLiteral("preco_promocional"), 9},
                 {QStringLiteral("data_inicial"), serverDay(-1)}, {QStringLiteral("data_final"), serverDay(1)}});

    open(1, 5);
    ASSERT_EQ(dm->CDS_ConsultaPrecos->recordCount(), 1);
    EXPECT_EQ(field("PRECO").asFloat(), 10.5); // 10.5000525 truncated
    EXPECT_EQ(field("PRECO").displayText(), QStringLiteral("10,5000"));
    EXPECT_EQ(field("PRECO_PROMOCIONAL").asFloat(), 0);
    // The hidden promotional price is a real 0 and not a null, and the promotion is still counted
    // in the next check.
    EXPECT_FALSE(field("PRECO_PROMOCIONAL").isNull());
    EXPECT_EQ(field("PROMOCOES").asInteger(), 1);

    // Same percentage without the markup: the price keeps its five decimals and the promotional
    // price of 9 shows again.
    open(0, 5);
    EXPECT_EQ(field("PRECO").asFloat(), 10.00005);
    EXPECT_EQ(field("PRECO_PROMOCIONAL").asFloat(), 9);
    EXPECT_EQ(field("VALIDADE_PROMOCAO").asDateTime().date().toString(Qt::ISODate), serverDay(1));
}

// The condition's rule of a 'CA' table, resolved once per line, gives every product the price and
// presence that the rule looked up product by product gives it: a line's own rule, else the rule
// without line, else no row; for conditions of the demo's two 'CA' tables with and without rules.
TEST_F(PriceConsultationTest, ATableByConditionPricesEachProductByTheRuleOfItsLine)
{
    // The lateral subquery picks one rule per product: NULLS LAST puts the line's own rule ahead
    // of the one without a line, and the cross join drops products with no rule. Type 'P', also
    // assumed for null, adds a percentage rounded to the rule's precision; other types add an
    // amount rounded to four decimals. The granted discount comes off last, so price 10 with a 5
    // percent rule and a discount of 10 gives 10.5 x 0.9 = 9.45.
    const QString reference = QStringLiteral(R"(
SELECT s.sequencial_produto,
       CASE WHEN rc.acrescimo IS NULL THEN s.preco
            WHEN coalesce(rc.tipo_regra, 'P') = 'P' THEN round(s.preco + s.preco * rc.acrescimo / 100, rc.precisao::integer)
            ELSE round(s.preco + rc.acrescimo, 4) END * (100 - s.desconto_concedido) / 100 AS preco
  FROM zelta_ven.v_tabela_preco_variacao s
  JOIN zelta_ven.produto pr ON pr.sequencial_produto = s.sequencial_produto
 CROSS JOIN LATERAL (SELECT r.tipo_regra, r.acrescimo, r.precisao
                       FROM zelta_ven.tabela_preco_condicao r
                      WHERE r.sequencial_tabela_preco = s.sequencial_tabela_preco
                        AND r.sequencial_condicao_pagamento = :CONDICAO
                        AND (r.sequencial_linha = pr.sequencial_linha OR r.sequencial_linha IS NULL)
                      ORDER BY r.sequencial_linha NULLS LAST
                      LIMIT 1) rc
 WHERE s.sequencial_tabela_preco = :TABELA
   AND pr.sequencial_linha IN (SELECT sequencial_linha FROM zelta_ven.linha_representante WHERE codigo_representante = 1)
   AND coalesce((SELECT h.tipo FROM zelta_mat.historico_bloqueio_material h WHERE h.codigo_material = pr.codigo_material
                  ORDER BY h.id_historico_bloqueio_material DESC LIMIT 1), 'D') <> 'B'
 ORDER BY 1)");
    // Joins key and price into one text per product. Fifteen significant digits absorb tiny
    // differences between the two ways of computing a double. Both lists must have the same
    // length, as one index serves both.
    const auto rowsOf = [](const QVariantList &products, const QVariantList &prices) {
        QStringList rows;
        for (qsizetype i = 0; i < products.size(); ++i)
            rows << QStringLiteral("%1:%2").arg(products[i].toLongLong()).arg(prices[i].toDouble(), 0, 'g', 15);
        return rows;
    };
    int priced = 0;
    for (const auto &[caTable, conditions] : {std::pair{2.0, QList<double>{1, 3, 4, 6, 8}}, std::pair{12.0, QList<double>{1, 2, 8}}}) {
        for (const double condition : conditions) {
            // Opened directly because open() is tied to the fixture's own table and seller; agent
            // 1 here matches the agent written into the reference statement.
            reopen(*dm->CDS_ConsultaPrecos, *dm->Q_ConsultaPrecos,
                   {{"CONDICAO_DESCONTO_ACRESCER", 0.0}, {"CONDICAO_DESCONTO_VALOR", 0.0}, {"sequencial_tabela_preco", caTable},
                    {"ID_CAMPANHA_FIFO", 0.0}, {"CODIGO_EMPRESA", 1.0}, {"sequencial_condicao_pagamento", condition},
                    {"codigo_representante", 1.0}, {"CODIGO_CLIENTE", 1040.0}});
            QVariantList products, prices;
            db::Cursor cursor = Global_Library->DBXConnection.select(
                reference, {{QStringLiteral("TABELA"), caTable}, {QStringLiteral("CONDICAO"), condition}});
            while (cursor.next()) {
                products << cursor.value(0);
                prices << cursor.value(1);
            }
            QStringList ours = rowsOf(column(*dm->CDS_ConsultaPrecos, QStringLiteral("SEQUENCIAL_PRODUTO")),
                                      column(*dm->CDS_ConsultaPrecos, QStringLiteral("PRECO")));
            // Both sides are sorted as text, so the comparison ignores row order but still notices
            // a missing, extra or repeated product.
            ours.sort();
            QStringList expected = rowsOf(products, prices);
            expected.sort();
            EXPECT_EQ(ours, expected) << "table " << caTable << ", condition " << condition;
            // Counts the combinations for which the reference returned rows, since two empty lists
            // would also compare as equal.
            priced += expected.isEmpty() ? 0 : 1;
        }
    }
    // There are 5 + 3 = 8 combinations, and two of them are without a rule.
    EXPECT_EQ(priced, 6); // conditions 4 of table 2 and 2 of table 12 have no rule
}

} // namespace
