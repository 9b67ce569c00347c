#pragma once

#include <QDate>
#include <optional>

namespace console {

// The week the console shows, Sunday to Saturday, and the days of it the agent may pick. It never
// goes back before the week of `today` (the server's date).
class WeekStrip {
public:
    // Weekday number of a date: 1 = Sunday ... 7 = Saturday.
    static int weekdayNumber(const QDate &date);

    void showCurrentWeek(const QDate &today);
    void showNextWeek();
    void showPreviousWeek(); // stays on the current week when already there

    QDate today() const { return today_; }
    QDate date(int day) const { return sunday_.addDays(day - 1); } // day 1 (Sunday) ... 7
    QDate monday() const { return date(2); }
    bool isCurrentWeek() const { return sunday_ == currentSunday(); }
    bool canGoBack() const { return !isCurrentWeek(); }
    // Past days cannot be picked.
    bool pickable(int day) const { return date(day) >= today_; }
    // The panel of `date` when it falls in the week shown.
    std::optional<int> dayOf(const QDate &date) const;

private:
    QDate currentSunday() const { return today_.addDays(1 - weekdayNumber(today_)); }

    QDate today_;
    QDate sunday_;
};

} // namespace console
