#pragma once

#include "core/input/action_status.h"

#include <godot_cpp/classes/input_map.hpp>

#include <vector>

namespace engine {

// What Input, the events and the runtime ask of the InputMap beyond the binding's API.
struct InputMapAccess {
    // A mapped event on this device stands for every device.
    static constexpr int ALL_DEVICES = -1;

    // False when the event is not the action or the action does not exist (reported).
    static bool event_action_status(const godot::InputMap &p_map, const godot::InputEvent &p_event,
                                    const godot::StringName &p_action, bool p_exact_match,
                                    ActionStatus *r_status = nullptr) {
        return p_map.event_action_status(p_event, p_action, p_exact_match, r_status);
    }
    // In the order they were added.
    static std::vector<godot::StringName> action_names(const godot::InputMap &p_map);
    // The action's events in the order they were added, without the copy action_get_events makes; none for a
    // missing action.
    static const std::vector<godot::Ref<godot::InputEvent>> &action_events(const godot::InputMap &p_map,
                                                                           const godot::StringName &p_action);
    // True when the action exists; a missing one is reported with the engine's text.
    static bool check_action(const godot::InputMap &p_map, const godot::StringName &p_action) {
        return p_map.require_action(p_action) >= 0;
    }
    // Each runtime starts with no actions.
    static void clear(godot::InputMap &p_map) { p_map.actions.clear(); }
};

} // namespace engine
