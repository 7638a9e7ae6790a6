#pragma once

#include "console.h"
#include "game_record.h"
#include "host_options.h"
#include "replay_recorder.h"

#include <optional>

#include <string>
#include <vector>

namespace host {

// Runs the project's main scene frame by frame in simulated time, prints what the engine and the HUD say, keeps the
// record of each game, and lets the autopilot play when it is on: the asked number of games, then the main menu.
class GameRunner {
public:
    GameRunner(const HostOptions &options, Console &console);

    // False, with the reason, when the project, the extension, the main scene or a level cannot be loaded.
    bool run(std::string &error);
    const std::vector<GameRecord> &games() const { return games_; }
    // Simulated seconds and wall-clock seconds of the whole run.
    double sim_seconds() const { return sim_seconds_; }
    double wall_seconds() const { return wall_seconds_; }
    // Whether the run ended with the main menu on screen, after its games.
    bool back_at_menu() const { return back_at_menu_; }
    // Why the autopilot stopped on a screen it could not leave; empty when it did not.
    const std::string &stuck() const { return stuck_; }
    // Why the autopilot played fewer games than asked; empty when it played them all, or was not on.
    const std::string &shortfall() const { return shortfall_; }
    // Frames run outside any game, when no game was played.
    uint64_t idle_frames() const { return idle_frames_; }
    // What the replay needs, when one was asked for.
    const std::optional<ReplayRecorder> &replay() const { return replay_; }

private:
    const HostOptions &options;
    Console &console;
    std::vector<GameRecord> games_;
    double sim_seconds_ = 0.0;
    double wall_seconds_ = 0.0;
    bool back_at_menu_ = false;
    std::string stuck_;
    std::string shortfall_;
    uint64_t idle_frames_ = 0;
    std::optional<ReplayRecorder> replay_;

    void warn_of_tick_rate(int ticks_per_second);
    // Sets the shortfall when fewer games than asked were played.
    void fall_short(const std::string &reason);
    // A game over, kept and on the replay.
    void ended(const GameRecord &game);
};

} // namespace host
