/*
 * Shared base of the button and motion events: it adds a position and a global position, both zero
 * until set, to the modifier state it inherits.
 */
#pragma once

#include <godot_cpp/classes/input_event_with_modifiers.hpp>
#include <godot_cpp/variant/vector2.hpp>

namespace godot {

class InputEventMouse : public InputEventWithModifiers {
    GDCLASS(InputEventMouse, InputEventWithModifiers)

public:
    InputEventMouse() = default;

    void set_position(const Vector2 &p_position);
    Vector2 get_position() const;
    void set_global_position(const Vector2 &p_global_position);
    Vector2 get_global_position() const;

protected:
    static void _bind_methods();

private:
    Vector2 position;
    Vector2 global_position;
};

} // namespace godot
