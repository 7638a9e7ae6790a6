#pragma once

#include "game_record.h"
#include "world_view.h"

#include <chrono>
#include <optional>
#include <unordered_set>

namespace host {

// Keeps the record of the game on screen from what a player sees: keys vanishing as the car takes them, enemies
// appearing, beams and bursts, and hits, counted as a beam, a burst or an enemy's spikes starting to touch the car.
// A game starts when a level with the car appears and ends when that level goes; it reached the exit when the car
// was in the exit with every key, and was destroyed otherwise.
class GameObserver {
public:
    // The seed the games run with, for their records.
    void set_seed(uint64_t value) { seed = value; }
    bool playing() const { return active; }
    const GameRecord &current() const { return record; }

    // Follows one frame. Gives the record of a game that ended with it.
    std::optional<GameRecord> observe(const WorldView &view, const LevelLayout &layout, double now);
    // The engine's counts as the game being played began.
    void set_engine_counts(int objects, int nodes);
    // Ends the game being played, as the time limit does.
    GameRecord stop(Outcome outcome, double now);

private:
    bool active = false;
    int games = 0;
    uint64_t seed = 0;
    GameRecord record;
    std::chrono::steady_clock::time_point wall_start;
    std::unordered_set<uint64_t> touching;
    std::unordered_set<uint64_t> enemy_cars;
    std::unordered_set<uint64_t> seen_beams;
    std::unordered_set<uint64_t> seen_bursts;
    // Enemies that a roof beam reached in the last frame, by id.
    std::unordered_set<uint64_t> under_roof_fire;
    bool car_in_exit = false;
    double next_sample = 0.0;

    void start(const LevelLayout &layout, double now);
    GameRecord finish(Outcome outcome, double now);
    void follow(const WorldView &view, const LevelLayout &layout, double now);
    void follow_keys(const WorldView &view, double now);
    void follow_enemies(const WorldView &view, bool sample);
    void follow_hazards(const WorldView &view, double now);
    void count_roof_kills(const WorldView &view);
    void count_hits(const WorldView &view, double now);
    bool in_exit(const CarView &car, const LevelLayout &layout) const;
};

} // namespace host
