#pragma once

#include <godot_cpp/classes/resource.hpp>
#include <godot_cpp/variant/string_name.hpp>

namespace godot {

class InputEvent : public Resource {
    GDCLASS(InputEvent, Resource)

public:
    // Engine side: what a matching event says about the action it matches.
    struct ActionStatus {
        bool pressed = false;
        double strength = 0.0;

        // Keys and buttons are all or nothing.
        static ActionStatus digital(bool p_pressed) { return ActionStatus{p_pressed, p_pressed ? 1.0 : 0.0}; }
    };

    InputEvent() = default;

    void set_device(int32_t p_device);
    int32_t get_device() const;

    bool is_action(const StringName &p_action, bool p_exact_match = false) const;
    bool is_action_pressed(const StringName &p_action, bool p_allow_echo = false, bool p_exact_match = false) const;
    bool is_action_released(const StringName &p_action, bool p_exact_match = false) const;
    double get_action_strength(const StringName &p_action, bool p_exact_match = false) const;

    virtual bool is_pressed() const;
    virtual bool is_echo() const;
    // Not meaningful for motion events, which are never pressed.
    bool is_released() const;
    virtual String as_text() const;
    // Key, button and action events: the kinds an input map action can be made of.
    virtual bool is_action_type() const;
    bool is_match(const Ref<InputEvent> &p_event, bool p_exact_match = true) const;

    // Engine side: whether p_event triggers what this event stands for in an action, and how.
    virtual bool _action_match(const InputEvent &p_event, bool p_exact_match, ActionStatus *r_status) const;

protected:
    static void _bind_methods();

private:
    int32_t device = 0;

    // False when the event does not match, or the action does not exist (reported).
    bool action_status(const StringName &p_action, bool p_exact_match, ActionStatus &r_status) const;
};

} // namespace godot
