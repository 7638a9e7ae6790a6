/*
 * Works out the frame limit of a game.
 */
#include "host_options.h"

#include <cmath>

namespace host {

namespace {
constexpr double DEFAULT_TICKS_PER_SECOND = 60.0;
constexpr double BUDGET_MARGIN = 10.0;
} // namespace

uint64_t HostOptions::frame_budget() const {
    if (frames > 0) {
        return frames;
    }
    // 300 s give 300 * 60 * 10 = 180000 frames; a fraction rounds up.
    return uint64_t(std::ceil(seconds * DEFAULT_TICKS_PER_SECOND * BUDGET_MARGIN));
}

} // namespace host
