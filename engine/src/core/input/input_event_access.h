#pragma once

#include "core/input/action_status.h"

#include <godot_cpp/classes/input_event.hpp>
#include <godot_cpp/classes/input_event_action.hpp>
#include <godot_cpp/classes/input_event_with_modifiers.hpp>

namespace engine {

// How events match the events an action is mapped to, beyond the binding's API.
struct InputEventAccess {
    // Whether p_event triggers what p_mapped stands for in an action, and how (when r_status is given).
    static bool action_match(const godot::InputEvent &p_mapped, const godot::InputEvent &p_event, bool p_exact_match,
                             ActionStatus *r_status) {
        return p_mapped.action_match(p_event, p_exact_match, r_status);
    }
    // The event as an action event, or null.
    static const godot::InputEventAction *as_action_event(const godot::InputEvent &p_event) {
        return p_event.is_action_event() ? static_cast<const godot::InputEventAction *>(&p_event) : nullptr;
    }
    // What an action event says about its own action.
    static ActionStatus action_status(const godot::InputEventAction &p_event) { return p_event.status(); }
    // As the engine: a pressed event needs at least the mapped modifiers, an exact match exactly them.
    static bool modifiers_match(const godot::InputEventWithModifiers &p_mapped,
                                const godot::InputEventWithModifiers &p_event, bool p_event_pressed,
                                bool p_exact_match);
    // The held modifiers' text and p_text joined with '+'.
    static godot::String with_modifiers_text(const godot::InputEventWithModifiers &p_event,
                                             const godot::String &p_text);
};

} // namespace engine
