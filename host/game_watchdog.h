#pragma once

#include "game_record.h"
#include "world_view.h"

#include <cstdint>
#include <optional>
#include <string>

namespace host {

// Ends a game that the game itself would not end: the car fell below the level or out of the world, the car has
// not moved a metre in a minute, or the game spent its simulated seconds or its frames.
class GameWatchdog {
public:
    // How deep below the lowest static shape of a level the car is lost.
    static constexpr float KILL_DEPTH = 20.0f;
    // The car is stuck when it stays this close to one place for this long.
    static constexpr float STUCK_DISTANCE = 1.0f;
    static constexpr double STUCK_SECONDS = 60.0;

    GameWatchdog(double seconds, uint64_t frames);

    // A new game, on this level.
    void start(const LevelLayout &layout, double now);
    // How the game ends with this frame, if the host ends it; the reason is kept for reason().
    std::optional<Outcome> judge(const WorldView &view, const GameRecord &game, double now);
    // Why the last game judged was ended, as a sentence.
    const std::string &reason() const { return reason_; }

    // The height below which a car is lost in the level: KILL_DEPTH under its lowest static shape, or under its
    // lowest player spawn point when it has none; nothing when it has neither.
    static std::optional<float> kill_height(const LevelLayout &layout);

private:
    double seconds;
    uint64_t frames;
    std::optional<float> kill_height_;
    godot::Vector3 anchor;
    double anchored_at = 0.0;
    bool anchored = false;
    std::string reason_;

    bool lost(const CarView &car);
    bool stuck(const CarView &car, double now);
};

} // namespace host
