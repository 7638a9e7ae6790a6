#pragma once

#include "game_record.h"

#include <cstdint>
#include <vector>

namespace host {

// The figures of a run's games added up, for the closing summary and the report.
struct RunTotals {
    int exits_reached = 0;
    int cars_destroyed = 0;
    int time_limits = 0;
    int keys_found = 0;
    int hits_taken = 0;
    int cars_spawned = 0;
    int drones_spawned = 0;
    int roof_turret_kills = 0;
    uint64_t frames = 0;
    // Inside the games only.
    double sim_seconds = 0.0;

    static RunTotals of(const std::vector<GameRecord> &games);
};

} // namespace host
