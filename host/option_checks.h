#pragma once

#include <cstdint>
#include <string>
#include <utility>

namespace host {

// Checks of option values as typed, before they are converted: each gives the reason a value is refused, or an empty
// text for a good one.
struct OptionChecks {
    // The most simulated seconds a game may be given: over thirty years.
    static constexpr double MOST_SECONDS = 1e9;

    // A whole number from 0 to 18446744073709551615, the range of a seed.
    static std::string seed(const std::string &text);
    // The most games one run plays.
    static constexpr int MOST_GAMES = 10000;

    // "A-B": seeds from A to B, at most MOST_GAMES of them.
    static std::string seed_range(const std::string &text);
    // The first and last seed of a range that passed the check.
    static std::pair<uint64_t, uint64_t> seed_range_of(const std::string &text);
    // A whole number of frames from 1 to 10^15.
    static std::string frames(const std::string &text);
    // A file the run can write when it ends: in a folder that exists and may be written, and not a folder itself.
    static std::string output_file(const std::string &text);
    // A number of seconds over 0 and at most MOST_SECONDS: not nan, not infinite.
    static std::string seconds(const std::string &text);
};

} // namespace host
