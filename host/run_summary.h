#pragma once

#include "game_record.h"

#include <string>
#include <vector>

namespace host {

// The closing lines: one per game, the totals and figures when there were several, and the return to the menu.
struct RunSummary {
    static std::string game_line(const GameRecord &game);
    // The outcomes and totals, the win rate with its 95% Wilson interval, the keys and hits per game, the slowest
    // game.
    static std::vector<std::string> totals_lines(const std::vector<GameRecord> &games, double sim_seconds,
                                                 double wall_seconds);
    static std::string menu_line(double sim_seconds);
    // A run in which no game came on screen.
    static std::string no_game_line(double sim_seconds, uint64_t frames);
    // Simulated seconds per wall-clock second.
    static double speed_factor(double sim_seconds, double wall_seconds);
};

} // namespace host
