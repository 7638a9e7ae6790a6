#pragma once

#include "host_options.h"

namespace host {

// --check: reads the named files, or every scene, resource and project file under named folders, without running
// anything, and prints each problem as "path:line: message". 0 when every file read.
int run_check(const HostOptions &options);

} // namespace host
