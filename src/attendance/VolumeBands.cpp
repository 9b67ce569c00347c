/*
 * Climbs from band 1, held in bands[0], so bands[band] is the next one; a quantity equal to a
 * limit stays below it.
 */
#include "attendance/VolumeBands.h"

namespace attendance {

int bandForQuantity(double quantity, const std::array<VolumeBand, volumeBands> &bands)
{
    int band = 1;
    while (band < volumeBands && quantity > bands[band - 1].limit && bands[band].titled)
        ++band;
    return band;
}

} // namespace attendance
