/*
 * Holds one pointer to the most recently constructed call screen; destroying an older screen
 * leaves a newer one registered.
 */
#include "data/CallScreenHandlers.h"

namespace data {

namespace {
CallScreenHandlers *liveScreen = nullptr;
}

CallScreenHandlers::CallScreenHandlers() { liveScreen = this; }

CallScreenHandlers::~CallScreenHandlers()
{
    if (liveScreen == this)
        liveScreen = nullptr;
}

CallScreenHandlers *CallScreenHandlers::live() { return liveScreen; }

} // namespace data
