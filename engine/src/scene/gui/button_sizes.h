#pragma once

#include <godot_cpp/variant/string.hpp>
#include <godot_cpp/variant/vector2.hpp>

namespace godot {
class Button;
} // namespace godot

namespace engine {

// How the buttons of the default theme measure what they show.
struct ButtonSizes {
    // The text on its one line, as the button measures it (no width when it clips or trims its text); nothing
    // for no text. Without the style boxes.
    static godot::Vector2 text_size(const godot::Button &p_button, const godot::String &p_text);
    // The content (the text's size) with an icon beside it, h_separation apart when there is content (or
    // always, with p_always_separate), inside the largest of the button's style boxes.
    static godot::Vector2 with_side_icon(const godot::Button &p_button, godot::Vector2 p_content,
                                         const godot::Vector2 &p_icon, bool p_always_separate = false);
};

} // namespace engine
