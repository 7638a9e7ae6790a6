#pragma once

#include <string>

namespace host {

// Checks of option values as typed, before they are converted: each gives the reason a value is refused, or an empty
// text for a good one.
struct OptionChecks {
    // The most simulated seconds a game may be given: over thirty years.
    static constexpr double MOST_SECONDS = 1e9;

    // A whole number from 0 to 18446744073709551615, the range of a seed.
    static std::string seed(const std::string &text);
    // A whole number of frames from 1 to 10^15.
    static std::string frames(const std::string &text);
    // A file the run can write when it ends: in a folder that exists and may be written, and not a folder itself.
    static std::string output_file(const std::string &text);
    // A number of seconds over 0 and at most MOST_SECONDS: not nan, not infinite.
    static std::string seconds(const std::string &text);
};

} // namespace host
