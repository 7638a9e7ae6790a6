#pragma once

#include <godot_cpp/classes/project_settings.hpp>

#include <vector>

namespace engine {

// How the runtime fills the project settings, beyond the binding's API.
struct ProjectSettingsAccess {
    // The newest project file format the layer reads.
    static constexpr int CONFIG_VERSION = 5;

    // Replaces the settings with those of a project.godot text; p_path names it in messages. A malformed file
    // is reported as one line "path:line: what is wrong" and changes nothing.
    static bool read(godot::ProjectSettings &p_settings, const godot::String &p_text, const godot::String &p_path);
    // The names in the order the file gave them.
    static std::vector<godot::String> names(const godot::ProjectSettings &p_settings);
    // Each runtime starts with none.
    static void clear_all(godot::ProjectSettings &p_settings);
};

} // namespace engine
