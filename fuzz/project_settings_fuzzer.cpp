#include "core/config/project_settings_access.h"
#include "fuzz_runtime.h"

#include <godot_cpp/classes/input_map.hpp>
#include <godot_cpp/classes/project_settings.hpp>

#include <cstddef>
#include <cstdint>

// A project.godot text, read into the settings and applied to the input map as a project start would.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *p_data, size_t p_size) {
    fuzz_runtime();
    const godot::String text = godot::String::utf8(reinterpret_cast<const char *>(p_data), int64_t(p_size));
    if (engine::ProjectSettingsAccess::read(*godot::ProjectSettings::get_singleton(), text, "res://project.godot")) {
        godot::InputMap::get_singleton()->load_from_project_settings();
    }
    return 0;
}
