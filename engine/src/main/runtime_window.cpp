/*
 * Sizes the root window from the project settings, falling back to 1152 x 648. Width and height
 * are judged separately, so a width of 800 with a height of -1 gives 800 x 648 and one error.
 */
#include "main/runtime_window.h"

#include <godot_cpp/classes/project_settings.hpp>
#include <godot_cpp/classes/window.hpp>
#include <godot_cpp/core/error_macros.hpp>

#include <cstdint>

namespace engine::project {

namespace {

const char *const VIEWPORT_WIDTH_SETTING = "display/window/size/viewport_width";
const char *const VIEWPORT_HEIGHT_SETTING = "display/window/size/viewport_height";
constexpr int32_t DEFAULT_VIEWPORT_WIDTH = 1152;
constexpr int32_t DEFAULT_VIEWPORT_HEIGHT = 648;

int32_t window_dimension(const char *p_setting, int32_t p_default) {
    const godot::Variant value = godot::ProjectSettings::get_singleton()->get_setting(p_setting);
    if (value.get_type() == godot::Variant::NIL) {
        return p_default;
    }
    const int64_t dimension = value.get_type() == godot::Variant::INT ? int64_t(value) : 0;
    // A value that is no integer, such as the float 1280.0, was turned into 0 above and is refused
    // here. The upper bound keeps the cast below from wrapping a value like 3000000000 to a
    // negative size.
    ERR_FAIL_COND_V_MSG(dimension <= 0 || dimension > INT32_MAX, p_default,
                        godot::String(p_setting) + " must be a positive integer (got " + value.stringify() +
                            "), using " + godot::itos(p_default) + ".");
    return int32_t(dimension);
}

} // namespace

void apply_window_size(godot::Window &p_root) {
    p_root.set_size(godot::Vector2i(window_dimension(VIEWPORT_WIDTH_SETTING, DEFAULT_VIEWPORT_WIDTH),
                                    window_dimension(VIEWPORT_HEIGHT_SETTING, DEFAULT_VIEWPORT_HEIGHT)));
}

} // namespace engine::project
