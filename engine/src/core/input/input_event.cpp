/*
 * The common part of input events: a device number, and the questions about actions, which are
 * passed to InputMapAccess together with the project's InputMap. The answers here for pressed,
 * echo, text and matching are neutral ones, which the concrete event kinds replace with their own.
 * The action questions build on those answers, so an event kind changes their result by supplying
 * them.
 */
#include <godot_cpp/classes/input_event.hpp>

#include "core/input/action_status.h"
#include "core/input/input_map_access.h"

#include <godot_cpp/classes/input_map.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

void InputEvent::set_device(int32_t p_device) {
    device = p_device;
}

int32_t InputEvent::get_device() const {
    return device;
}

// Read r_status only after a true result; the callers below test the result first for that reason.
bool InputEvent::action_status(const StringName &p_action, bool p_exact_match, engine::ActionStatus &r_status) const {
    return engine::InputMapAccess::event_action_status(*InputMap::get_singleton(), *this, p_action, p_exact_match,
                                                       &r_status);
}

bool InputEvent::is_action(const StringName &p_action, bool p_exact_match) const {
    return engine::InputMapAccess::event_action_status(*InputMap::get_singleton(), *this, p_action, p_exact_match);
}

// A held key's repeats count only with p_allow_echo, so by default one long press answers true
// once.
bool InputEvent::is_action_pressed(const StringName &p_action, bool p_allow_echo, bool p_exact_match) const {
    engine::ActionStatus status;
    return action_status(p_action, p_exact_match, status) && status.pressed && (p_allow_echo || !is_echo());
}

// Not the opposite of is_action_pressed: an event that does not match the action gives false from
// both.
bool InputEvent::is_action_released(const StringName &p_action, bool p_exact_match) const {
    engine::ActionStatus status;
    return action_status(p_action, p_exact_match, status) && !status.pressed;
}

double InputEvent::get_action_strength(const StringName &p_action, bool p_exact_match) const {
    engine::ActionStatus status;
    return action_status(p_action, p_exact_match, status) ? status.strength : 0.0;
}

bool InputEvent::is_pressed() const {
    return false;
}

bool InputEvent::is_echo() const {
    return false;
}

// An event kind that keeps the base is_pressed therefore counts as released.
bool InputEvent::is_released() const {
    return !is_pressed();
}

String InputEvent::as_text() const {
    return String();
}

bool InputEvent::is_action_type() const {
    return false;
}

// This event takes the mapped side and p_event the incoming one, and the order matters: without
// exact match, a mapped S accepts a pressed Ctrl+S, but a mapped Ctrl+S refuses a pressed S. A
// null reference matches nothing.
bool InputEvent::is_match(const Ref<InputEvent> &p_event, bool p_exact_match) const {
    return p_event.is_valid() && action_match(*p_event.ptr(), p_exact_match, nullptr);
}

bool InputEvent::action_match(const InputEvent &, bool, engine::ActionStatus *) const {
    return false;
}

// InputEventAccess::as_action_event does a static cast on the strength of this answer, so true is
// allowed only for an InputEventAction.
bool InputEvent::is_action_event() const {
    return false;
}

void InputEvent::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_device", "device"), &InputEvent::set_device);
    ClassDB::bind_method(D_METHOD("get_device"), &InputEvent::get_device);
    ClassDB::bind_method(D_METHOD("is_action", "action", "exact_match"), &InputEvent::is_action, DEFVAL(false));
    ClassDB::bind_method(D_METHOD("is_action_pressed", "action", "allow_echo", "exact_match"),
                         &InputEvent::is_action_pressed, DEFVAL(false), DEFVAL(false));
    ClassDB::bind_method(D_METHOD("is_action_released", "action", "exact_match"), &InputEvent::is_action_released,
                         DEFVAL(false));
    ClassDB::bind_method(D_METHOD("get_action_strength", "action", "exact_match"), &InputEvent::get_action_strength,
                         DEFVAL(false));
    ClassDB::bind_method(D_METHOD("is_pressed"), &InputEvent::is_pressed);
    ClassDB::bind_method(D_METHOD("is_echo"), &InputEvent::is_echo);
    ClassDB::bind_method(D_METHOD("is_released"), &InputEvent::is_released);
    ClassDB::bind_method(D_METHOD("as_text"), &InputEvent::as_text);
    ClassDB::bind_method(D_METHOD("is_action_type"), &InputEvent::is_action_type);
    // Exact by default, unlike the action questions above.
    ClassDB::bind_method(D_METHOD("is_match", "event", "exact_match"), &InputEvent::is_match, DEFVAL(true));

    ADD_PROPERTY(PropertyInfo(Variant::INT, "device"), "set_device", "get_device");
}

} // namespace godot
