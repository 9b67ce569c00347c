/*
 * Checks decimal arithmetic on values that arrive as doubles: the conversion, the three ways of
 * cutting to a number of places, and exact sums and products. One table of boundary values feeds
 * all three roundings, and a sweep over ten thousand prices covers TruncarDecimais and
 * arredondaValor, which are compared as doubles. Results are compared as text where the digits
 * matter and by value elsewhere.
 */
#include "orders/Decimal.h"

#include <gtest/gtest.h>

using orders::Decimal;

namespace {

QString text(const Decimal &d) { return d.toString(); }

TEST(DecimalTest, ReadsTheDecimalTheDatabaseStored)
{
    EXPECT_EQ(text(Decimal::fromDouble(19.99)), QStringLiteral("19.99"));
    // The sum is another double than 0.3, and the conversion must keep that difference. Adding
    // after the conversion, as ArithmeticIsExact does, gives exactly 0.3.
    EXPECT_EQ(text(Decimal::fromDouble(0.1 + 0.2)), QStringLiteral("0.30000000000000004"));
    EXPECT_EQ(text(Decimal::fromDouble(-1.5e-7)), QStringLiteral("-0.00000015"));
    EXPECT_EQ(text(Decimal::fromDouble(1e20)), QStringLiteral("100000000000000000000"));
    EXPECT_EQ(text(Decimal::fromDouble(0)), QStringLiteral("0"));
    // Infinity has no decimal digits, so the conversion throws instead of returning a number.
    EXPECT_THROW(Decimal::fromDouble(std::numeric_limits<double>::infinity()), std::domain_error);
}

struct Rounding {
    double value;
    int places;
    double truncated;
    double halfEven;
    double halfAway;
};

class DecimalRounding : public ::testing::TestWithParam<Rounding> {};

TEST_P(DecimalRounding, ToPlaces)
{
    const Rounding &r = GetParam();
    const Decimal d = Decimal::fromDouble(r.value);
    EXPECT_EQ(d.truncated(r.places), Decimal::fromDouble(r.truncated));
    EXPECT_EQ(d.roundedHalfEven(r.places), Decimal::fromDouble(r.halfEven));
    EXPECT_EQ(d.roundedHalfAway(r.places), Decimal::fromDouble(r.halfAway));
}

// At four places 2.00005 lies halfway between 2.0000 and 2.0001: half-even stays on the even 0,
// half-away moves up. 2.00015 has an odd 1 below it, so both go to 2.0002.
INSTANTIATE_TEST_SUITE_P(Boundaries, DecimalRounding,
                         ::testing::Values(Rounding{19.99, 4, 19.99, 19.99, 19.99},
                                           Rounding{9.99996, 4, 9.9999, 10, 10},
                                           Rounding{9.99995, 4, 9.9999, 10, 10},      // half, odd below
                                           Rounding{2.00005, 4, 2, 2, 2.0001},        // half, even below
                                           Rounding{2.00015, 4, 2.0001, 2.0002, 2.0002},
                                           Rounding{-2.00005, 4, -2, -2, -2.0001},
                                           Rounding{1.015, 2, 1.01, 1.02, 1.02},       // the float is below 1.015
                                           Rounding{1.005, 2, 1, 1, 1.01},
                                           Rounding{0.125, 2, 0.12, 0.12, 0.13},
                                           Rounding{1e-40, 4, 0, 0, 0}));

TEST(DecimalTest, TwoDecimalPricesSurviveTruncationAndRounding)
{
    // Every price from 0,01 to 100,00 as the database gives it: the float nearest the price.
    for (int cents = 1; cents <= 10000; ++cents) {
        const double price = cents / 100.0;
        ASSERT_EQ(TruncarDecimais(price, 4), price) << cents;
        // The two functions take their arguments in opposite order: the places come first here,
        // the value first in TruncarDecimais.
        ASSERT_EQ(arredondaValor(4, TruncarDecimais(price, 4)), price) << cents;
    }
}

TEST(DecimalTest, ArithmeticIsExact)
{
    const Decimal price = Decimal::fromDouble(19.99);
    EXPECT_EQ(text(price * Decimal::fromInteger(3)), QStringLiteral("59.97"));
    // 1.005 x 1.5 = 1.5075, and x 2.25 = 3.391875, with no rounding between the steps.
    EXPECT_EQ(text(Decimal::fromDouble(1.005) * Decimal::fromDouble(1.5) * Decimal::fromDouble(2.25)), QStringLiteral("3.391875"));
    EXPECT_EQ(text(Decimal::fromDouble(0.1) + Decimal::fromDouble(0.2)), QStringLiteral("0.3"));
    EXPECT_EQ(text(Decimal::fromDouble(0.3) - Decimal::fromDouble(0.1)), QStringLiteral("0.2"));
    EXPECT_GT(Decimal::fromDouble(10), Decimal::fromDouble(9.9999));
    EXPECT_EQ(Decimal::fromDouble(10), Decimal::fromDouble(9.99996).roundedHalfEven(4));
    EXPECT_EQ(Decimal::fromDouble(0.3).toDouble(), 0.3);
}

} // namespace
