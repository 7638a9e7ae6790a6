#pragma once

#include "host_options.h"

namespace host {

// --new-uid [N]: prints N new uids (one by default), one a line, as the editor makes and writes them.
int run_new_uid(const HostOptions &options);

} // namespace host
