#pragma once

#include <engine/runtime.hpp>

// A runtime whose res:// is tests/engine/data, where the fixtures written as the editor writes them live.
inline engine::RuntimeOptions test_data_project() {
    engine::RuntimeOptions options;
    options.project_root = ROVANEL_TEST_DATA;
    return options;
}
