#pragma once

namespace host {

// The share of games won, with the Wilson score interval at 95%: unlike the normal approximation it stays within
// [0, 1] and means something for a handful of games or a rate near 0 or 1.
struct WinRate {
    int wins = 0;
    int games = 0;
    double rate = 0.0;
    double low = 0.0;
    double high = 0.0;

    // No games give a rate of 0 in [0, 1].
    static WinRate of(int wins, int games);
};

} // namespace host
