#pragma once

#include "game_record.h"

#include <string>
#include <vector>

namespace host {

// The run as JSON: each game's figures, and the totals over the run.
struct ReportWriter {
    static std::string text(const std::vector<GameRecord> &games, uint64_t seed, double wall_seconds);
    // False, with the reason, when the file cannot be written.
    static bool write(const std::string &path, const std::vector<GameRecord> &games, uint64_t seed, double wall_seconds,
                      std::string &error);
};

} // namespace host
