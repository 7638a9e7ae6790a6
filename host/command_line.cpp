/*
 * Turns the program's arguments into a HostOptions in one pass: it registers each option with its
 * check, lets CLI11 parse, and then works out the settings that depend on several options. CLI11
 * writes straight into the local variables bound here, so they must stay alive until the parse is
 * done. A seed range becomes a first seed and a number of games, and the option that was given
 * picks the mode. Rules between two options are declared as exclusions, except the seed overflow,
 * which needs the final numbers.
 */
#include "command_line.h"

#include "option_checks.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <thread>

namespace host {

CommandLine::CommandLine(std::string default_project, std::string default_library)
    : default_project(std::move(default_project)), default_library(std::move(default_library)) {}

std::variant<HostOptions, int> CommandLine::parse(int argc, char **argv) const {
    HostOptions options;
    // Set before the options are registered, because capture_default_str copies the value of that
    // moment into the help text.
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
    // The option pointers are kept for those that take part in exclusions or are asked later
    // whether they were given.
    CLI::Option *seed =
        app.add_option("--seed", options.seed, "Seed of every random generator: a fixed seed repeats a run")
            ->capture_default_str()
            ->check(CLI::Validator(OptionChecks::seed, "SEED"));
    app.add_option("--seconds", options.seconds, "Simulated seconds each game may last")
        ->capture_default_str()
        ->check(CLI::Validator(OptionChecks::seconds, "SECONDS"));
    app.add_option("--frames", options.frames,
                   "Frames each game may last (default: ten times the frames of --seconds at 60 ticks a second)")
        ->check(CLI::Validator(OptionChecks::frames, "FRAMES"));
    app.add_flag("--no-autopilot", no_autopilot, "Run the game without anyone at the controls");
    CLI::Option *games = app.add_option("--games", options.games,
                                        "Games to play: restarts from the end screen, then the menu; with --jobs, "
                                        "one game a process with the seeds from --seed on")
                             ->capture_default_str()
                             ->check(CLI::Range(1, OptionChecks::MOST_GAMES));
    CLI::Option *jobs =
        app.add_option("--jobs", options.jobs, "Play a batch: each game in a process of its own, this many at a time")
            ->check(CLI::Range(1, 1024));
    // Kept as text, checked during the parse and split into numbers only afterwards; empty means
    // that --seeds was not given.
    std::string seed_range;
    CLI::Option *seeds = app.add_option("--seeds", seed_range,
                                        "Play a batch of one game for each seed FIRST-LAST, --jobs at a time "
                                        "(default: as many as the machine has cores)")
                             ->check(CLI::Validator(OptionChecks::seed_range, "FIRST-LAST"));
    // An empty group name keeps the option out of the help, though it still parses.
    app.add_option("--record", options.record_file, "Where a batch's game writes its records")->group("");
    app.add_option("--map", options.map_file, "Write a top-down picture of the run (SVG)")
        ->check(CLI::Validator(OptionChecks::output_file, "FILE"));
    app.add_option("--report", options.report_file, "Write a summary of the run (JSON)")
        ->check(CLI::Validator(OptionChecks::output_file, "FILE"));
    app.add_option("--replay", options.replay_file,
                   "Write a page that replays the run from above in a browser, with no other file (HTML)")
        ->check(CLI::Validator(OptionChecks::output_file, "FILE"))
        ->excludes(jobs)
        ->excludes(seeds);
    app.add_flag("--quiet", options.quiet, "Print only the closing summary");
    CLI::Option *list = app.add_flag("--list-classes", list_classes, "List the extension's classes and parents");
    CLI::Option *check = app.add_option("--check", check_paths,
                                        "Read scene, resource and project files, or every "
                                        "such file under folders, and report problems");
    CLI::Option *bake = app.add_option("--bake-navigation", bake_scenes,
                                       "Bake the navigation meshes of scenes and store them in the scene files");
    // The number may be left out: a bare --new-uid then takes the default string, 1.
    CLI::Option *uid = app.add_option("--new-uid", options.new_uids, "Print new uids as the editor makes them")
                           ->expected(0, 1)
                           ->default_str("1")
                           ->check(CLI::Range(1, 1000000));
    // CLI11 applies an exclusion both ways, so each pair of the four modes is named once. At most
    // one of them can be set after the parse, and the order of the mode tests below does not
    // matter.
    list->excludes(check)->excludes(bake)->excludes(uid);
    // A seed range sets both the first seed and the number of games, so neither may be given
    // beside it.
    seeds->excludes(seed)->excludes(games);
    check->excludes(bake)->excludes(uid);
    bake->excludes(uid);

    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp &) {
        // The help request is itself a kind of ParseError, so its handler must stand first;
        // otherwise asking for help would end with status 2.
        std::fputs(app.help().c_str(), stdout);
        return 0;
    } catch (const CLI::ParseError &error) {
        std::fprintf(stderr, "rovanel-play: %s (see --help)\n", error.what());
        return 2;
    }
    options.autopilot = !no_autopilot;
    if (!seed_range.empty()) {
        // The text has passed its validator by now. Both ends belong to the range: 5-8 gives seed
        // 5 and 8 - 5 + 1 = 4 games.
        const std::pair<uint64_t, uint64_t> range = OptionChecks::seed_range_of(seed_range);
        options.seed = range.first;
        options.games = int(range.second - range.first + 1);
    }
    // Giving --jobs is enough to make a batch, even for a single game.
    options.batch = !seed_range.empty() || *jobs;
    if (options.batch && options.jobs == 0) {
        // Reached when --seeds comes without --jobs. hardware_concurrency may return 0 when it
        // cannot tell, hence the minimum of 1.
        options.jobs = int(std::max(1u, std::thread::hardware_concurrency()));
    }
    // The last seed is seed + games - 1. Comparing with the room left above the seed avoids a sum
    // that could wrap: one below the largest seed, 2 games fit (1 > 1 is false) and 3 do not (2 >
    // 1).
    if (options.batch && uint64_t(options.games - 1) > UINT64_MAX - options.seed) {
        std::fprintf(stderr, "rovanel-play: --games: the seeds from %llu on run past the largest seed (see --help)\n",
                     static_cast<unsigned long long>(options.seed));
        return 2;
    }
    if (list_classes) {
        options.mode = HostOptions::Mode::ListClasses;
    } else if (!check_paths.empty()) {
        options.mode = HostOptions::Mode::Check;
        options.paths = check_paths;
    } else if (!bake_scenes.empty()) {
        options.mode = HostOptions::Mode::BakeNavigation;
        options.paths = bake_scenes;
    } else if (uid->count() != 0) {
        // The count tells that the option was given, whatever number came with it.
        options.mode = HostOptions::Mode::NewUid;
    }
    return options;
}

} // namespace host
