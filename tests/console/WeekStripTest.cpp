/*
 * Checks the parts behind the console's week strip: the week shown and its pickable days, the look
 * of a day panel under the pointer, and the throttle that turns a burst of clicks into one action.
 * The week logic gets today as an argument, so fixed dates can be used. The panel is driven by
 * events sent to it directly, without being shown. The throttle test runs in real time and needs
 * the event loop for its timer.
 */
#include "console/WeekStrip.h"
#include "console/ClickThrottle.h"
#include "console/WeekdayPanel.h"

#include <QElapsedTimer>
#include <QEnterEvent>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using console::WeekStrip;

namespace {

struct WeekCase {
    QDate today;
    QDate sunday;
    int firstPickable; // panel number of today
};

class CurrentWeek : public ::testing::TestWithParam<WeekCase> {};

TEST_P(CurrentWeek, StartsOnSundayAndOnlyTodayOnwardCanBePicked)
{
    const WeekCase &c = GetParam();
    WeekStrip week;
    week.showCurrentWeek(c.today);
    EXPECT_EQ(week.date(1), c.sunday);
    EXPECT_EQ(week.monday(), c.sunday.addDays(1));
    EXPECT_EQ(week.date(7), c.sunday.addDays(6));
    EXPECT_EQ(WeekStrip::weekdayNumber(c.today), c.firstPickable);
    // dayOf returns an optional, which equals the number only if the date lies in the week shown.
    EXPECT_EQ(week.dayOf(c.today), c.firstPickable);
    // For Wednesday the 16th the number is 4, so panels 1 to 3 are past and 4 to 7 can be picked.
    for (int day = 1; day <= 7; ++day)
        EXPECT_EQ(week.pickable(day), day >= c.firstPickable) << "day " << day;
    EXPECT_TRUE(week.isCurrentWeek());
    EXPECT_FALSE(week.canGoBack());
}

// Sunday leaves all seven days pickable and Saturday only the last. Friday 1 January 2027 is panel
// 6 of a week that began in the old year.
INSTANTIATE_TEST_SUITE_P(Weekdays, CurrentWeek,
                         ::testing::Values(WeekCase{QDate(2026, 12, 16), QDate(2026, 12, 13), 4},   // Wednesday
                                           WeekCase{QDate(2026, 12, 13), QDate(2026, 12, 13), 1},   // Sunday
                                           WeekCase{QDate(2026, 12, 19), QDate(2026, 12, 13), 7},   // Saturday
                                           WeekCase{QDate(2027, 1, 1), QDate(2026, 12, 27), 6})); // across a year

TEST(WeekStrip, MovesByWholeWeeksAndNeverBeforeTheCurrentOne)
{
    WeekStrip week;
    week.showCurrentWeek(QDate(2026, 12, 16));
    // Already on the current week, so this step back must change nothing.
    week.showPreviousWeek();
    EXPECT_EQ(week.date(1), QDate(2026, 12, 13));

    week.showNextWeek();
    week.showNextWeek();
    EXPECT_EQ(week.date(1), QDate(2026, 12, 27));
    EXPECT_TRUE(week.canGoBack());
    // Today, the 16th, is not in the week of the 27th, so there is no panel for it and all seven
    // days lie ahead.
    EXPECT_FALSE(week.dayOf(QDate(2026, 12, 16)).has_value());
    for (int day = 1; day <= 7; ++day)
        EXPECT_TRUE(week.pickable(day));

    week.showPreviousWeek();
    EXPECT_EQ(week.date(1), QDate(2026, 12, 20));
    EXPECT_TRUE(week.canGoBack());
    week.showPreviousWeek();
    EXPECT_TRUE(week.isCurrentWeek());
    EXPECT_FALSE(week.canGoBack());
}

TEST(WeekdayPanel, OnlyAnEnabledDayNotSelectedRisesUnderThePointer)
{
    struct Case {
        bool enabled;
        bool selected;
        QFrame::Shadow underPointer;
    };
    for (const Case &c :
         {Case{true, false, QFrame::Raised}, Case{false, false, QFrame::Plain}, Case{true, true, QFrame::Plain}}) {
        console::WeekdayPanel panel(2, QStringLiteral("Segunda"), QStringLiteral("Seg"));
        panel.setEnabled(c.enabled);
        panel.setSelected(c.selected);
        // The event is sent by hand, so the result does not depend on where the real pointer is.
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(&panel, &enter);
        EXPECT_EQ(panel.frameShadow(), c.underPointer) << c.enabled << c.selected;
    }

    // A raised day that becomes past while the pointer is on it goes flat.
    console::WeekdayPanel panel(2, QStringLiteral("Segunda"), QStringLiteral("Seg"));
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&panel, &enter);
    // No leave event is sent, so disabling the panel must itself remove the raised look.
    panel.setEnabled(false);
    EXPECT_EQ(panel.frameShadow(), QFrame::Plain);
}

TEST(ClickThrottle, ABurstOfClicksActsOnceAndAQuietPauseLetsTheNextOneAct)
{
    QTimer timer;
    timer.setSingleShot(true);
    timer.setInterval(150);
    // The throttle works on the test's timer, which is declared first and therefore destroyed
    // last.
    console::ClickThrottle throttle(&timer);

    EXPECT_TRUE(throttle.click());
    // Each click restarts the wait, so clicking on keeps the throttle closed past one interval.
    QElapsedTimer burst;
    burst.start();
    // Clicks come about every 50 ms against a 150 ms interval. A throttle timed from the first
    // click alone would let one through before the 300 ms are over.
    while (burst.elapsed() < 300) {
        EXPECT_FALSE(throttle.click());
        QTest::qWait(50);
    }
    // qWait keeps processing events, without which the timer could not fire; 250 ms leaves a
    // margin over the interval.
    QTest::qWait(250);
    EXPECT_FALSE(timer.isActive());
    EXPECT_TRUE(throttle.click());
}

} // namespace
