#pragma once

#include "host_options.h"

namespace host {

// --list-classes: the extension's classes with their parents, in registration order.
int run_list_classes(const HostOptions &options);

} // namespace host
