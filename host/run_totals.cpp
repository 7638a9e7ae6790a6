/*
 * Adds up the game records in one pass, then answers from the sums how many games ended in a given
 * way and what share was won. The result keeps a pointer into the list, so the list must outlive
 * it unchanged.
 */
#include "run_totals.h"

namespace host {

RunTotals RunTotals::of(const std::vector<GameRecord> &games) {
    RunTotals totals;
    for (const GameRecord &game : games) {
        totals.outcomes[game.outcome]++;
        totals.keys_found += game.keys_found();
        totals.hits_taken += game.hits_taken();
        totals.cars_spawned += game.cars_spawned;
        totals.drones_spawned += game.drones_spawned();
        totals.roof_turret_kills += game.roof_turret_kills;
        totals.frames += game.frames;
        totals.sim_seconds += game.sim_seconds();
        totals.keys_distribution[game.keys_found()]++;
        totals.hits_distribution[game.hits_taken()]++;
        // Strictly longer, so the first of equally slow games stays.
        if (totals.slowest == nullptr || game.wall_seconds > totals.slowest->wall_seconds) {
            totals.slowest = &game;
        }
    }
    return totals;
}

int RunTotals::count(Outcome outcome) const {
    // A lookup with [] would insert missing outcomes and cannot be used in a const method.
    const auto found = outcomes.find(outcome);
    return found != outcomes.end() ? found->second : 0;
}

WinRate RunTotals::win_rate() const {
    int games = 0;
    for (const auto &entry : outcomes) {
        games += entry.second;
    }
    return WinRate::of(count(Outcome::ExitReached), games);
}

} // namespace host
