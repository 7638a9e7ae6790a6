/*
 * Plays a batch of games as child processes and gathers their results through files in a temporary
 * folder. Each game has a slot: run gives it a seed and two file paths, start launches its
 * process, and collect completes it from the record and error text the process left. Run launches
 * children up to the job limit, blocks until one ends, then reports the finished slots next in
 * seed order. The folder is deleted at the end, so whatever is needed from its files must be read
 * before that.
 */
#include "batch_runner.h"

#include "record_json.h"
#include "run_summary.h"
#include "run_totals.h"
#include "text_file.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <set>
#include <spawn.h>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace host {

namespace fs = std::filesystem;

// One seed's game: its process while it runs, what it left when it is done.
struct BatchRunner::Slot {
    int index = 0;
    uint64_t seed = 0;
    std::string record;
    std::string errors;
    pid_t pid = 0;
    bool done = false;
    std::vector<GameRecord> games;
    std::string failure;
};

namespace {

// A number of seconds as the child reads back the same double.
std::string exact(double value) {
    // Seventeen significant digits are enough to bring any double back unchanged: 0.1 is written
    // as 0.10000000000000001.
    char text[32];
    std::snprintf(text, sizeof(text), "%.17g", value);
    return text;
}

// The child's own line, without the program's name in front.
std::string without_name(const std::string &line) {
    const std::string name = "rovanel-play: ";
    // Searching backwards from position 0 can match only at the start, so the name further along a
    // line is left in place.
    return line.rfind(name, 0) == 0 ? line.substr(name.size()) : line;
}

// What the process's end says about it.
std::string ending(int status) {
    // The status is the raw value from waitpid, and the exit code in it means something only when
    // no signal ended the process, so the signal is tested first.
    if (WIFSIGNALED(status)) {
        return std::string("killed by signal ") + std::to_string(WTERMSIG(status)) + " (" +
               strsignal(WTERMSIG(status)) + ")";
    }
    return "exit status " + std::to_string(WEXITSTATUS(status));
}

// Blank lines are passed over, and the result is empty when there is no other line; collect then
// falls back on the exit status.
std::string last_line(const std::string &text) {
    std::istringstream stream(text);
    std::string last;
    for (std::string line; std::getline(stream, line);) {
        if (!line.empty()) {
            last = line;
        }
    }
    return last;
}

// "seed 4", "seeds 1, 2, 3", "seeds 1, 2, 3, 4, 5 and 12 more".
std::string seed_list(const std::vector<uint64_t> &seeds) {
    constexpr size_t LISTED = 5;
    std::string text = seeds.size() == 1 ? "seed " : "seeds ";
    for (size_t i = 0; i < seeds.size() && i < LISTED; i++) {
        text += (i == 0 ? "" : ", ") + std::to_string(seeds[i]);
    }
    // Five seeds are listed in full; a sixth adds "and 1 more".
    if (seeds.size() > LISTED) {
        text += " and " + std::to_string(seeds.size() - LISTED) + " more";
    }
    return text;
}

} // namespace

BatchRunner::BatchRunner(const HostOptions &options, Console &console, std::string player)
    : options(options), console(console), player(std::move(player)) {}

double BatchRunner::sim_seconds() const {
    return RunTotals::of(games_).sim_seconds;
}

std::vector<std::string> BatchRunner::arguments(uint64_t seed, const std::string &record) const {
    // The child plays one game, so its record belongs to this seed alone. The optional switches
    // below are added only when they differ from the child's plain run.
    std::vector<std::string> list{player,      options.project_dir,
                                  "--seed",    std::to_string(seed),
                                  "--seconds", exact(options.seconds),
                                  "--frames",  std::to_string(options.frame_budget()),
                                  "--games",   "1",
                                  "--quiet",   "--record",
                                  record};
    if (!options.library.empty()) {
        list.insert(list.end(), {"--library", options.library});
    }
    if (!options.autopilot) {
        list.push_back("--no-autopilot");
    }
    return list;
}

