#include "run_totals.h"

namespace host {

RunTotals RunTotals::of(const std::vector<GameRecord> &games) {
    RunTotals totals;
    for (const GameRecord &game : games) {
        totals.exits_reached += game.outcome == Outcome::ExitReached;
        totals.cars_destroyed += game.outcome == Outcome::CarDestroyed;
        totals.time_limits += game.outcome == Outcome::TimeLimit;
        totals.keys_found += game.keys_found();
        totals.hits_taken += game.hits_taken();
        totals.cars_spawned += game.cars_spawned;
        totals.drones_spawned += game.drones_spawned();
        totals.roof_turret_kills += game.roof_turret_kills;
        totals.frames += game.frames;
        totals.sim_seconds += game.sim_seconds();
    }
    return totals;
}

} // namespace host
