/*
 * Stores the press or release of one mouse button, describes it as text and decides whether it
 * triggers an action. For that decision action_match runs on the event the action is mapped to and
 * receives the incoming event as its argument; button and modifiers must agree, and the status is
 * taken from the incoming one. The setters just store their value, and _bind_methods makes the
 * state available as properties.
 */
#include <godot_cpp/classes/input_event_mouse_button.hpp>

#include "core/input/input_event_access.h"

#include <godot_cpp/core/class_db.hpp>

namespace godot {

namespace {
String button_text(MouseButton p_button) {
    switch (p_button) {
    case MOUSE_BUTTON_LEFT:
        return "Left Mouse Button";
    case MOUSE_BUTTON_RIGHT:
        return "Right Mouse Button";
    case MOUSE_BUTTON_MIDDLE:
        return "Middle Mouse Button";
    case MOUSE_BUTTON_WHEEL_UP:
        return "Mouse Wheel Up";
    case MOUSE_BUTTON_WHEEL_DOWN:
        return "Mouse Wheel Down";
    case MOUSE_BUTTON_WHEEL_LEFT:
        return "Mouse Wheel Left";
    case MOUSE_BUTTON_WHEEL_RIGHT:
        return "Mouse Wheel Right";
    case MOUSE_BUTTON_XBUTTON1:
        return "Mouse Thumb Button 1";
    case MOUSE_BUTTON_XBUTTON2:
        return "Mouse Thumb Button 2";
    // Buttons without a name of their own are shown by number, as in "Button #12".
    default:
        return "Button #" + String::num_int64(p_button);
    }
}
} // namespace

void InputEventMouseButton::set_button_index(MouseButton p_button_index) {
    button_index = p_button_index;
}

MouseButton InputEventMouseButton::get_button_index() const {
    return button_index;
}

void InputEventMouseButton::set_pressed(bool p_pressed) {
    pressed = p_pressed;
}

bool InputEventMouseButton::is_pressed() const {
    return pressed;
}

void InputEventMouseButton::set_double_click(bool p_double_click) {
    double_click = p_double_click;
}

bool InputEventMouseButton::is_double_click() const {
    return double_click;
}

String InputEventMouseButton::as_text() const {
    // Held modifiers are joined in front of the button's name, and the double click is added last:
    // "Left Mouse Button (Double Click)".
    const String text = engine::InputEventAccess::with_modifiers_text(*this, button_text(button_index));
    return double_click ? text + String(" (Double Click)") : text;
}

bool InputEventMouseButton::action_match(const InputEvent &p_event, bool p_exact_match,
                                         engine::ActionStatus *r_status) const {
    // The cast gives null for any other kind of event, so a key press never matches; the test for
    // null must stay first in the condition below.
    const InputEventMouseButton *button = Object::cast_to<InputEventMouseButton>(&p_event);
    if (button == nullptr || button->button_index != button_index ||
        !engine::InputEventAccess::modifiers_match(*this, *button, button->pressed, p_exact_match)) {
        return false;
    }
    // The status is optional, and it is left untouched when the events do not match. Neither the
    // mapped event's pressed state nor double_click is compared, so a release matches too and
    // reports strength 0.
    if (r_status != nullptr) {
        *r_status = engine::ActionStatus::digital(button->pressed);
    }
    return true;
}

void InputEventMouseButton::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_button_index", "button_index"), &InputEventMouseButton::set_button_index);
    ClassDB::bind_method(D_METHOD("get_button_index"), &InputEventMouseButton::get_button_index);
    ClassDB::bind_method(D_METHOD("set_pressed", "pressed"), &InputEventMouseButton::set_pressed);
    ClassDB::bind_method(D_METHOD("set_double_click", "double_click"), &InputEventMouseButton::set_double_click);
    ClassDB::bind_method(D_METHOD("is_double_click"), &InputEventMouseButton::is_double_click);

    // The properties refer to their accessors by name, so the methods are bound first.
    ADD_PROPERTY(PropertyInfo(Variant::INT, "button_index"), "set_button_index", "get_button_index");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "pressed"), "set_pressed", "is_pressed");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "double_click"), "set_double_click", "is_double_click");
}

} // namespace godot
