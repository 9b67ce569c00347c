#pragma once

#include <QWidget>

namespace framework {

// Holds back update() of a widget for a scope, without the whole repaint that re-enabling
// updates through setUpdatesEnabled() asks for. For Qt handlers that repaint more than they change:
// the caller repaints what did change.
class UpdatesHeld {
public:
    explicit UpdatesHeld(QWidget &widget) : widget_(widget), held_(widget.testAttribute(Qt::WA_UpdatesDisabled))
    {
        widget_.setAttribute(Qt::WA_UpdatesDisabled, true);
    }
    ~UpdatesHeld() { widget_.setAttribute(Qt::WA_UpdatesDisabled, held_); }
    UpdatesHeld(const UpdatesHeld &) = delete;
    UpdatesHeld &operator=(const UpdatesHeld &) = delete;

private:
    QWidget &widget_;
    bool held_;
};

} // namespace framework
