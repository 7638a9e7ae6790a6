#pragma once

#include <godot_cpp/classes/resource.hpp>
#include <godot_cpp/variant/string_name.hpp>

namespace engine {
struct ActionStatus;
struct InputEventAccess;
} // namespace engine

namespace godot {

class InputEvent : public Resource {
    GDCLASS(InputEvent, Resource)
    friend struct ::engine::InputEventAccess;

public:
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

protected:
    static void _bind_methods();

private:
    int32_t device = 0;

    // Whether p_event triggers what this event stands for in an action, and how (when r_status is given).
    virtual bool action_match(const InputEvent &p_event, bool p_exact_match, engine::ActionStatus *r_status) const;
    // Whether this is an InputEventAction; cheaper than a cast, which the input map asks for every action.
    virtual bool is_action_event() const;
    // False when the event does not match, or the action does not exist (reported).
    bool action_status(const StringName &p_action, bool p_exact_match, engine::ActionStatus &r_status) const;
};

} // namespace godot
