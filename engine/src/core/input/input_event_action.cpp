/*
 * An event that names an action directly instead of a key or button. Two of them match when their
 * action names are equal, and the pressed flag and strength of the incoming one then travel out
 * through status().
 */
#include <godot_cpp/classes/input_event_action.hpp>

#include "core/input/action_status.h"
#include "core/input/input_event_access.h"

#include <godot_cpp/classes/input_map.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

void InputEventAction::set_action(const StringName &p_action) {
    action = p_action;
}

StringName InputEventAction::get_action() const {
    return action;
}

void InputEventAction::set_pressed(bool p_pressed) {
    pressed = p_pressed;
}

bool InputEventAction::is_pressed() const {
    return pressed;
}

void InputEventAction::set_strength(double p_strength) {
    // Stored in single precision, so 0.1 reads back as about 0.10000000149. The value is not
    // clamped; the 0 to 1 range below is only a property hint.
    strength = float(p_strength);
}

double InputEventAction::get_strength() const {
    return strength;
}

// Shows as the first event mapped to the action, as the engine does.
String InputEventAction::as_text() const {
    // An action with no events mapped to it gives an empty text.
    const TypedArray<InputEvent> events = InputMap::get_singleton()->action_get_events(action);
    return events.is_empty() ? String() : Ref<InputEvent>(events[0])->as_text();
}

// A released event reports strength 0.0 even if 0.7 is stored; the stored value itself is kept.
engine::ActionStatus InputEventAction::status() const {
    return engine::ActionStatus{pressed, pressed ? double(strength) : 0.0};
}

// The exact flag is ignored, as there are no modifiers to compare. On a mismatch r_status is left
// untouched.
bool InputEventAction::action_match(const InputEvent &p_event, bool, engine::ActionStatus *r_status) const {
    const InputEventAction *other = engine::InputEventAccess::as_action_event(p_event);
    if (other == nullptr || other->action != action) {
        return false;
    }
    if (r_status != nullptr) {
        *r_status = other->status();
    }
    return true;
}

void InputEventAction::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_action", "action"), &InputEventAction::set_action);
    ClassDB::bind_method(D_METHOD("get_action"), &InputEventAction::get_action);
    // The getter of this property, is_pressed, is bound by InputEvent.
    ClassDB::bind_method(D_METHOD("set_pressed", "pressed"), &InputEventAction::set_pressed);
    ClassDB::bind_method(D_METHOD("set_strength", "strength"), &InputEventAction::set_strength);
    ClassDB::bind_method(D_METHOD("get_strength"), &InputEventAction::get_strength);

    ADD_PROPERTY(PropertyInfo(Variant::STRING_NAME, "action"), "set_action", "get_action");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "pressed"), "set_pressed", "is_pressed");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "strength", PROPERTY_HINT_RANGE, "0,1,0.01"), "set_strength",
                 "get_strength");
}

} // namespace godot
