#pragma once

#include <QObject>

class QTimer;

namespace console {

// Lets a burst of clicks act once: a click acts only when the timer is idle; every click
// (re)starts the timer, which goes idle again once it fires. Clicking faster than the timer's
// interval therefore acts on the first click only.
class ClickThrottle : public QObject {
    Q_OBJECT
public:
    // The timer (single shot, with its interval set) stays the caller's.
    explicit ClickThrottle(QTimer *timer);

    // Restarts the timer; true when this click acts.
    bool click();

private:
    QTimer *timer_;
    bool idle_ = true;
};

} // namespace console
