/*
 * Holds the single call in progress, created on the first request and handed to every caller by
 * reference.
 */
#include "data/OpenCall.h"

namespace data {

OpenCall &openCall()
{
    static OpenCall call;
    return call;
}

} // namespace data
