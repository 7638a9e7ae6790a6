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

    // As the engine: a pressed event needs at least the mapped modifiers, an exact match exactly them.
    bool _modifiers_match(const InputEventWithModifiers &p_event, bool p_event_pressed, bool p_exact_match) const;
    // The modifier text and the main text joined with '+'.
    String _with_modifiers_text(const String &p_text) const;

private:
    bool shift_pressed = false;
    bool alt_pressed = false;
    bool ctrl_pressed = false;
    bool meta_pressed = false;

    unsigned modifier_bits() const;
};

} // namespace godot
