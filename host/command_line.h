#pragma once

#include "host_options.h"

#include <string>
#include <variant>

namespace host {

// The options of rovanel-play, read with CLI11.
class CommandLine {
public:
    CommandLine(std::string default_project, std::string default_library);

    // The options, or the exit status when the run ends here: 0 once the help is shown, 2 after one line on
    // stderr for a bad option.
    std::variant<HostOptions, int> parse(int argc, char **argv) const;

private:
    std::string default_project;
    std::string default_library;
};

} // namespace host
