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
        for (const std::string &line :
             RunSummary::totals_lines(runner.games(), runner.sim_seconds(), runner.wall_seconds())) {
            console.summary_line(line);
        }
    }
    if (runner.games().empty()) {
        console.summary_line(RunSummary::no_game_line(runner.sim_seconds(), runner.idle_frames()));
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
    if (!runner.shortfall().empty()) {
        std::fprintf(stderr, "rovanel-play: played %zu of %d games: %s\n", runner.games().size(), options.games,
                     runner.shortfall().c_str());
        return 1;
    }
    return written ? 0 : 1;
}

} // namespace host
