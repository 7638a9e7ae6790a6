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
    bool autopilot = true;
    int games = 1;
    std::string map_file;
    std::string report_file;
    bool quiet = false;
    // The files or folders of --check, the scenes of --bake-navigation.
    std::vector<std::string> paths;
    // How many uids --new-uid makes.
    int new_uids = 0;
};

} // namespace host
