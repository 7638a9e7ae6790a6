/*
 * Keeps the held keys and mouse buttons and the state of each action, fed by events and by
 * scripted presses, and answers polling queries from them. An event enters through
 * parse_input_event, which updates the held sets, then the action states, and last calls the
 * installed dispatch function, so a receiver that queries Input already sees the event applied.
 * Each action state carries the frame stamps of its last press and release, which the "just
 * pressed" and "just released" queries compare with the running frame. The state belongs to one
 * singleton, which InputAccess::clear empties.
 */
#include <godot_cpp/classes/input.hpp>

#include <godot_cpp/classes/engine.hpp>
#include <godot_cpp/classes/input_event_key.hpp>
#include <godot_cpp/classes/input_event_mouse_button.hpp>
#include <godot_cpp/classes/input_map.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>

#include "core/input/action_status.h"
#include "core/input/input_access.h"
#include "core/input/input_dispatch.h"
#include "core/input/input_map_access.h"

namespace engine::input {

namespace {
// While null, parse_input_event still updates the state but sends the event nowhere.
EventDispatch event_dispatch = nullptr;
} // namespace

// Replaces the earlier function, so there is one receiver at a time; null turns sending off.
void set_event_dispatch(EventDispatch p_dispatch) {
    event_dispatch = p_dispatch;
}

} // namespace engine::input

