#pragma once

#include "host_options.h"

namespace host {

// --bake-navigation: bakes the navigation mesh of each of a scene's own NavigationRegion3D nodes, as the editor's
// bake button does, and stores the result in the scene file's NavigationMesh section, changing nothing else.
// 0 when every scene was baked.
int run_bake_navigation(const HostOptions &options);

} // namespace host
