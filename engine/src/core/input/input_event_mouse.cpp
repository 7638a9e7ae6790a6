/*
 * Holds the two positions of a mouse event. They are independent: setting one neither moves nor
 * derives the other, so whoever fills in an event sets both.
 */
#include <godot_cpp/classes/input_event_mouse.hpp>

#include <godot_cpp/core/class_db.hpp>

namespace godot {

void InputEventMouse::set_position(const Vector2 &p_position) {
    position = p_position;
}

Vector2 InputEventMouse::get_position() const {
    return position;
}

void InputEventMouse::set_global_position(const Vector2 &p_global_position) {
    global_position = p_global_position;
}

Vector2 InputEventMouse::get_global_position() const {
    return global_position;
}

// Bound once here for the mouse events built on this class; InputEventMouseMotion binds just its
// own relative and velocity.
void InputEventMouse::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_position", "position"), &InputEventMouse::set_position);
    ClassDB::bind_method(D_METHOD("get_position"), &InputEventMouse::get_position);
    ClassDB::bind_method(D_METHOD("set_global_position", "global_position"), &InputEventMouse::set_global_position);
    ClassDB::bind_method(D_METHOD("get_global_position"), &InputEventMouse::get_global_position);

    ADD_PROPERTY(PropertyInfo(Variant::VECTOR2, "position"), "set_position", "get_position");
    ADD_PROPERTY(PropertyInfo(Variant::VECTOR2, "global_position"), "set_global_position", "get_global_position");
}

} // namespace godot