bool BatchRunner::start(Slot &slot, std::string &error) const {
    const std::vector<std::string> list = arguments(slot.seed, slot.record);
    std::vector<char *> argv;
    for (const std::string &argument : list) {
        // The pointers lead into the strings of list, which must stay alive and unchanged until
        // posix_spawn returns.
        argv.push_back(const_cast<char *>(argument.c_str()));
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    // Standard error goes to the slot's own file, from which collect takes the reason for a
    // failure and run the warnings.
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, slot.errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // posix_spawn returns the error number itself, so that value and not errno goes to strerror.
    // It does not search PATH: player has to be a usable path.
    const int failed = posix_spawn(&slot.pid, player.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        error = "cannot start " + player + ": " + std::strerror(failed);
        return false;
    }
    return true;
}

void BatchRunner::collect(Slot &slot, int status) {
    // Set for failures too, or the reporting in run would stop at this slot for good.
    slot.done = true;
    std::string text;
    // The record decides, not the exit status: a process that left at least one readable game
    // counts as played however it ended.
    if (TextFile::read(slot.record, text) && RecordJson::parse(text, slot.games) && !slot.games.empty()) {
        return;
    }
    std::string errors;
    TextFile::read(slot.errors, errors);
    const std::string said = last_line(errors);
    slot.failure = said.empty() ? ending(status) : without_name(said);
}

bool BatchRunner::run(std::string &error) {
    std::string pattern = (fs::temp_directory_path() / "rovanel-batch-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the pattern has to be a writable string, and it then
    // holds the folder's real name.
    if (mkdtemp(pattern.data()) == nullptr) {
        error = "cannot make a folder for the batch in " + fs::temp_directory_path().string();
        return false;
    }
    folder = pattern;
    const auto wall_start = std::chrono::steady_clock::now();
    // Sized once and never resized, because running keeps pointers to its elements.
    std::vector<Slot> slots(size_t(options.games));
    for (size_t i = 0; i < slots.size(); i++) {
        slots[i].index = int(i);
        // Seeds run on from the first: with seed 7 and three games they are 7, 8 and 9.
        slots[i].seed = options.seed + i;
        slots[i].record = folder + "/game-" + std::to_string(i) + ".json";
        slots[i].errors = folder + "/game-" + std::to_string(i) + ".err";
    }
    std::map<pid_t, Slot *> running;
    std::set<std::string> warnings;
    // The seeds without a game, by the reason they have none.
    std::map<std::string, std::vector<uint64_t>> unplayed;
    size_t next = 0;
    size_t reported = 0;
    bool started = true;
    while (reported < slots.size()) {
        // After a failed start no more are launched, but the children already running are still
        // waited for and reported.
        while (started && next < slots.size() && int(running.size()) < options.jobs) {
            started = start(slots[next], error);
            if (started) {
                running[slots[next].pid] = &slots[next];
                next++;
            }
        }
        // Nothing runs and nothing more could be started, so the remaining slots would never be
        // done.
        if (running.empty()) {
            break;
        }
        int status = 0;
        const pid_t pid = waitpid(-1, &status, 0);
        const auto found = running.find(pid);
        // Waiting on -1 takes any child of this process, so a pid that is not one of the batch's
        // is passed over.
        if (found == running.end()) {
            continue;
        }
        // If game 2 ends first, it waits here as done; once game 0 ends, 0 is reported, and once 1
        // ends, 1 and 2 follow together.
        collect(*found->second, status);
        running.erase(found);
        // In the seeds' order, whatever order the processes end in.
        for (; reported < slots.size() && slots[reported].done; reported++) {
            Slot &slot = slots[reported];
            std::string errors;
            TextFile::read(slot.errors, errors);
            std::istringstream lines(errors);
            for (std::string line; std::getline(lines, line);) {
                // A line that several games print is shown once per batch. The failure test comes
                // first so that a failed seed's lines are not entered in the set and cannot hide
                // the same line from a later game.
                if (slot.failure.empty() && warnings.insert(line).second) {
                    std::fprintf(stderr, "%s\n", line.c_str());
                }
            }
            for (GameRecord &game : slot.games) {
                // Numbered by place among the games that were played, from 1, so a seed without a
                // game leaves no gap.
                game.number = int(games_.size()) + 1;
                games_.push_back(game);
                console.summary_line(RunSummary::game_line(games_.back()));
            }
            if (!slot.failure.empty()) {
                unplayed[slot.failure].push_back(slot.seed);
            }
        }
    }
    for (const auto &[reason, seeds] : unplayed) {
        failures_.push_back(seed_list(seeds) + ": " + reason);
    }
    wall_seconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
    // With an error code, remove_all reports trouble there instead of throwing, so a folder that
    // cannot be deleted does not spoil a finished batch.
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    return started;
}

} // namespace host
