#pragma once

#include <QDateTime>
#include <functional>

namespace host {

// The workstation's clock. Business dates come from the server; this is read only where the
// module compares the two clocks. Tests replace it.
QDateTime localNow();
void setLocalClock(std::function<QDateTime()> clock); // an empty function restores the real clock

} // namespace host
