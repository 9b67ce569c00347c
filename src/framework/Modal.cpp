/*
 * Sends modal windows to one process-wide handler, or to QDialog::exec while none is set.
 * ScriptedModals installs a handler that captures the object itself, and its destructor clears the
 * handler instead of putting an earlier one back, so two instances must not overlap.
 */
#include "framework/Modal.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>

namespace framework {

namespace {
std::function<int(QDialog *)> &handler()
{
    static std::function<int(QDialog *)> instance;
    return instance;
}
} // namespace

int showModal(QDialog *window) { return handler() ? handler()(window) : window->exec(); }

void setModalHandler(std::function<int(QDialog *)> h) { handler() = std::move(h); }

ScriptedModals::ScriptedModals()
{
    setModalHandler([this](QDialog *window) {
        shown << window->objectName();
        QPointer<QDialog> guard(window);
        // As a modal loop would, give the activation back to the window underneath afterwards.
        QPointer<QWidget> underneath = QApplication::activeWindow();
        // The destructor covers every return below; the QPointer is null if the window underneath
        // was destroyed meanwhile.
        struct Reactivate {
            QPointer<QWidget> &window;
            ~Reactivate()
            {
                if (window) {
                    QApplication::setActiveWindow(window);
                    window->activateWindow();
                    QApplication::processEvents();
                }
            }
        } reactivate{underneath};
        // Drops a result left from an earlier showing, so a step that neither accepts nor rejects
        // yields Rejected.
        window->setResult(QDialog::Rejected);
        window->show();
        QApplication::setActiveWindow(window);
        window->activateWindow();
        QApplication::processEvents();
        if (steps_.isEmpty()) {
            window->reject();
            return int(QDialog::Rejected);
        }
        steps_.takeFirst()(window);
        // A step may delete the window, which must then not be touched again.
        if (!guard)
            return int(QDialog::Rejected);
        const int result = window->result();
        if (window->isVisible())
            window->hide();
        return result;
    });
}

ScriptedModals::~ScriptedModals() { setModalHandler({}); }

ScriptedModals &ScriptedModals::then(Step step)
{
    steps_ << std::move(step);
    return *this;
}

} // namespace framework
