#pragma once

#include <QObject>
#include <functional>

namespace framework {

// Runs an event handler the way the message loop of the module treats it: a silent stop ends it
// without a word, any other error is shown in the default error box with its own text (the
// server's message for database errors). Returns whether the handler ran to its end.
bool runHandler(const std::function<void()> &handler);

// Connects a signal to a handler (without the signal's arguments) that runs under runHandler, so
// that handlers may throw.
template <typename Sender, typename Signal>
QMetaObject::Connection onSignal(Sender *sender, Signal signal, QObject *context, std::function<void()> handler)
{
    return QObject::connect(sender, signal, context, [handler = std::move(handler)] { runHandler(handler); });
}

} // namespace framework
