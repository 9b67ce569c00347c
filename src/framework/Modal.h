#pragma once

#include <functional>

class QDialog;

namespace framework {

// Shows a window modally and returns its result. Tests install a handler that drives the window
// instead of entering a modal loop; an empty handler restores the real behaviour.
int showModal(QDialog *window);
void setModalHandler(std::function<int(QDialog *)> handler);

} // namespace framework
