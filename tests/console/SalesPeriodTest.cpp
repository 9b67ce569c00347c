/*
 * Checks which first and last day, both included, each sales period preset gives for a date passed
 * in, so the results do not depend on the clock.
 */
#include "console/SalesPeriod.h"

#include <gtest/gtest.h>

using namespace console;

namespace {

TEST(SalesPeriod, EachPresetCoversItsDaysFromTheServersDate)
{
    struct Case {
        SalesPeriod period;
        QDate today;
        QDate start;
        QDate end;
    };
    // The dates sit on the edges: February 2032 has 29 days, the month before January lies in the
    // previous year, and 31 March must lead to a February without a 31st. Weeks run from Sunday to
    // Saturday.
    const Case cases[] = {
        {SalesPeriod::Hoje, QDate(2031, 4, 9), QDate(2031, 4, 9), QDate(2031, 4, 9)},
        {SalesPeriod::Ontem, QDate(2031, 3, 1), QDate(2031, 2, 28), QDate(2031, 2, 28)},
        // A Sunday starts its own week.
        {SalesPeriod::EstaSemana, QDate(2031, 4, 6), QDate(2031, 4, 6), QDate(2031, 4, 12)},
        {SalesPeriod::EstaSemana, QDate(2031, 4, 12), QDate(2031, 4, 6), QDate(2031, 4, 12)},
        {SalesPeriod::SemanaPassada, QDate(2031, 4, 6), QDate(2031, 3, 30), QDate(2031, 4, 5)},
        {SalesPeriod::EsteMes, QDate(2032, 2, 10), QDate(2032, 2, 1), QDate(2032, 2, 29)},
        {SalesPeriod::MesPassado, QDate(2031, 4, 9), QDate(2031, 3, 1), QDate(2031, 3, 31)},
        {SalesPeriod::MesPassado, QDate(2031, 1, 15), QDate(2030, 12, 1), QDate(2030, 12, 31)},
        {SalesPeriod::MesPassado, QDate(2031, 3, 31), QDate(2031, 2, 1), QDate(2031, 2, 28)},
    };
    for (const Case &c : cases) {
        const std::optional<DateRange> range = salesPeriodRange(c.period, c.today);
        ASSERT_TRUE(range) << int(c.period);
        EXPECT_EQ(range->start, c.start) << int(c.period) << " " << c.today.toString().toStdString();
        EXPECT_EQ(range->end, c.end) << int(c.period) << " " << c.today.toString().toStdString();
    }
    // A custom period has no range of its own.
    EXPECT_FALSE(salesPeriodRange(SalesPeriod::Personalizado, QDate(2031, 4, 9)));
    // This count of captions holds only while Personalizado is the last value of the enum.
    EXPECT_EQ(salesPeriodCaptions().size(), int(SalesPeriod::Personalizado) + 1);
}

} // namespace
