/*
 * Describes one key going down, repeating or coming up, with up to three codes for the key plus
 * the character it types. The same class serves as the incoming event and as the pattern in an
 * action, which action_match compares.
 */
#pragma once

#include <godot_cpp/classes/global_constants.hpp>
#include <godot_cpp/classes/input_event_with_modifiers.hpp>

#include <cstdint>

namespace godot {

class InputEventKey : public InputEventWithModifiers {
    GDCLASS(InputEventKey, InputEventWithModifiers)

public:
    InputEventKey() = default;

    void set_pressed(bool p_pressed);
    bool is_pressed() const override;
    void set_keycode(Key p_keycode);
    Key get_keycode() const;
    void set_physical_keycode(Key p_keycode);
    Key get_physical_keycode() const;
    void set_key_label(Key p_label);
    Key get_key_label() const;
    void set_unicode(int64_t p_unicode);
    int64_t get_unicode() const;
    void set_echo(bool p_echo);
    bool is_echo() const override;

    String as_text() const override;
    bool is_action_type() const override { return true; }

protected:
    static void _bind_methods();

private:
    bool pressed = false;
    bool echo = false;
    // KEY_NONE marks a code as not given: with keycode left so and physical_keycode set, same_key
    // goes by the physical key.
    Key keycode = KEY_NONE;
    Key physical_keycode = KEY_NONE;
    Key key_label = KEY_NONE;
    int64_t unicode = 0;

    // Compares by keycode, else by physical keycode, else by label: whichever this event names.
    bool same_key(const InputEventKey &p_event) const;

    // This event is the pattern and p_event the one that arrived; r_status may be null.
    bool action_match(const InputEvent &p_event, bool p_exact_match, engine::ActionStatus *r_status) const override;
};

} // namespace godot
