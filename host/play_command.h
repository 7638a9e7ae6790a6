#pragma once

#include "host_options.h"

namespace host {

// Plays the project: the games, then the summary, and the report and the map when asked. 0 once it played.
int run_play(const HostOptions &options);

} // namespace host
