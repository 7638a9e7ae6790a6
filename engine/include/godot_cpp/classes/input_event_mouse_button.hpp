/*
 * A mouse event for one button: which button, whether it is down and whether this is a double
 * click, on top of the inherited position and modifiers.
 */
#pragma once

#include <godot_cpp/classes/global_constants.hpp>
#include <godot_cpp/classes/input_event_mouse.hpp>

namespace godot {

class InputEventMouseButton : public InputEventMouse {
    GDCLASS(InputEventMouseButton, InputEventMouse)

public:
    InputEventMouseButton() = default;

    void set_button_index(MouseButton p_button_index);
    MouseButton get_button_index() const;
    void set_pressed(bool p_pressed);
    bool is_pressed() const override;
    void set_double_click(bool p_double_click);
    bool is_double_click() const;

    String as_text() const override;
    // Constant, whatever the fields hold: true even for a fresh event with MOUSE_BUTTON_NONE.
    bool is_action_type() const override { return true; }

protected:
    static void _bind_methods();

private:
    MouseButton button_index = MOUSE_BUTTON_NONE;
    bool pressed = false;
    bool double_click = false;

    bool action_match(const InputEvent &p_event, bool p_exact_match, engine::ActionStatus *r_status) const override;
};

} // namespace godot
