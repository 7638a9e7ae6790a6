/*
 * A mouse motion event, adding relative and velocity to the positions of the base class. Both are
 * stored as given, and neither is worked out from the other or from the position.
 */
#include <godot_cpp/classes/input_event_mouse_motion.hpp>

#include <godot_cpp/core/class_db.hpp>

namespace godot {

namespace {
// Writes a vector as "(3, 4.5)" for the text below.
String vector_text(const Vector2 &p_vector) {
    return "(" + String::num(p_vector.x) + ", " + String::num(p_vector.y) + ")";
}
} // namespace

void InputEventMouseMotion::set_relative(const Vector2 &p_relative) {
    relative = p_relative;
}

Vector2 InputEventMouseMotion::get_relative() const {
    return relative;
}

void InputEventMouseMotion::set_velocity(const Vector2 &p_velocity) {
    velocity = p_velocity;
}

Vector2 InputEventMouseMotion::get_velocity() const {
    return velocity;
}

// Lists the raw values rather than a name for display, and leaves out held modifiers, unlike the
// text of a button event. The position belongs to the base class and is read through its getter.
String InputEventMouseMotion::as_text() const {
    return "InputEventMouseMotion: position=" + vector_text(get_position()) + ", relative=" + vector_text(relative) +
           ", velocity=" + vector_text(velocity);
}

void InputEventMouseMotion::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_relative", "relative"), &InputEventMouseMotion::set_relative);
    ClassDB::bind_method(D_METHOD("get_relative"), &InputEventMouseMotion::get_relative);
    ClassDB::bind_method(D_METHOD("set_velocity", "velocity"), &InputEventMouseMotion::set_velocity);
    ClassDB::bind_method(D_METHOD("get_velocity"), &InputEventMouseMotion::get_velocity);

    ADD_PROPERTY(PropertyInfo(Variant::VECTOR2, "relative"), "set_relative", "get_relative");
    ADD_PROPERTY(PropertyInfo(Variant::VECTOR2, "velocity"), "set_velocity", "get_velocity");
}

} // namespace godot
