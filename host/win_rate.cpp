/*
 * Turns wins and games into a rate with its Wilson bounds, computed as a centre and a half-width.
 */
#include "win_rate.h"

#include <algorithm>
#include <cmath>

namespace host {

namespace {
// The standard normal quantile for a two-sided 95% interval.
constexpr double Z = 1.959963984540054;
} // namespace

WinRate WinRate::of(int wins, int games) {
    WinRate result;
    result.wins = wins;
    result.games = games;
    if (games <= 0) {
        result.high = 1.0;
        return result;
    }
    const double n = double(games);
    const double p = double(wins) / n;
    const double z2 = Z * Z;
    const double centre = (p + z2 / (2.0 * n)) / (1.0 + z2 / n);
    const double half = Z / (1.0 + z2 / n) * std::sqrt(p * (1.0 - p) / n + z2 / (4.0 * n * n));
    result.rate = p;
    // With 0 wins in 10 games centre and half are both about 0.139, giving 0 to 0.278; the clamps
    // keep rounding from stepping outside.
    result.low = std::max(0.0, centre - half);
    result.high = std::min(1.0, centre + half);
    return result;
}

} // namespace host
