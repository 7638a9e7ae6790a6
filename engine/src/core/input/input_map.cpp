/*
 * Keeps the list of named input actions, each with a deadzone and the events mapped to it, and
 * decides whether an incoming event belongs to an action. The list is a plain vector in the order
 * of adding, so lookups by name scan it and hand back an index. Calls that need an existing action
 * go through require_action, which reports a missing one, while find_action stays silent.
 * Comparing events is left to find_event, which the editing calls use with an exact match and
 * event_action_status with the caller's choice. The project settings can replace the whole list,
 * and InputMapAccess at the end reads it directly for other engine code.
 */
#include <godot_cpp/classes/input_map.hpp>

#include "core/config/project_settings_access.h"
#include "core/input/input_event_access.h"
#include "core/input/input_map_access.h"

#include <godot_cpp/classes/input.hpp>
#include <godot_cpp/classes/input_event_action.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>

#include <algorithm>

namespace godot {

namespace {
const char *const INVALID_EVENT_MESSAGE = "It's not a reference to a valid InputEvent object.";
}

InputMap *InputMap::get_singleton() {
    // Never freed, like the engine's other singletons here; each runtime clears it instead.
    static InputMap *singleton = memnew(InputMap);
    return singleton;
}

// Gives the position in actions, or -1. The index holds until the list changes: with jump, run and
// fire, "run" is 1, but once "jump" is erased it is 0. So callers look it up anew in each call and
// don't keep it.
int InputMap::find_action(const StringName &p_action) const {
    const auto found = std::find_if(actions.begin(), actions.end(),
                                    [&p_action](const Action &p_entry) { return p_entry.name == p_action; });
    return found == actions.end() ? -1 : int(found - actions.begin());
}

// The error macro prints the message and returns -1, so a caller still has to test the index
// before using it.
int InputMap::require_action(const StringName &p_action) const {
    const int index = find_action(p_action);
    ERR_FAIL_COND_V_MSG(index < 0, -1, "The InputMap action \"" + String(p_action) + "\" doesn't exist.");
    return index;
}

bool InputMap::has_action(const StringName &p_action) const {
    return find_action(p_action) >= 0;
}

// Builds a new array of names, so changing the result does not change the map.
TypedArray<StringName> InputMap::get_actions() {
    TypedArray<StringName> result;
    for (const Action &action : actions) {
        result.push_back(action.name);
    }
    return result;
}

// A name that exists is refused, and its entry keeps its deadzone and events. This keeps names
// unique, which find_action depends on because it stops at the first match. The deadzone is
// narrowed to float, so 0.2 reads back as about 0.200000003.
void InputMap::add_action(const StringName &p_action, double p_deadzone) {
    ERR_FAIL_COND_MSG(has_action(p_action), "InputMap already has action \"" + String(p_action) + "\".");
    actions.push_back(Action{p_action, float(p_deadzone), {}});
}

// The action's events go with it, and the actions behind it move down by one index.
void InputMap::erase_action(const StringName &p_action) {
    const int index = require_action(p_action);
    if (index >= 0) {
        actions.erase(actions.begin() + index);
    }
}

void InputMap::action_set_deadzone(const StringName &p_action, double p_deadzone) {
    const int index = require_action(p_action);
    if (index >= 0) {
        actions[index].deadzone = float(p_deadzone);
    }
}

// A missing action is reported and reads as 0.0, which a caller can't tell from a real deadzone of
// zero.
double InputMap::action_get_deadzone(const StringName &p_action) {
    const int index = require_action(p_action);
    return index >= 0 ? actions[index].deadzone : 0.0;
}

// Returns the first mapped event that matches, so with several candidates the one added earliest
// decides what r_status receives. The pointer goes into the action's own vector and is void once
// that vector changes. r_status may be null when just the match matters.
const Ref<InputEvent> *InputMap::find_event(const Action &p_action, const InputEvent &p_event, bool p_exact_match,
                                            engine::ActionStatus *r_status) {
    for (const Ref<InputEvent> &mapped : p_action.events) {
        const int device = mapped->get_device();
        // The wildcard works one way: an event mapped for device -1 accepts an event from device
        // 1, but one mapped for device 0 does not accept an event whose device is -1. As the
        // device is tested first, a mapped event of another device never gets to write r_status.
        if ((device == engine::InputMapAccess::ALL_DEVICES || device == p_event.get_device()) &&
            engine::InputEventAccess::action_match(*mapped.ptr(), p_event, p_exact_match, r_status)) {
            return &mapped;
        }
    }
    return nullptr;
}

// Stores the reference, so the map shares the event object with the caller. The duplicate test
// follows find_event's device rule: with a key mapped for device -1, the same key for device 0 is
// left out, while in the opposite order both are kept.
void InputMap::action_add_event(const StringName &p_action, const Ref<InputEvent> &p_event) {
    ERR_FAIL_COND_MSG(p_event.is_null(), INVALID_EVENT_MESSAGE);
    const int index = require_action(p_action);
    // An event the action already has is not added twice.
    if (index >= 0 && find_event(actions[index], *p_event.ptr(), true, nullptr) == nullptr) {
        actions[index].events.push_back(p_event);
    }
}

// Uses the same exact test as action_add_event, so true means that adding this event would change
// nothing.
bool InputMap::action_has_event(const StringName &p_action, const Ref<InputEvent> &p_event) {
    ERR_FAIL_COND_V_MSG(p_event.is_null(), false, INVALID_EVENT_MESSAGE);
    const int index = require_action(p_action);
    return index >= 0 && find_event(actions[index], *p_event.ptr(), true, nullptr) != nullptr;
}

// Removes one event at most, the first that matches. That can be an event mapped for all devices
// even when p_event names a single device.
void InputMap::action_erase_event(const StringName &p_action, const Ref<InputEvent> &p_event) {
    ERR_FAIL_COND_MSG(p_event.is_null(), INVALID_EVENT_MESSAGE);
    const int index = require_action(p_action);
    if (index < 0) {
        return;
    }
    std::vector<Ref<InputEvent>> &events = actions[index].events;
    const Ref<InputEvent> *found = find_event(actions[index], *p_event.ptr(), true, nullptr);
    if (found == nullptr) {
        return;
    }
    // found points into the vector's storage, so subtracting data() gives the index: the third
    // event gives 2. It must not be used after the erase.
    events.erase(events.begin() + (found - events.data()));
    // The event that held the action down may be the one just removed.
    if (Input::get_singleton()->is_action_pressed(p_action)) {
        Input::get_singleton()->action_release(p_action);
    }
}

// The action itself stays in the map with its deadzone.
void InputMap::action_erase_events(const StringName &p_action) {
    const int index = require_action(p_action);
    if (index >= 0) {
        actions[index].events.clear();
    }
}

// Looks up with find_action, so a missing action gives an empty array without an error. The array
// is new, but it holds the map's own event objects.
TypedArray<InputEvent> InputMap::action_get_events(const StringName &p_action) {
    TypedArray<InputEvent> result;
    const int index = find_action(p_action);
    if (index >= 0) {
        for (const Ref<InputEvent> &event : actions[index].events) {
            result.push_back(event);
        }
    }
    return result;
}

// The null check has to come before the call below, which takes the event by reference.
bool InputMap::event_is_action(const Ref<InputEvent> &p_event, const StringName &p_action, bool p_exact_match) const {
    ERR_FAIL_COND_V_MSG(p_event.is_null(), false, INVALID_EVENT_MESSAGE);
    return event_action_status(*p_event.ptr(), p_action, p_exact_match, nullptr);
}

// The action must exist in the map even when p_event is an action event that names it; otherwise
// the error is reported and the result is false. An action event for another action returns false
// before r_status is written.
bool InputMap::event_action_status(const InputEvent &p_event, const StringName &p_action, bool p_exact_match,
                                   engine::ActionStatus *r_status) const {
    const int index = require_action(p_action);
    if (index < 0) {
        return false;
    }
    // An action event is its own action, whatever the map holds for it.
    if (const InputEventAction *action_event = engine::InputEventAccess::as_action_event(p_event)) {
        if (action_event->get_action() != p_action) {
            return false;
        }
        if (r_status != nullptr) {
            *r_status = engine::InputEventAccess::action_status(*action_event);
        }
        return true;
    }
    return find_event(actions[index], p_event, p_exact_match, r_status) != nullptr;
}

// Each entry is a dictionary with the action's deadzone and its events; events the layer could not make
// (their classes are missing) were read as null and warned about then.
void InputMap::load_from_project_settings() {
    // The settings replace the map: actions added by code before this call are lost.
    actions.clear();
    const String prefix = "input/";
    ProjectSettings *settings = ProjectSettings::get_singleton();
    for (const String &name : engine::ProjectSettingsAccess::names(*settings)) {
        if (!name.begins_with(prefix)) {
            continue;
        }
        // The prefix is 6 characters long, so "input/jump" becomes the action "jump".
        const StringName action(name.substr(prefix.length()));
        const Variant entry = settings->get_setting(name);
        if (entry.get_type() != Variant::DICTIONARY) {
            WARN_PRINT("Input action '" + String(action) +
                       "' of the project settings is no dictionary; it is skipped.");
            continue;
        }
        const Dictionary description = entry;
        // The action has to be added before its events, since action_add_event looks it up by
        // name. An entry without a deadzone gets 0.5, the default that add_action is bound with.
        add_action(action, description.get("deadzone", 0.5));
        const Variant events = description.get("events", Array());
        // A value that is no array counts as an empty list, so the action still exists, just
        // without events.
        const Array list = events.get_type() == Variant::ARRAY ? Array(events) : Array();
        for (int64_t i = 0; i < list.size(); i++) {
            const Ref<InputEvent> event = list[i];
            if (event.is_valid()) {
                action_add_event(action, event);
            }
        }
    }
}

// Registers the methods under the names by which scripts call them. The defaults given here apply
// to calls that come through ClassDB.
void InputMap::_bind_methods() {
    ClassDB::bind_method(D_METHOD("has_action", "action"), &InputMap::has_action);
    ClassDB::bind_method(D_METHOD("load_from_project_settings"), &InputMap::load_from_project_settings);
    ClassDB::bind_method(D_METHOD("get_actions"), &InputMap::get_actions);
    ClassDB::bind_method(D_METHOD("add_action", "action", "deadzone"), &InputMap::add_action, DEFVAL(0.5));
    ClassDB::bind_method(D_METHOD("erase_action", "action"), &InputMap::erase_action);
    ClassDB::bind_method(D_METHOD("action_set_deadzone", "action", "deadzone"), &InputMap::action_set_deadzone);
    ClassDB::bind_method(D_METHOD("action_get_deadzone", "action"), &InputMap::action_get_deadzone);
    ClassDB::bind_method(D_METHOD("action_add_event", "action", "event"), &InputMap::action_add_event);
    ClassDB::bind_method(D_METHOD("action_has_event", "action", "event"), &InputMap::action_has_event);
    ClassDB::bind_method(D_METHOD("action_erase_event", "action", "event"), &InputMap::action_erase_event);
    ClassDB::bind_method(D_METHOD("action_erase_events", "action"), &InputMap::action_erase_events);
    ClassDB::bind_method(D_METHOD("action_get_events", "action"), &InputMap::action_get_events);
    ClassDB::bind_method(D_METHOD("event_is_action", "event", "action", "exact_match"), &InputMap::event_is_action,
                         DEFVAL(false));
}

} // namespace godot

namespace engine {

// Returns a reference, so a missing action needs a vector that outlives the call; the static empty
// one serves for that. The reference to a real action's events must not be kept across a change of
// the action list.
const std::vector<godot::Ref<godot::InputEvent>> &InputMapAccess::action_events(const godot::InputMap &p_map,
                                                                                const godot::StringName &p_action) {
    static const std::vector<godot::Ref<godot::InputEvent>> none;
    const int index = p_map.find_action(p_action);
    return index >= 0 ? p_map.actions[size_t(index)].events : none;
}

// The names are copied, so a caller can change the map while it goes through them.
std::vector<godot::StringName> InputMapAccess::action_names(const godot::InputMap &p_map) {
    std::vector<godot::StringName> result;
    result.reserve(p_map.actions.size());
    for (const godot::InputMap::Action &action : p_map.actions) {
        result.push_back(action.name);
    }
    return result;
}

} // namespace engine
