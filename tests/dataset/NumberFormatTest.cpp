/*
 * Checks how a number becomes text, either through a display mask or in the general form used
 * without one, with a dot between thousands and a comma before decimals. A single parameterised
 * test runs a table of mask, value and expected text. A separate test uses masks of hundreds of
 * digits and checks the length and both ends of the result.
 */
#include "dataset/NumberFormat.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct MaskCase {
    const char *mask; // nullptr: the general form used without a mask
    double value;
    const char *shown;
};

class Masks : public ::testing::TestWithParam<MaskCase> {};

TEST_P(Masks, ShowNumbersWithBrazilianSeparators)
{
    const MaskCase &c = GetParam();
    // A null mask never reaches parse(); the default-constructed format is the general form.
    const dataset::NumberFormat format = c.mask ? dataset::NumberFormat::parse(QString::fromLatin1(c.mask))
                                                : dataset::NumberFormat();
    EXPECT_EQ(format.format(c.value), QString::fromUtf8(c.shown)) << (c.mask ? c.mask : "general") << " " << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Masks,
    ::testing::Values(MaskCase{"#,###,###,##0.00", 1234567.891, "1.234.567,89"},
                      MaskCase{"#,###,###,##0.00", 0, "0,00"},
                      MaskCase{"#,###,###,##0.00", -1234.5, "-1.234,50"},
                      MaskCase{"#,###,###,##0.00", 999.995, "1.000,00"},
                      MaskCase{"#,###,###,##0.000", 1e12, "1.000.000.000.000,000"},
                      MaskCase{",0.000", 1234.5, "1.234,500"},
                      MaskCase{",0.000", 0.0005, "0,001"},
                      MaskCase{",0.00", 2.675, "2,68"}, // the decimal value, not its binary neighbour
                      MaskCase{",0.00", 1.005, "1,01"},
                      MaskCase{",0.00", -0.004, "0,00"},
                      MaskCase{",0", 999.5, "1.000"},
                      MaskCase{"###,###0.0", 1234567.25, "1.234.567,3"},
                      MaskCase{"###,###0", 12, "12"},
                      MaskCase{"#,####0.0000", 12.34567, "12,3457"},
                      MaskCase{"#,####0.0000", 1234.5, "1.234,5000"},
                      MaskCase{"##,###,##0.##", 1234.5, "1.234,5"},
                      MaskCase{"##,###,##0.##", 1234, "1.234"},
                      MaskCase{"##,###,##0.##", 0.004, "0"},
                      MaskCase{"#,###,###,##0.##", 0.125, "0,13"},
                      MaskCase{"#0.#0", 1.5, "1,50"},
                      MaskCase{"0.000", 1234.5, "1234,500"},
                      MaskCase{"#.##", 0.5, ",5"},
                      MaskCase{"R$ #,##0.00", 10, "R$ 10,00"},
                      MaskCase{nullptr, 12.5, "12,5"},
                      MaskCase{nullptr, 3, "3"},
                      MaskCase{nullptr, 0.1 + 0.2, "0,3"},
                      MaskCase{nullptr, -1234567.125, "-1234567,125"},
                      MaskCase{nullptr, 0, "0"}),
    [](const ::testing::TestParamInfo<MaskCase> &info) { return "case" + std::to_string(info.index); });

// Masks come from screens and stored layouts: a long one is shown in full, however many digits
// and separators it asks for.
TEST(Masks, LongMasksShowEveryDigitTheyAskFor)
{
    const QString zeros(500, u'0');
    const QString grouped = dataset::NumberFormat::parse(u',' + zeros + QStringLiteral(".") + zeros).format(-1.5);
    // Sign, 500 whole digits, 166 dots, comma, 500 decimals. 500 is 166 groups of three plus two
    // digits, which is why the text starts with "-00.".
    EXPECT_EQ(grouped.size(), 1 + 500 + 166 + 1 + 500);
    EXPECT_TRUE(grouped.startsWith(QStringLiteral("-00.000.000"))) << grouped.left(20).toStdString();
    EXPECT_TRUE(grouped.endsWith(QStringLiteral("000.001,5") + QString(499, u'0'))) << grouped.right(520).toStdString();

    // 1e300 has 301 digits, and 100 dots fit between their groups.
    EXPECT_EQ(dataset::NumberFormat::parse(QStringLiteral(",0")).format(1e300).size(), 301 + 100);
}

} // namespace
