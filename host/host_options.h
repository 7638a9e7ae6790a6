#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// What the command line asked for.
struct HostOptions {
    enum class Mode { Play, ListClasses, Check, BakeNavigation, NewUid };

    Mode mode = Mode::Play;
    std::string project_dir;
    // Empty: the libraries the project's .gdextension files pick for the runtime.
    std::string library;
    uint64_t seed = 1;
    // Simulated seconds each game may last.
    double seconds = 300.0;
    // Frames each game may last; 0 for frame_budget()'s default.
    uint64_t frames = 0;
    bool autopilot = true;
    int games = 1;
    // A batch: each game, with the seeds from `seed` on, in a process of its own, `jobs` at a time.
    bool batch = false;
    int jobs = 0;
    std::string map_file;
    std::string report_file;
    std::string replay_file;
    // Where a batch's game writes its records for the batch to read back.
    std::string record_file;
    bool quiet = false;
    // The files or folders of --check, the scenes of --bake-navigation.
    std::vector<std::string> paths;
    // How many uids --new-uid makes.
    int new_uids = 0;

    // The frames a game may last: --frames, or ten times the frames of --seconds at the default 60 physics ticks a
    // second, so that a project whose ticks run far faster ends in frames rather than hours.
    uint64_t frame_budget() const;
};

} // namespace host
