/*
 * A mouse event for movement, which adds a relative offset and a velocity, both zero until set, to
 * the position and modifiers it inherits.
 */
#pragma once

#include <godot_cpp/classes/input_event_mouse.hpp>

namespace godot {

class InputEventMouseMotion : public InputEventMouse {
    GDCLASS(InputEventMouseMotion, InputEventMouse)

public:
    InputEventMouseMotion() = default;

    void set_relative(const Vector2 &p_relative);
    Vector2 get_relative() const;
    void set_velocity(const Vector2 &p_velocity);
    Vector2 get_velocity() const;

    String as_text() const override;

protected:
    static void _bind_methods();

private:
    Vector2 relative;
    Vector2 velocity;
};

} // namespace godot
