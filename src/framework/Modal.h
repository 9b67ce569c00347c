#pragma once

#include <QList>
#include <QString>
#include <functional>

class QDialog;

namespace framework {

// Shows a window modally and returns its result. Tests install a handler that drives the window
// instead of entering a modal loop; an empty handler restores the real behaviour.
int showModal(QDialog *window);
void setModalHandler(std::function<int(QDialog *)> handler);

// For tests: each window shown modally is shown without a modal loop and handed to the next
// scripted step, which drives it (keys, clicks) and returns; the window's result is then the
// result of showModal. Without a step left the window is rejected. Records the windows' names.
class ScriptedModals {
public:
    using Step = std::function<void(QDialog *)>;
    ScriptedModals();
    ~ScriptedModals();
    ScriptedModals(const ScriptedModals &) = delete;
    ScriptedModals &operator=(const ScriptedModals &) = delete;

    ScriptedModals &then(Step step);
    QStringList shown; // objectName of every window shown, in order

private:
    QList<Step> steps_;
};

} // namespace framework
