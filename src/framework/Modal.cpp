#include "framework/Modal.h"

#include <QDialog>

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

} // namespace framework
