#include "play_command.h"

#include "console.h"
#include "game_runner.h"
#include "map_writer.h"
#include "report_writer.h"
#include "run_summary.h"

#include <cstdio>

namespace host {

int run_play(const HostOptions &options) {
    Console console(options.quiet);
    GameRunner runner(options, console);
    std::string error;
    if (!runner.run(error)) {
        std::fprintf(stderr, "rovanel-play: %s\n", error.c_str());
        return 1;
    }
    for (const GameRecord &game : runner.games()) {
        console.summary_line(RunSummary::game_line(game));
    }
    if (runner.games().size() > 1) {
        console.summary_line(RunSummary::totals_line(runner.games(), runner.sim_seconds(), runner.wall_seconds()));
    }
    if (runner.back_at_menu()) {
        console.summary_line(RunSummary::menu_line(runner.sim_seconds()));
    }
    bool written = true;
    if (!options.report_file.empty() &&
        !ReportWriter::write(options.report_file, runner.games(), options.seed, runner.wall_seconds(), error)) {
        std::fprintf(stderr, "rovanel-play: %s\n", error.c_str());
        written = false;
    }
    if (!options.map_file.empty() && !MapWriter::write(options.map_file, runner.games(), error)) {
        std::fprintf(stderr, "rovanel-play: %s\n", error.c_str());
        written = false;
    }
    if (!runner.stuck().empty()) {
        std::fprintf(stderr, "rovanel-play: the autopilot stops: %s\n", runner.stuck().c_str());
    }
    return written && runner.stuck().empty() ? 0 : 1;
}

} // namespace host
