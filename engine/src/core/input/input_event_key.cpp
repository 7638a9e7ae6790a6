/*
 * A key event with up to three codes for its key: keycode, physical keycode and label. Both
 * matching and text go by the first of these that is set, in that order. The modifiers come from
 * the base class and are compared and written out through InputEventAccess, while the pressed flag
 * of the incoming event supplies the action status.
 */
#include <godot_cpp/classes/input_event_key.hpp>

#include "core/input/input_event_access.h"

#include <godot_cpp/core/class_db.hpp>

#include "core/input/key_names.h"

namespace godot {

void InputEventKey::set_pressed(bool p_pressed) {
    pressed = p_pressed;
}

bool InputEventKey::is_pressed() const {
    return pressed;
}

void InputEventKey::set_keycode(Key p_keycode) {
    keycode = p_keycode;
}

Key InputEventKey::get_keycode() const {
    return keycode;
}

void InputEventKey::set_physical_keycode(Key p_keycode) {
    physical_keycode = p_keycode;
}

Key InputEventKey::get_physical_keycode() const {
    return physical_keycode;
}

void InputEventKey::set_key_label(Key p_label) {
    key_label = p_label;
}

Key InputEventKey::get_key_label() const {
    return key_label;
}

// Carried along for receivers; neither action_match nor as_text looks at it.
void InputEventKey::set_unicode(int64_t p_unicode) {
    unicode = p_unicode;
}

int64_t InputEventKey::get_unicode() const {
    return unicode;
}

// An echo makes Input::parse_input_event skip its state update, and is_action_pressed refuse the
// event unless echoes are allowed.
void InputEventKey::set_echo(bool p_echo) {
    echo = p_echo;
}

bool InputEventKey::is_echo() const {
    return echo;
}

// The suffix tells which code the name came from: with Ctrl held and just a physical code whose
// name is A, the text is "Ctrl+A (Physical)".
String InputEventKey::as_text() const {
    if (keycode != KEY_NONE) {
        return engine::InputEventAccess::with_modifiers_text(*this, engine::key_name(keycode));
    }
    if (physical_keycode != KEY_NONE) {
        return engine::InputEventAccess::with_modifiers_text(*this, engine::key_name(physical_keycode) + " (Physical)");
    }
    if (key_label != KEY_NONE) {
        return engine::InputEventAccess::with_modifiers_text(*this, engine::key_name(key_label) + " (Unicode)");
    }
    return engine::InputEventAccess::with_modifiers_text(*this, "(Unset)");
}

// This event is the mapped one and picks the code to compare. Once its keycode is set, a different
// keycode in p_event is final, even if the physical codes agree.
bool InputEventKey::same_key(const InputEventKey &p_event) const {
    if (keycode != KEY_NONE) {
        return keycode == p_event.keycode;
    }
    if (physical_keycode != KEY_NONE) {
        return physical_keycode == p_event.physical_keycode;
    }
    // Without the check for KEY_NONE, a mapped event with no code at all would match any event
    // that has no label.
    return key_label != KEY_NONE && key_label == p_event.key_label;
}

// This event's own pressed flag is not compared, so one mapped key serves for press and release
// alike. The cast must be tested first, since the later conditions read through the pointer; on a
// mismatch r_status stays as it was.
bool InputEventKey::action_match(const InputEvent &p_event, bool p_exact_match, engine::ActionStatus *r_status) const {
    const InputEventKey *key = Object::cast_to<InputEventKey>(&p_event);
    if (key == nullptr || !same_key(*key) ||
        !engine::InputEventAccess::modifiers_match(*this, *key, key->pressed, p_exact_match)) {
        return false;
    }
    if (r_status != nullptr) {
        *r_status = engine::ActionStatus::digital(key->pressed);
    }
    return true;
}

void InputEventKey::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_pressed", "pressed"), &InputEventKey::set_pressed);
    ClassDB::bind_method(D_METHOD("set_keycode", "keycode"), &InputEventKey::set_keycode);
    ClassDB::bind_method(D_METHOD("get_keycode"), &InputEventKey::get_keycode);
    ClassDB::bind_method(D_METHOD("set_physical_keycode", "physical_keycode"), &InputEventKey::set_physical_keycode);
    ClassDB::bind_method(D_METHOD("get_physical_keycode"), &InputEventKey::get_physical_keycode);
    ClassDB::bind_method(D_METHOD("set_key_label", "key_label"), &InputEventKey::set_key_label);
    ClassDB::bind_method(D_METHOD("get_key_label"), &InputEventKey::get_key_label);
    ClassDB::bind_method(D_METHOD("set_unicode", "unicode"), &InputEventKey::set_unicode);
    ClassDB::bind_method(D_METHOD("get_unicode"), &InputEventKey::get_unicode);
    ClassDB::bind_method(D_METHOD("set_echo", "echo"), &InputEventKey::set_echo);

    // Each property goes through the accessors bound above, except that is_pressed and is_echo are
    // bound by InputEvent.
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "pressed"), "set_pressed", "is_pressed");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "keycode"), "set_keycode", "get_keycode");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "physical_keycode"), "set_physical_keycode", "get_physical_keycode");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "key_label"), "set_key_label", "get_key_label");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "unicode"), "set_unicode", "get_unicode");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "echo"), "set_echo", "is_echo");
}

} // namespace godot
