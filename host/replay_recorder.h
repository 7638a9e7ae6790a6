#pragma once

#include "game_record.h"
#include "world_view.h"

#include <string>
#include <vector>

namespace host {

// What a replay shows at one moment: where the car, the enemies, the drones, the beams and the bursts are, seen
// from above.
struct ReplaySample {
    double at = 0.0;
    bool has_car = false;
    godot::Vector2 car;
    // The car's flat forward, a unit vector in x and z.
    godot::Vector2 forward;
    std::vector<godot::Vector2> enemy_cars;
    std::vector<godot::Vector2> drones;
    std::vector<bool> dropping;
    // Each beam's ends.
    std::vector<godot::Vector2> beams;
    std::vector<godot::Vector2> bursts;
};

// A line on the replay's timeline: a screen coming up, a HUD line, a key found, a hit, a game's start and end.
struct ReplayEvent {
    double at = 0.0;
    std::string kind;
    std::string text;
};

// Keeps what a replay of the run needs, a few times a simulated second, and the run's events. Only a run that
// writes a replay has one.
class ReplayRecorder {
public:
    // Seconds between samples.
    static constexpr double INTERVAL = 0.05;

    void event(double at, const std::string &kind, const std::string &text);
    // The frame, when a sample is due.
    void frame(double now, const WorldView &view);
    // The game's own events, its keys found and hits taken, and the car where it was last seen.
    void game_ended(const GameRecord &game);

    const std::vector<ReplaySample> &samples() const { return samples_; }
    // In the order of their times.
    std::vector<ReplayEvent> events() const;

private:
    std::vector<ReplaySample> samples_;
    std::vector<ReplayEvent> events_;
    double next_sample = 0.0;
};

} // namespace host
