/*
 * Decides frame by frame whether the host must cut a game off. start() fixes the level's kill
 * height and resets the stuck timer, so it has to come before the first judge() of each game.
 * judge() tries its reasons in a fixed order, and the first that holds gives both the outcome and
 * the text for reason().
 */
#include "game_watchdog.h"

#include "world_reach.h"

#include <algorithm>
#include <cstdio>

namespace host {

namespace {

std::string place(const godot::Vector3 &p) {
    char text[96];
    std::snprintf(text, sizeof(text), "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
    return text;
}

} // namespace

GameWatchdog::GameWatchdog(double seconds, uint64_t frames) : seconds(seconds), frames(frames) {}

std::optional<float> GameWatchdog::kill_height(const LevelLayout &layout) {
    std::optional<float> lowest;
    for (const Solid &solid : layout.static_solids) {
        // A solid outside the world must not set the lowest point of the level.
        if (!solid.in_world()) {
            continue;
        }
        float bottom = 0.0f;
        float top = 0.0f;
        solid.vertical_span(bottom, top);
        lowest = std::min(lowest.value_or(bottom), bottom);
    }
    if (!lowest) {
        for (const godot::Vector3 &spawn : layout.player_spawns) {
            lowest = std::min(lowest.value_or(spawn.y), spawn.y);
        }
    }
    if (!lowest) {
        return std::nullopt;
    }
    // A lowest point at -3 m puts the kill height at -23 m.
    return *lowest - KILL_DEPTH;
}

void GameWatchdog::start(const LevelLayout &layout, double now) {
    kill_height_ = kill_height(layout);
    anchored = false;
    anchored_at = now;
    reason_.clear();
}

std::optional<Outcome> GameWatchdog::judge(const WorldView &view, const GameRecord &game, double now) {
    // Without a car in view both car checks are skipped and the anchor stays, but the frame and
    // time limits still apply.
    if (view.has_car && lost(view.car)) {
        return Outcome::CarLost;
    }
    if (view.has_car && stuck(view.car, now)) {
        return Outcome::Stuck;
    }
    char text[160];
    if (game.frames >= frames) {
        std::snprintf(text, sizeof(text), "frame budget of %llu frames spent after %.3f s simulated",
                      static_cast<unsigned long long>(frames), now - game.started_at);
        reason_ = text;
        return Outcome::FrameLimit;
    }
    if (now - game.started_at >= seconds) {
        std::snprintf(text, sizeof(text), "time limit of %g s simulated reached", seconds);
        reason_ = text;
        return Outcome::TimeLimit;
    }
    return std::nullopt;
}

bool GameWatchdog::lost(const CarView &car) {
    if (!in_world(car.position)) {
        reason_ = "the car left the world";
        return true;
    }
    if (kill_height_ && car.position.y < *kill_height_) {
        char text[64];
        std::snprintf(text, sizeof(text), "%.1f m", *kill_height_);
        reason_ = "the car is lost at " + place(car.position) + ", below the level's kill height of " + text;
        return true;
    }
    return false;
}

bool GameWatchdog::stuck(const CarView &car, double now) {
    // The anchor moves only once the car is over a metre from it, so slow creeping adds up to
    // movement while circling on the spot does not. A car anchored at 10 s is stuck from 70 s on.
    if (!anchored || car.position.distance_to(anchor) > STUCK_DISTANCE) {
        anchor = car.position;
        anchored_at = now;
        anchored = true;
        return false;
    }
    if (now - anchored_at < STUCK_SECONDS) {
        return false;
    }
    reason_ = "the car is stuck at " + place(car.position) + ": it has not moved 1 m in 60 s";
    return true;
}

} // namespace host
