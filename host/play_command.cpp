/*
 * Plays the requested games, in this process or through BatchRunner, and turns the outcome into
 * console lines, output files and an exit status. Both ways gather their results in a Played and
 * hand it to finish(), which prints the totals, writes the files and picks the status. A run whose
 * runner reports an error returns 1 before any file is written here.
 */
#include "play_command.h"

#include "batch_runner.h"
#include "console.h"
#include "game_runner.h"
#include "map_writer.h"
#include "project_locator.h"
#include "record_json.h"
#include "replay_writer.h"
#include "report_writer.h"
#include "run_summary.h"
#include "text_file.h"

#include <cstdio>
#include <filesystem>

namespace host {

namespace {

// What a run leaves behind, whether its games were played in this process or in a batch.
struct Played {
    std::vector<GameRecord> games;
    double sim_seconds = 0.0;
    double wall_seconds = 0.0;
    // Why fewer games than asked were played.
    std::string shortfall;
    // What the replay shows, for a run in this process that writes one.
    const ReplayRecorder *replay = nullptr;
};

bool write_outputs(const HostOptions &options, const Played &played) {
    // One failed output does not stop the others: each is tried and reported on its own, and a
    // single failure makes the result false.
    bool written = true;
    std::string error;
    auto failed = [&](const std::string &reason) {
        std::fprintf(stderr, "rovanel-play: %s\n", reason.c_str());
        written = false;
    };
    if (!options.report_file.empty() &&
        !ReportWriter::write(options.report_file, played.games, options.seed, played.wall_seconds, error)) {
        failed(error);
    }
    if (!options.map_file.empty() && !MapWriter::write(options.map_file, played.games, error)) {
        failed(error);
    }
    // The recorder decides here, not the file name. A batch leaves it null and so writes no
    // replay.
    if (played.replay != nullptr &&
        !ReplayWriter::write(options.replay_file, played.games, *played.replay, played.sim_seconds, error)) {
        failed(error);
    }
    if (!options.record_file.empty() && !TextFile::replace(options.record_file, RecordJson::text(played.games))) {
        failed("cannot write the records " + options.record_file);
    }
    return written;
}

// The totals, the outputs and the status of a run.
int finish(const HostOptions &options, Console &console, const Played &played) {
    if (played.games.size() > 1) {
        for (const std::string &line :
             RunSummary::totals_lines(played.games, played.sim_seconds, played.wall_seconds)) {
            console.summary_line(line);
        }
    }
    // Written before the shortfall is looked at, so the games that were played are kept even when
    // the run ends with status 1.
    const bool written = write_outputs(options, played);
    if (!played.shortfall.empty()) {
        std::fprintf(stderr, "rovanel-play: played %zu of %d games: %s\n", played.games.size(), options.games,
                     played.shortfall.c_str());
        return 1;
    }
    return written ? 0 : 1;
}

int play_here(const HostOptions &options, Console &console) {
    GameRunner runner(options, console);
    std::string error;
    if (!runner.run(error)) {
        std::fprintf(stderr, "rovanel-play: %s\n", error.c_str());
        return 1;
    }
    for (const GameRecord &game : runner.games()) {
        console.summary_line(RunSummary::game_line(game));
    }
    if (runner.games().empty()) {
        console.summary_line(RunSummary::no_game_line(runner.sim_seconds(), runner.idle_frames()));
    }
    // The replay is only borrowed from the runner, so the runner has to outlive the call to
    // finish().
    const Played played{runner.games(), runner.sim_seconds(), runner.wall_seconds(), runner.shortfall(),
                        runner.replay() ? &*runner.replay() : nullptr};
    const int status = finish(options, console, played);
    if (runner.back_at_menu()) {
        console.summary_line(RunSummary::menu_line(runner.sim_seconds()));
    }
    // Checked last, when the outputs are already written. A stuck autopilot gives status 1 even if
    // finish() returned 0.
    if (!runner.stuck().empty()) {
        std::fprintf(stderr, "rovanel-play: the autopilot stops: %s\n", runner.stuck().c_str());
        return 1;
    }
    return status;
}

int play_batch(const HostOptions &options, Console &console) {
    if (!is_project_folder(options.project_dir)) {
        std::fprintf(stderr, "rovanel-play: %s\n", no_project_at(options.project_dir).c_str());
        return 1;
    }
    std::error_code ignored;
    // On Linux this link leads to the running executable, so the batch is given the path of this
    // same program. If it cannot be read, the error code keeps it from throwing and the path is
    // empty.
    BatchRunner batch(options, console, std::filesystem::read_symlink("/proc/self/exe", ignored).string());
    std::string error;
    if (!batch.run(error)) {
        std::fprintf(stderr, "rovanel-play: %s\n", error.c_str());
        return 1;
    }
    std::string shortfall;
    for (const std::string &failure : batch.failures()) {
        // Failures "a" and "b" become "a; b". With none the text stays empty, which finish() takes
        // as no shortfall.
        shortfall += (shortfall.empty() ? "" : "; ") + failure;
    }
    return finish(options, console, Played{batch.games(), batch.sim_seconds(), batch.wall_seconds(), shortfall});
}

} // namespace

int run_play(const HostOptions &options) {
    Console console(options.quiet);
    return options.batch ? play_batch(options, console) : play_here(options, console);
}

} // namespace host
