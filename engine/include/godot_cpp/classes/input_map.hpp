#pragma once

#include <godot_cpp/classes/input_event.hpp>
#include <godot_cpp/classes/object.hpp>
#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/variant/string_name.hpp>
#include <godot_cpp/variant/typed_array.hpp>

#include <vector>

namespace engine {
struct ActionStatus;
struct InputMapAccess;
} // namespace engine

namespace godot {

// The named input actions and the events that make each of them, in the order they were added.
class InputMap : public Object {
    GDCLASS(InputMap, Object)
    friend struct ::engine::InputMapAccess;

public:
    static InputMap *get_singleton();

    bool has_action(const StringName &p_action) const;
    TypedArray<StringName> get_actions();
    void add_action(const StringName &p_action, double p_deadzone = 0.5);
    void erase_action(const StringName &p_action);

    void action_set_deadzone(const StringName &p_action, double p_deadzone);
    double action_get_deadzone(const StringName &p_action);
    void action_add_event(const StringName &p_action, const Ref<InputEvent> &p_event);
    bool action_has_event(const StringName &p_action, const Ref<InputEvent> &p_event);
    void action_erase_event(const StringName &p_action, const Ref<InputEvent> &p_event);
    void action_erase_events(const StringName &p_action);
    TypedArray<InputEvent> action_get_events(const StringName &p_action);
    bool event_is_action(const Ref<InputEvent> &p_event, const StringName &p_action, bool p_exact_match = false) const;
    // Replaces the actions with the project settings' "input/<action>" entries.
    void load_from_project_settings();

protected:
    static void _bind_methods();

private:
    struct Action {
        StringName name;
        float deadzone = 0.5f;
        std::vector<Ref<InputEvent>> events;
    };

    std::vector<Action> actions;

    // -1 when there is no such action.
    int find_action(const StringName &p_action) const;
    // As find_action, reporting a missing action with the engine's text.
    int require_action(const StringName &p_action) const;
    static const Ref<InputEvent> *find_event(const Action &p_action, const InputEvent &p_event, bool p_exact_match,
                                             engine::ActionStatus *r_status);
    // False when the event is not the action or the action does not exist (reported).
    bool event_action_status(const InputEvent &p_event, const StringName &p_action, bool p_exact_match,
                             engine::ActionStatus *r_status) const;
};

} // namespace godot
