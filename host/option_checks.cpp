/*
 * Checks option values while they are still text and words the refusal for the user. Whole numbers
 * go through whole_number, which holds the rules on digits and overflow, while the public checks
 * add their own bounds. An empty result means the value passed, and seed_range_of relies on
 * seed_range having passed first.
 */
#include "option_checks.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <unistd.h>

namespace host {

namespace fs = std::filesystem;

namespace {

// The value of a text of digits alone, at most the largest; nothing otherwise. strtoull would take a sign, and wrap
// "-1" round to the largest value.
std::optional<unsigned long long> whole_number(const std::string &text, unsigned long long largest) {
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
        return std::nullopt;
    }
    // strtoull sets errno on overflow but does not clear it on success, so a stale ERANGE would
    // refuse a good number.
    errno = 0;
    const unsigned long long value = std::strtoull(text.c_str(), nullptr, 10);
    // On overflow strtoull returns its largest value, which a limit of UINT64_MAX would let
    // through, hence the separate test of errno.
    if (errno == ERANGE || value > largest) {
        return std::nullopt;
    }
    return value;
}

} // namespace

std::string OptionChecks::seed(const std::string &text) {
    if (!whole_number(text, UINT64_MAX)) {
        return text + " is not a seed: a whole number from 0 to 18446744073709551615";
    }
    return std::string();
}

std::string OptionChecks::seed_range(const std::string &text) {
    // The first dash splits the text. "-5" leaves an empty first part and "1-2-3" leaves "2-3" as
    // the last, and whole_number refuses both.
    const size_t dash = text.find('-');
    const std::optional<unsigned long long> first =
        dash == std::string::npos ? std::nullopt : whole_number(text.substr(0, dash), UINT64_MAX);
    const std::optional<unsigned long long> last =
        dash == std::string::npos ? std::nullopt : whole_number(text.substr(dash + 1), UINT64_MAX);
    if (!first || !last || *first > *last) {
        return text + " is not a range of seeds FIRST-LAST, such as 1-20";
    }
    // The difference is one less than the count: 1-10000 gives 9999 and passes, 1-10001 gives
    // 10000 and is refused. Adding one instead would wrap to 0 for the full range of seeds.
    if (*last - *first >= unsigned(MOST_GAMES)) {
        return text + " holds more than " + std::to_string(MOST_GAMES) + " seeds";
    }
    return std::string();
}

// Text that has not passed seed_range can make stoull throw.
std::pair<uint64_t, uint64_t> OptionChecks::seed_range_of(const std::string &text) {
    const size_t dash = text.find('-');
    return {std::stoull(text.substr(0, dash)), std::stoull(text.substr(dash + 1))};
}

std::string OptionChecks::frames(const std::string &text) {
    const std::optional<unsigned long long> value = whole_number(text, 1000000000000000ull);
    if (!value || *value == 0) {
        return text + " is not a number of frames: a whole number from 1 to 10^15";
    }
    return std::string();
}

std::string OptionChecks::output_file(const std::string &text) {
    const fs::path path(text);
    // A bare file name has no parent path and means the current folder.
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    // With an error code given, is_directory reports a failed lookup as false instead of throwing.
    std::error_code error;
    if (fs::is_directory(path, error)) {
        return "cannot write " + text + ": it is a folder";
    }
    if (!fs::is_directory(folder, error)) {
        return "cannot write " + text + ": no folder " + folder.string();
    }
    if (access(folder.c_str(), W_OK) != 0) {
        return "cannot write " + text + ": the folder " + folder.string() + " is not writable";
    }
    return std::string();
}

std::string OptionChecks::seconds(const std::string &text) {
    char *end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // The end pointer must reach the terminator, so "5s" is refused. The range test is negated
    // because comparisons with nan are false, which refuses nan as well; infinity fails the upper
    // bound.
    if (text.empty() || *end != '\0' || !(value > 0.0 && value <= MOST_SECONDS)) {
        return text + " is not a number of seconds over 0 and at most 1e9";
    }
    return std::string();
}

} // namespace host
