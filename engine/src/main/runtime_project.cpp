/*
 * Reads a project's file into the process-wide settings and turns individual settings into values
 * the runtime can apply. load_settings has to succeed first, because the other functions look at
 * the settings singleton and never at the file. Unset values are left to defaults or to the
 * caller, and failures are reported and returned as false or null, without exceptions of their
 * own.
 */
#include "main/runtime_project.h"

#include "core/config/project_settings_access.h"
#include "core/io/project_folder.h"
#include "core/io/resource_uid_table.h"
#include "core/io/text_file.h"

#include <godot_cpp/classes/input_map.hpp>
#include <godot_cpp/classes/node.hpp>
#include <godot_cpp/classes/packed_scene.hpp>
#include <godot_cpp/classes/project_settings.hpp>
#include <godot_cpp/classes/resource_loader.hpp>
#include <godot_cpp/classes/window.hpp>
#include <godot_cpp/core/error_macros.hpp>

#include <algorithm>
#include <cstdint>
#include <filesystem>

namespace engine::project {

using godot::String;

namespace {

const char *const PROJECT_FILE = "res://project.godot";
const char *const MAIN_SCENE_SETTING = "application/run/main_scene";
const char *const TICKS_SETTING = "physics/common/physics_ticks_per_second";
const char *const SLEEP_LINEAR_SETTING = "physics/3d/sleep_threshold_linear";
const char *const SLEEP_ANGULAR_SETTING = "physics/3d/sleep_threshold_angular";
const char *const TIME_BEFORE_SLEEP_SETTING = "physics/3d/time_before_sleep";

// The setting's number, or the default when it is unset; a value that is no number is reported and not used.
godot::real_t number_setting(const char *p_name, godot::real_t p_default) {
    const godot::Variant value = godot::ProjectSettings::get_singleton()->get_setting(p_name);
    // Unset is told apart from wrong: a missing setting silently takes the default, while a text
    // value such as "0.5" is reported even though it looks like a number.
    if (value.get_type() == godot::Variant::NIL) {
        return p_default;
    }
    ERR_FAIL_COND_V_MSG(value.get_type() != godot::Variant::INT && value.get_type() != godot::Variant::FLOAT, p_default,
                        String("The project setting ") + p_name + " must be a number, using " + String::num(p_default) +
                            ".");
    return godot::real_t(double(value));
}

} // namespace

bool load_settings() {
    // With an empty root the path below would be just the file name, and would be looked up in the
    // process's working directory.
    ERR_FAIL_COND_V_MSG(ProjectFolder::root().empty(), false,
                        "Cannot load the project: no project folder is set (RuntimeOptions::project_root).");
    const std::string file = (std::filesystem::path(ProjectFolder::root()) / "project.godot").string();
    String text;
    String error;
    ERR_FAIL_COND_V_MSG(!TextFile::read(file, PROJECT_FILE, text, error), false,
                        "Cannot load the project: " + String::utf8(file.c_str()) + ": " + error);
    if (!ProjectSettingsAccess::read(*godot::ProjectSettings::get_singleton(), text, PROJECT_FILE)) {
        return false;
    }
    ResourceUidTable::scan_project();
    // Has to follow the read above, since the actions are taken from the project settings.
    godot::InputMap::get_singleton()->load_from_project_settings();
    return true;
}

std::optional<int> physics_ticks_per_second() {
    const godot::Variant ticks = godot::ProjectSettings::get_singleton()->get_setting(TICKS_SETTING);
    if (ticks.get_type() == godot::Variant::NIL) {
        return std::nullopt;
    }
    // What is no positive integer is refused where the rate is applied.
    const int64_t value = ticks.get_type() == godot::Variant::INT ? int64_t(ticks) : 0;
    // Clamped before narrowing so that a huge value cannot wrap into a plausible one: 4294967356
    // cut to 32 bits would be 60, but here it becomes 2147483647. A value of another type, even
    // the float 60.0, counts as 0 and is refused by the caller.
    return int(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

physics::SleepParameters sleep_parameters() {
    // A default-constructed set supplies the fallbacks, so each setting falls back by itself and
    // the numbers are not repeated here.
    const physics::SleepParameters defaults;
    physics::SleepParameters parameters;
    parameters.linear_threshold = number_setting(SLEEP_LINEAR_SETTING, defaults.linear_threshold);
    parameters.angular_threshold = number_setting(SLEEP_ANGULAR_SETTING, defaults.angular_threshold);
    parameters.time_before_sleep = number_setting(TIME_BEFORE_SLEEP_SETTING, defaults.time_before_sleep);
    return parameters;
}

godot::Node *instance_main_scene(godot::Window &p_root) {
    // The empty fallback makes an unset scene and one set to empty text fail in the same check.
    const String path = godot::ProjectSettings::get_singleton()->get_setting(MAIN_SCENE_SETTING, String());
    ERR_FAIL_COND_V_MSG(path.is_empty(), nullptr,
                        String("The project names no main scene (") + MAIN_SCENE_SETTING + ").");
    const godot::Ref<godot::PackedScene> scene = godot::ResourceLoader::get_singleton()->load(path, "PackedScene");
    // Also catches a resource that loads but is no PackedScene, as the typed Ref is then null.
    ERR_FAIL_COND_V_MSG(scene.is_null(), nullptr, "Cannot load the main scene '" + path + "'.");
    godot::Node *node = scene->instantiate();
    ERR_FAIL_NULL_V_MSG(node, nullptr, "Cannot instantiate the main scene '" + path + "'.");
    // From here the tree owns the node and frees it with its parent; the returned pointer is for
    // access only.
    p_root.add_child(node);
    return node;
}

} // namespace engine::project
