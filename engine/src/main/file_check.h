#pragma once

#include <engine/runtime.hpp>

#include <string>
#include <vector>

namespace engine {

// Reads project, scene and resource files without running anything, collecting what their readers report.
CheckReport check_files(const std::vector<std::string> &p_paths);

} // namespace engine
