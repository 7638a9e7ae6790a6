#pragma once

#include "console.h"
#include "game_record.h"
#include "host_options.h"

#include <string>
#include <vector>

namespace host {

// A batch: each game played by rovanel-play itself in a process of its own, one game with one seed, a number of
// processes at a time. A seed's game is the same whatever else runs beside it; the games come back as their
// records, in the order of their seeds.
class BatchRunner {
public:
    // The player to run for each game: this program.
    BatchRunner(const HostOptions &options, Console &console, std::string player);

    // False, with the reason, when the batch cannot start.
    bool run(std::string &error);
    const std::vector<GameRecord> &games() const { return games_; }
    // The games' simulated seconds, and the wall-clock seconds of the whole batch.
    double sim_seconds() const;
    double wall_seconds() const { return wall_seconds_; }
    // Why the seeds without a game have none, a line per reason: "seeds 5, 9: killed by signal 11 (Segmentation
    // fault)".
    const std::vector<std::string> &failures() const { return failures_; }

private:
    struct Slot;

    const HostOptions &options;
    Console &console;
    std::string player;
    std::string folder;
    std::vector<GameRecord> games_;
    std::vector<std::string> failures_;
    double wall_seconds_ = 0.0;

    std::vector<std::string> arguments(uint64_t seed, const std::string &record) const;
    bool start(Slot &slot, std::string &error) const;
    void collect(Slot &slot, int status);
};

} // namespace host
