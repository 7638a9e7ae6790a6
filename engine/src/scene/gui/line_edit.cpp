/*
 * Stores a line edit's text and placeholder and gives it a minimum size based on a number of
 * characters, not on what is typed. Width is the minimum character count times the advance of one
 * character, height is one line, and the margins of the "normal" style box are added to both.
 */
#include <godot_cpp/classes/line_edit.hpp>

#include "scene/gui/default_theme.h"
#include "scene/gui/text_metrics.h"

namespace godot {

LineEdit::LineEdit() {
    set_focus_mode(FOCUS_ALL);
}

LineEdit::~LineEdit() = default;

Vector2 LineEdit::_get_minimum_size() const {
    const int32_t font_size = get_theme_font_size("font_size");
    // With a minimum of 4 characters and an advance of 10 pixels, for example, the text area would
    // be 40 wide.
    const Vector2 text_size(
        real_t(get_theme_constant("minimum_character_width") * engine::TextMetrics::char_advance(font_size)),
        real_t(engine::TextMetrics::line_height(font_size)));
    // The default theme gives LineEdit (8, 8) here, 4 pixels on each side.
    return text_size + engine::DefaultTheme::style_minimum_size(*this, "normal");
}

void LineEdit::set_text(const String &p_text) {
    // No size update is needed, as the minimum does not depend on the text.
    text = p_text;
}

String LineEdit::get_text() const {
    return text;
}

void LineEdit::set_placeholder(const String &p_text) {
    placeholder = p_text;
}

String LineEdit::get_placeholder() const {
    return placeholder;
}

void LineEdit::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_text", "text"), &LineEdit::set_text);
    ClassDB::bind_method(D_METHOD("get_text"), &LineEdit::get_text);
    ClassDB::bind_method(D_METHOD("set_placeholder", "text"), &LineEdit::set_placeholder);
    ClassDB::bind_method(D_METHOD("get_placeholder"), &LineEdit::get_placeholder);

    ADD_PROPERTY(PropertyInfo(Variant::STRING, "text"), "set_text", "get_text");
    ADD_PROPERTY(PropertyInfo(Variant::STRING, "placeholder_text"), "set_placeholder", "get_placeholder");

    ADD_SIGNAL(MethodInfo("text_changed", PropertyInfo(Variant::STRING, "new_text")));
    ADD_SIGNAL(MethodInfo("text_submitted", PropertyInfo(Variant::STRING, "new_text")));
}

} // namespace godot
