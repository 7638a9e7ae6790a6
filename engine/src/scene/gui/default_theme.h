#pragma once

#include <godot_cpp/variant/string_name.hpp>
#include <godot_cpp/variant/vector2.hpp>

#include <cstdint>
#include <initializer_list>

namespace godot {
class Control;
} // namespace godot

namespace engine {

// The values of the engine's default theme that decide sizes: constants, the content margins of style boxes
// and the sizes of icons. A theme type without its own value takes its parent class's, as the engine's theme
// lookup does for a control's class.
struct DefaultTheme {
    static constexpr int32_t FONT_SIZE = 16;

    // 0 when neither the type nor a class above it has the constant.
    static int32_t constant(const godot::StringName &p_type, const godot::StringName &p_name);
    // Left plus right and top plus bottom content margins of the style box; zero when there is none.
    static godot::Vector2 style_minimum_size(const godot::StringName &p_type, const godot::StringName &p_style);
    static godot::Vector2 icon_size(const godot::StringName &p_type, const godot::StringName &p_icon);

    // For the control's own class.
    static godot::Vector2 style_minimum_size(const godot::Control &p_control, const godot::StringName &p_style);
    static godot::Vector2 icon_size(const godot::Control &p_control, const godot::StringName &p_icon);
    // The largest of the icons, on each axis.
    static godot::Vector2 largest_icon_size(const godot::Control &p_control,
                                            std::initializer_list<const char *> p_icons);
    // The largest of the style boxes a button draws in its states (normal, hover, pressed, disabled, focus).
    static godot::Vector2 largest_button_style_size(const godot::Control &p_control);
};

} // namespace engine
