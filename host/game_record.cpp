/*
 * Names outcomes, tells the endings the host forced from those the game reached, and works out a
 * record's figures from its lists.
 */
#include "game_record.h"

#include <algorithm>

namespace host {

namespace {
// The car's hit points: the fifth hit ends the game.
constexpr int HITS_TO_DESTROY = 5;
} // namespace

const char *outcome_name(Outcome outcome) {
    switch (outcome) {
    case Outcome::ExitReached:
        return "exit_reached";
    case Outcome::CarDestroyed:
        return "car_destroyed";
    case Outcome::CarLost:
        return "car_lost";
    case Outcome::Stuck:
        return "stuck";
    case Outcome::TimeLimit:
        return "time_limit";
    case Outcome::FrameLimit:
        return "frame_limit";
    case Outcome::Playing:
        // Playing leaves the switch for the return below it, which also catches a value outside
        // the enum.
        break;
    }
    return "playing";
}

const std::vector<Outcome> &finished_outcomes() {
    static const std::vector<Outcome> outcomes{Outcome::ExitReached, Outcome::CarDestroyed, Outcome::CarLost,
                                               Outcome::Stuck,       Outcome::TimeLimit,    Outcome::FrameLimit};
    return outcomes;
}

bool host_ended(Outcome outcome) {
    return outcome != Outcome::ExitReached && outcome != Outcome::CarDestroyed && outcome != Outcome::Playing;
}

// The keys and hits are left alone, so keys_found() and hits_taken() give the same figures
// afterwards.
void GameRecord::forget_geometry() {
    layout = LevelLayout();
    car_path = {};
    beams = {};
    explosions = {};
    // Each drone's path goes, not the count of drones.
    for (auto &entry : drone_paths) {
        entry.second = {};
    }
}

int GameRecord::keys_found() const {
    return int(std::count_if(keys.begin(), keys.end(), [](const KeyRecord &key) { return key.found_at.has_value(); }));
}

int GameRecord::hits_taken() const {
    const int seen = int(hits.size());
    // A destroyed car with 3 hits seen counts 5, one with 6 seen counts 6; with another outcome 3
    // seen stay 3.
    return outcome == Outcome::CarDestroyed ? std::max(seen, HITS_TO_DESTROY) : seen;
}

} // namespace host
