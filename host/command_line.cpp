#include "command_line.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace host {

CommandLine::CommandLine(std::string default_project, std::string default_library)
    : default_project(std::move(default_project)), default_library(std::move(default_library)) {}

std::variant<HostOptions, int> CommandLine::parse(int argc, char **argv) const {
    HostOptions options;
    options.project_dir = default_project;
    options.library = default_library;
    bool no_autopilot = false;
    bool list_classes = false;
    std::vector<std::string> check_paths;
    std::vector<std::string> bake_scenes;

    CLI::App app("Plays the game headless in simulated time, by default with the autopilot.", "rovanel-play");
    app.add_option("PROJECT_DIR", options.project_dir, "The game's project folder")->capture_default_str();
    app.add_option("--library", options.library,
                   "The game extension library (default: the one the project's .gdextension lists for this runtime)")
        ->capture_default_str();
    app.add_option("--seed", options.seed, "Seed of every random generator: a fixed seed repeats a run")
        ->capture_default_str();
    app.add_option("--seconds", options.seconds, "Simulated seconds each game may last")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    app.add_flag("--no-autopilot", no_autopilot, "Run the game without anyone at the controls");
    app.add_option("--games", options.games, "Games to play: restarts from the end screen, then the menu")
        ->capture_default_str()
        ->check(CLI::Range(1, 10000));
    app.add_option("--map", options.map_file, "Write a top-down picture of the run (SVG)");
    app.add_option("--report", options.report_file, "Write a summary of the run (JSON)");
    app.add_flag("--quiet", options.quiet, "Print only the closing summary");
    CLI::Option *list = app.add_flag("--list-classes", list_classes, "List the extension's classes and parents");
    CLI::Option *check = app.add_option("--check", check_paths,
                                        "Read scene, resource and project files, or every "
                                        "such file under folders, and report problems");
    CLI::Option *bake = app.add_option("--bake-navigation", bake_scenes,
                                       "Bake the navigation meshes of scenes and store them in the scene files");
    CLI::Option *uid = app.add_option("--new-uid", options.new_uids, "Print new uids as the editor makes them")
                           ->expected(0, 1)
                           ->default_str("1")
                           ->check(CLI::Range(1, 1000000));
    list->excludes(check)->excludes(bake)->excludes(uid);
    check->excludes(bake)->excludes(uid);
    bake->excludes(uid);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp &) {
        std::fputs(app.help().c_str(), stdout);
        return 0;
    } catch (const CLI::ParseError &error) {
        std::fprintf(stderr, "rovanel-play: %s (see --help)\n", error.what());
        return 2;
    }
    options.autopilot = !no_autopilot;
    if (list_classes) {
        options.mode = HostOptions::Mode::ListClasses;
    } else if (!check_paths.empty()) {
        options.mode = HostOptions::Mode::Check;
        options.paths = check_paths;
    } else if (!bake_scenes.empty()) {
        options.mode = HostOptions::Mode::BakeNavigation;
        options.paths = bake_scenes;
    } else if (uid->count() != 0) {
        options.mode = HostOptions::Mode::NewUid;
    }
    return options;
}

} // namespace host
