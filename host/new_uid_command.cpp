/*
 * Prints as many new engine uids as the options ask for, one a line.
 */
#include "new_uid_command.h"

#include <engine/runtime.hpp>

#include <cstdio>

namespace host {

int run_new_uid(const HostOptions &options) {
    for (int i = 0; i < options.new_uids; i++) {
        std::printf("%s\n", engine::new_uid().c_str());
    }
    return 0;
}

} // namespace host