namespace godot {

namespace {
// Code 0 means the event carries no such code and is not stored, or a key event with just one of
// its two codes would show key 0 as held. Pressing a held code or releasing one that is not held
// changes nothing.
void set_held(std::unordered_set<int64_t> &r_held, int64_t p_code, bool p_pressed) {
    if (p_code == 0) {
        return;
    }
    if (p_pressed) {
        r_held.insert(p_code);
    } else {
        r_held.erase(p_code);
    }
}
} // namespace

Input *Input::get_singleton() {
    // Never freed, like the engine's other singletons here; each runtime clears it instead.
    static Input *singleton = memnew(Input);
    return singleton;
}

// Counts of finished frames, as the engine keeps them: the running frame has the count of those before it.
Input::FrameStamp Input::current_frame() {
    const Engine *engine = Engine::get_singleton();
    return FrameStamp{engine->get_physics_frames(), engine->get_process_frames()};
}

// Compares one count, chosen by the kind of frame that is asking. A stamp of physics 10 and
// process 7 is current in a physics frame while that count is 10, and outside one while the
// process count is 7, even if the physics count has reached 12 by then.
bool Input::is_current(const FrameStamp &p_stamp) {
    const FrameStamp now = current_frame();
    if (Engine::get_singleton()->is_in_physics_frame()) {
        return p_stamp.physics == now.physics;
    }
    return p_stamp.process == now.process;
}

// The common gate of the action queries: null when the name is refused, when nothing has set the
// action yet, or when an exact match is asked and the last update was not exact. The pointer leads
// into action_states, so use it before that map changes.
const Input::ActionState *Input::state_of(const StringName &p_action, bool p_exact_match) const {
    if (!engine::InputMapAccess::check_action(*InputMap::get_singleton(), p_action)) {
        return nullptr;
    }
    const ActionState *found = action_states.getptr(p_action);
    if (found == nullptr || (p_exact_match && !found->exact)) {
        return nullptr;
    }
    return found;
}

bool Input::is_action_pressed(const StringName &p_action, bool p_exact_match) const {
    const ActionState *state = state_of(p_action, p_exact_match);
    return state != nullptr && state->pressed;
}

// The action must still be down: one pressed and released within the same frame gives false here
// and true from is_action_just_released.
bool Input::is_action_just_pressed(const StringName &p_action, bool p_exact_match) const {
    const ActionState *state = state_of(p_action, p_exact_match);
    return state != nullptr && state->pressed && is_current(state->pressed_at);
}

bool Input::is_action_just_released(const StringName &p_action, bool p_exact_match) const {
    const ActionState *state = state_of(p_action, p_exact_match);
    return state != nullptr && !state->pressed && is_current(state->released_at);
}

double Input::get_action_strength(const StringName &p_action, bool p_exact_match) const {
    const ActionState *state = state_of(p_action, p_exact_match);
    return state != nullptr ? state->strength : 0.0;
}

// Strengths of 1.0 positive and 0.25 negative give 0.75, and two equal ones cancel out to 0. An
// action without a state counts as 0.
double Input::get_axis(const StringName &p_negative_action, const StringName &p_positive_action) const {
    return get_action_strength(p_positive_action) - get_action_strength(p_negative_action);
}

bool Input::is_key_pressed(Key p_keycode) const {
    return keys_pressed.count(p_keycode) > 0;
}

bool Input::is_physical_key_pressed(Key p_keycode) const {
    return physical_keys_pressed.count(p_keycode) > 0;
}

bool Input::is_mouse_button_pressed(MouseButton p_button) const {
    return mouse_buttons_pressed.count(p_button) > 0;
}

// Stamps are taken just when pressed flips, so the comparison must come before the new value is
// stored. A second press with another strength updates the strength but keeps pressed_at, and so
// does not count as just pressed again.
void Input::set_action_state(const StringName &p_action, bool p_pressed, double p_strength, bool p_exact) {
    ActionState &state = action_states[p_action];
    if (p_pressed && !state.pressed) {
        state.pressed_at = current_frame();
    } else if (!p_pressed && state.pressed) {
        state.released_at = current_frame();
    }
    state.pressed = p_pressed;
    state.strength = p_strength;
    state.exact = p_exact;
}

// Marked exact, so that queries with exact_match see it as well. No event is sent and the held
// keys and buttons stay as they are.
void Input::action_press(const StringName &p_action, double p_strength) {
    if (engine::InputMapAccess::check_action(*InputMap::get_singleton(), p_action)) {
        set_action_state(p_action, true, p_strength, true);
    }
}

void Input::action_release(const StringName &p_action) {
    if (engine::InputMapAccess::check_action(*InputMap::get_singleton(), p_action)) {
        set_action_state(p_action, false, 0.0, true);
    }
}

// A key event feeds both key sets, as its keycode and physical keycode can differ and are asked
// about separately. Other kinds of event leave the sets alone.
void Input::update_devices(const InputEvent &p_event) {
    if (const InputEventKey *key = Object::cast_to<InputEventKey>(&p_event)) {
        set_held(keys_pressed, key->get_keycode(), key->is_pressed());
        set_held(physical_keys_pressed, key->get_physical_keycode(), key->is_pressed());
    } else if (const InputEventMouseButton *button = Object::cast_to<InputEventMouseButton>(&p_event)) {
        set_held(mouse_buttons_pressed, button->get_button_index(), button->is_pressed());
    }
}

void Input::update_actions(const InputEvent &p_event) {
    using engine::InputMapAccess;
    const InputMap &map = *InputMap::get_singleton();
    for (const StringName &action : InputMapAccess::action_names(map)) {
        engine::ActionStatus status;
        // The loose match decides whether the action changes at all; the second, exact one only
        // sets the flag that exact queries check. Actions the event does not match keep their
        // state.
        if (InputMapAccess::event_action_status(map, p_event, action, false, &status)) {
            set_action_state(action, status.pressed, status.strength,
                             InputMapAccess::event_action_status(map, p_event, action, true));
        }
    }
}

void Input::parse_input_event(const Ref<InputEvent> &p_event) {
    ERR_FAIL_COND_MSG(p_event.is_null(), "It's not a reference to a valid InputEvent object.");
    // A held key repeating changes nothing of what is held.
    if (!p_event->is_echo()) {
        update_devices(*p_event.ptr());
        update_actions(*p_event.ptr());
    }
    // Echoes are sent too, although they changed no state; InputEvent::is_action_pressed leaves
    // them out by default.
    if (engine::input::event_dispatch != nullptr) {
        engine::input::event_dispatch(p_event);
    }
}

void Input::_bind_methods() {
    ClassDB::bind_method(D_METHOD("is_action_pressed", "action", "exact_match"), &Input::is_action_pressed,
                         DEFVAL(false));
    ClassDB::bind_method(D_METHOD("is_action_just_pressed", "action", "exact_match"), &Input::is_action_just_pressed,
                         DEFVAL(false));
    ClassDB::bind_method(D_METHOD("is_action_just_released", "action", "exact_match"), &Input::is_action_just_released,
                         DEFVAL(false));
    ClassDB::bind_method(D_METHOD("get_action_strength", "action", "exact_match"), &Input::get_action_strength,
                         DEFVAL(false));
    ClassDB::bind_method(D_METHOD("get_axis", "negative_action", "positive_action"), &Input::get_axis);
    ClassDB::bind_method(D_METHOD("is_key_pressed", "keycode"), &Input::is_key_pressed);
    ClassDB::bind_method(D_METHOD("is_physical_key_pressed", "keycode"), &Input::is_physical_key_pressed);
    ClassDB::bind_method(D_METHOD("is_mouse_button_pressed", "button"), &Input::is_mouse_button_pressed);
    ClassDB::bind_method(D_METHOD("action_press", "action", "strength"), &Input::action_press, DEFVAL(1.0));
    ClassDB::bind_method(D_METHOD("action_release", "action"), &Input::action_release);
    ClassDB::bind_method(D_METHOD("parse_input_event", "event"), &Input::parse_input_event);
}

} // namespace godot

namespace engine {

// The Input object itself stays, so pointers to it remain good. The dispatch function is kept
// outside it and is not reset here.
void InputAccess::clear(godot::Input &p_input) {
    p_input.action_states.clear();
    p_input.keys_pressed.clear();
    p_input.physical_keys_pressed.clear();
    p_input.mouse_buttons_pressed.clear();
}

} // namespace engine
