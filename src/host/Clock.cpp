/*
 * Gives the local time from a replaceable function, or from the system clock while none is set.
 */
#include "host/Clock.h"

namespace host {

namespace {
std::function<QDateTime()> &clock()
{
    static std::function<QDateTime()> instance;
    return instance;
}
} // namespace

QDateTime localNow() { return clock() ? clock()() : QDateTime::currentDateTime(); }

void setLocalClock(std::function<QDateTime()> c) { clock() = std::move(c); }

} // namespace host
