#include "option_checks.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace host {

std::string OptionChecks::seed(const std::string &text) {
    const std::string refused = text + " is not a seed: a whole number from 0 to 18446744073709551615";
    // strtoull would take a sign and wrap "-1" round to the largest seed.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) {
        return refused;
    }
    errno = 0;
    std::strtoull(text.c_str(), nullptr, 10);
    return errno == ERANGE ? refused : std::string();
}

std::string OptionChecks::seconds(const std::string &text) {
    char *end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !(value > 0.0 && value <= MOST_SECONDS)) {
        return text + " is not a number of seconds over 0 and at most 1e9";
    }
    return std::string();
}

} // namespace host
