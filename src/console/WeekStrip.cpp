/*
 * Moves the shown week in steps of seven days from the Sunday that showCurrentWeek() sets, so that
 * call must come first.
 */
#include "console/WeekStrip.h"

namespace console {

// Qt counts Monday 1 to Sunday 7: Sunday gives 7 % 7 + 1 = 1.
int WeekStrip::weekdayNumber(const QDate &date) { return date.dayOfWeek() % 7 + 1; }

void WeekStrip::showCurrentWeek(const QDate &today)
{
    today_ = today;
    sunday_ = currentSunday();
}

void WeekStrip::showNextWeek() { sunday_ = sunday_.addDays(7); }

void WeekStrip::showPreviousWeek()
{
    if (canGoBack())
        sunday_ = sunday_.addDays(-7);
}

std::optional<int> WeekStrip::dayOf(const QDate &date) const
{
    const qint64 offset = sunday_.daysTo(date);
    if (offset < 0 || offset > 6)
        return std::nullopt;
    return int(offset) + 1;
}

} // namespace console
