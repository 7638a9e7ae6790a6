#pragma once

#include <godot_cpp/classes/global_constants.hpp>
#include <godot_cpp/classes/object.hpp>
#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/variant/string_name.hpp>

#include <godot_cpp/templates/hash_map.hpp>

#include <cstdint>
#include <unordered_set>

namespace engine {
struct InputAccess;
} // namespace engine

namespace godot {

class InputEvent;

// What the player holds: actions, keys and mouse buttons, fed by parse_input_event.
class Input : public Object {
    GDCLASS(Input, Object)
    friend struct ::engine::InputAccess;

public:
    static Input *get_singleton();

    bool is_action_pressed(const StringName &p_action, bool p_exact_match = false) const;
    // True from the event that pressed the action until the end of the frame it was pressed for.
    bool is_action_just_pressed(const StringName &p_action, bool p_exact_match = false) const;
    bool is_action_just_released(const StringName &p_action, bool p_exact_match = false) const;
    double get_action_strength(const StringName &p_action, bool p_exact_match = false) const;
    double get_axis(const StringName &p_negative_action, const StringName &p_positive_action) const;
    bool is_key_pressed(Key p_keycode) const;
    bool is_physical_key_pressed(Key p_keycode) const;
    bool is_mouse_button_pressed(MouseButton p_button) const;

    // Changes the action's state only; no event is sent.
    void action_press(const StringName &p_action, double p_strength = 1.0);
    void action_release(const StringName &p_action);
    // Updates what is held from the event, then sends it to the scene tree at once.
    void parse_input_event(const Ref<InputEvent> &p_event);

protected:
    static void _bind_methods();

private:
    // The physics and process frames an event belongs to: the running one, else the next.
    struct FrameStamp {
        uint64_t physics = UINT64_MAX;
        uint64_t process = UINT64_MAX;
    };

    struct ActionState {
        bool pressed = false;
        // Whether the event that set the state matched the action exactly.
        bool exact = false;
        double strength = 0.0;
        FrameStamp pressed_at;
        FrameStamp released_at;
    };

    HashMap<StringName, ActionState> action_states;
    std::unordered_set<int64_t> keys_pressed;
    std::unordered_set<int64_t> physical_keys_pressed;
    std::unordered_set<int64_t> mouse_buttons_pressed;

    static FrameStamp current_frame();
    // Whether the stamp is the current frame of the kind being run (physics or process).
    static bool is_current(const FrameStamp &p_stamp);
    // The state of an existing action, or null: an unknown action is reported.
    const ActionState *state_of(const StringName &p_action, bool p_exact_match) const;
    void set_action_state(const StringName &p_action, bool p_pressed, double p_strength, bool p_exact);
    void update_devices(const InputEvent &p_event);
    void update_actions(const InputEvent &p_event);
};

} // namespace godot
