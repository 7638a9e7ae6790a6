#include "run_summary.h"

#include <cstdio>

namespace host {

namespace {

double speed_factor(double sim_seconds, double wall_seconds) {
    return wall_seconds > 0.0 ? sim_seconds / wall_seconds : 0.0;
}

} // namespace

std::string RunSummary::game_line(const GameRecord &game) {
    char line[512];
    std::snprintf(line, sizeof(line),
                  "game %d (seed %llu): %s after %.2f s: %d keys, %d hits, %d cars and %d drones spawned; "
                  "%llu frames in %.2f s wall (x%.0f)",
                  game.number, static_cast<unsigned long long>(game.seed), outcome_name(game.outcome),
                  game.sim_seconds(), game.keys_found(), game.hits_taken(), game.cars_spawned, game.drones_spawned(),
                  static_cast<unsigned long long>(game.frames), game.wall_seconds,
                  speed_factor(game.sim_seconds(), game.wall_seconds));
    return line;
}

std::string RunSummary::totals_line(const std::vector<GameRecord> &games, double sim_seconds, double wall_seconds) {
    int exits = 0;
    int destroyed = 0;
    int out_of_time = 0;
    int keys = 0;
    int hits = 0;
    for (const GameRecord &game : games) {
        exits += game.outcome == Outcome::ExitReached;
        destroyed += game.outcome == Outcome::CarDestroyed;
        out_of_time += game.outcome == Outcome::TimeLimit;
        keys += game.keys_found();
        hits += game.hits_taken();
    }
    char line[512];
    std::snprintf(line, sizeof(line),
                  "%zu games: %d exit_reached, %d car_destroyed, %d time_limit; %d keys, %d hits; "
                  "%.2f s simulated in %.2f s wall (x%.0f)",
                  games.size(), exits, destroyed, out_of_time, keys, hits, sim_seconds, wall_seconds,
                  speed_factor(sim_seconds, wall_seconds));
    return line;
}

std::string RunSummary::menu_line(double sim_seconds) {
    char line[128];
    std::snprintf(line, sizeof(line), "back at the main menu at %.2f s", sim_seconds);
    return line;
}

} // namespace host
