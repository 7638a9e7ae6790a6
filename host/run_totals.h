#pragma once

#include "game_record.h"
#include "win_rate.h"

#include <cstdint>
#include <map>
#include <vector>

namespace host {

// The figures of a run's games added up, for the closing summary and the report. It points into the games.
struct RunTotals {
    // Games by how they ended.
    std::map<Outcome, int> outcomes;
    int keys_found = 0;
    int hits_taken = 0;
    int cars_spawned = 0;
    int drones_spawned = 0;
    int roof_turret_kills = 0;
    uint64_t frames = 0;
    // Inside the games only.
    double sim_seconds = 0.0;
    // How many games found so many keys, and took so many hits.
    std::map<int, int> keys_distribution;
    std::map<int, int> hits_distribution;
    // The game that took the most wall-clock time; null for no games.
    const GameRecord *slowest = nullptr;

    static RunTotals of(const std::vector<GameRecord> &games);
    int count(Outcome outcome) const;
    // Games that reached the exit, of all played.
    WinRate win_rate() const;
};

} // namespace host
