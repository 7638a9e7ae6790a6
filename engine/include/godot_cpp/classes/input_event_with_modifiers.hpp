/*
 * Adds four separate modifier flags, shift, alt, ctrl and meta, to window events, and the mouse
 * events build on it. The flags start false, so the text of a fresh event is empty until a setter
 * marks a key as held.
 */
#pragma once

#include <godot_cpp/classes/input_event_from_window.hpp>

namespace godot {

class InputEventWithModifiers : public InputEventFromWindow {
    GDCLASS(InputEventWithModifiers, InputEventFromWindow)

public:
    InputEventWithModifiers() = default;

    void set_shift_pressed(bool p_pressed);
    bool is_shift_pressed() const;
    void set_alt_pressed(bool p_pressed);
    bool is_alt_pressed() const;
    void set_ctrl_pressed(bool p_pressed);
    bool is_ctrl_pressed() const;
    void set_meta_pressed(bool p_pressed);
    bool is_meta_pressed() const;

    // The held modifiers joined with '+', as "Ctrl+Shift"; empty when none is held.
    String as_text() const override;

protected:
    static void _bind_methods();

private:
    bool shift_pressed = false;
    bool alt_pressed = false;
    bool ctrl_pressed = false;
    bool meta_pressed = false;
};

} // namespace godot
