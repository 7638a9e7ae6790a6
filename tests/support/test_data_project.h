#pragma once

#include <engine/runtime.hpp>

#include <string>

// A runtime whose res:// is a folder of tests/engine/data, where fixtures written as the editor writes them live.
inline engine::RuntimeOptions test_data_project(const char *p_folder) {
    engine::RuntimeOptions options;
    options.project_root = std::string(ROVANEL_TEST_DATA) + "/" + p_folder;
    return options;
}
