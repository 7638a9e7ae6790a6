#pragma once

#include <godot_cpp/classes/input_event.hpp>

namespace godot {

// An event that stands for an action by name, without a device event behind it.
class InputEventAction : public InputEvent {
    GDCLASS(InputEventAction, InputEvent)
    friend struct ::engine::InputEventAccess;

public:
    InputEventAction() = default;

    void set_action(const StringName &p_action);
    StringName get_action() const;
    void set_pressed(bool p_pressed);
    bool is_pressed() const override;
    void set_strength(double p_strength);
    double get_strength() const;

    String as_text() const override;
    bool is_action_type() const override { return true; }

protected:
    static void _bind_methods();

private:
    StringName action;
    bool pressed = false;
    float strength = 1.0f;

    bool action_match(const InputEvent &p_event, bool p_exact_match, engine::ActionStatus *r_status) const override;
    bool is_action_event() const override { return true; }
    // What this event says about its own action.
    engine::ActionStatus status() const;
};

} // namespace godot
