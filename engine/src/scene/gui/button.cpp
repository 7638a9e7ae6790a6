/*
 * Adds a text property to the button and nothing else: the text is stored and read back, while
 * clicks and signals stay with the base class.
 */
#include <godot_cpp/classes/button.hpp>

namespace godot {

Button::Button() = default;

Button::~Button() = default;

void Button::set_text(const String &p_text) {
    text = p_text;
}

String Button::get_text() const {
    return text;
}

void Button::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_text", "text"), &Button::set_text);
    ClassDB::bind_method(D_METHOD("get_text"), &Button::get_text);

    ADD_PROPERTY(PropertyInfo(Variant::STRING, "text", PROPERTY_HINT_MULTILINE_TEXT), "set_text", "get_text");
}

} // namespace godot
