// rovanel-play: the headless player. Plays the bundled game with the autopilot, or runs one of its tools.

#include "bake_command.h"
#include "check_command.h"
#include "command_line.h"
#include "list_classes_command.h"
#include "new_uid_command.h"
#include "play_command.h"

#include <cstdio>

int main(int argc, char **argv) {
    // A line printed is a line kept, even when a crash follows with the output redirected to a file.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const host::CommandLine command_line(ROVANEL_DEFAULT_PROJECT, ROVANEL_DEFAULT_LIBRARY);
    const std::variant<host::HostOptions, int> parsed = command_line.parse(argc, argv);
    if (const int *status = std::get_if<int>(&parsed)) {
        return *status;
    }
    const host::HostOptions &options = std::get<host::HostOptions>(parsed);
    switch (options.mode) {
    case host::HostOptions::Mode::ListClasses:
        return host::run_list_classes(options);
    case host::HostOptions::Mode::Check:
        return host::run_check(options);
    case host::HostOptions::Mode::BakeNavigation:
        return host::run_bake_navigation(options);
    case host::HostOptions::Mode::NewUid:
        return host::run_new_uid(options);
    case host::HostOptions::Mode::Play:
        break;
    }
    return host::run_play(options);
}
