/*
 * Keeps a label's text and exposes it as a multiline property. The setter just stores the string;
 * no signal or notification follows a change.
 */
#include <godot_cpp/classes/label.hpp>

namespace godot {

Label::Label() = default;

Label::~Label() = default;

void Label::set_text(const String &p_text) {
    text = p_text;
}

String Label::get_text() const {
    return text;
}

void Label::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_text", "text"), &Label::set_text);
    ClassDB::bind_method(D_METHOD("get_text"), &Label::get_text);

    ADD_PROPERTY(PropertyInfo(Variant::STRING, "text", PROPERTY_HINT_MULTILINE_TEXT), "set_text", "get_text");
}

} // namespace godot
