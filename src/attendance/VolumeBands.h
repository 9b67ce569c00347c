#pragma once

#include <array>

namespace attendance {

constexpr int volumeBands = 6;

// One volume band of a price table's row: its quantity limit and whether it has a title (a band
// without a title does not exist).
struct VolumeBand {
    double limit = 0;
    bool titled = false;
};

// The band (1 to 6) that a desired quantity falls into: band 1, then each next band while the
// quantity is above the current band's limit and the next band exists.
int bandForQuantity(double quantity, const std::array<VolumeBand, volumeBands> &bands);

} // namespace attendance
