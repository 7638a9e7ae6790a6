#pragma once

#include "game_record.h"

#include <string>
#include <vector>

namespace host {

// Game records in full as JSON, so that a game played in a process of its own comes back to the one that reports
// and maps the batch exactly as it was seen.
struct RecordJson {
    static std::string text(const std::vector<GameRecord> &games);
    // False when the text is not records of this form.
    static bool parse(const std::string &text, std::vector<GameRecord> &games);
};

} // namespace host
