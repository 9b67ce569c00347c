/*
 * Answers true to the first click of a burst; the object belongs to the timer and dies with it.
 */
#include "console/ClickThrottle.h"

#include <QTimer>

namespace console {

ClickThrottle::ClickThrottle(QTimer *timer) : QObject(timer), timer_(timer)
{
    connect(timer_, &QTimer::timeout, this, [this] {
        idle_ = true;
        timer_->stop();
    });
}

bool ClickThrottle::click()
{
    const bool acts = idle_;
    idle_ = false;
    timer_->start();
    return acts;
}

} // namespace console
