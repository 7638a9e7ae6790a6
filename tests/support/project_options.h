#pragma once

#include <engine/runtime.hpp>

#include <string>

// A runtime of the project in the folder p_root.
inline engine::RuntimeOptions project_options(const std::string &p_root) {
    engine::RuntimeOptions options;
    options.project_root = p_root;
    return options;
}
