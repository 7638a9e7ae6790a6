/*
 * Turns engine input events into numbers for registered callbacks. An unhandled event is checked
 * against the bindings, and a match has its value worked out again as positive minus negative.
 * Values come from the current input state and the stored mouse motion, not from the event, so the
 * motion is recorded before the bindings are visited. That motion is shared by all instances, but
 * a single owner writes it and clears it every frame.
 */
#include "utils/player_input.h"

#include <godot_cpp/classes/engine.hpp>
#include <godot_cpp/classes/input.hpp>
#include <godot_cpp/classes/input_event_mouse_motion.hpp>

#include <algorithm>
#include <optional>

namespace godot {

namespace {

const char *const MOUSE_PREFIX = "_mouse_";

bool is_mouse_action(const String &action) {
    return action.begins_with(MOUSE_PREFIX);
}

// The part of the motion that goes the named way, as a non-negative value; nullopt when the
// name is no mouse direction.
std::optional<float> mouse_direction_value(const String &action, const Vector2 &motion) {
    if (!is_mouse_action(action)) {
        return std::nullopt;
    }
    if (action.ends_with("_up")) {
        return motion.y > 0 ? motion.y : 0.0f;
    }
    if (action.ends_with("_down")) {
        return motion.y < 0 ? -motion.y : 0.0f;
    }
    // Paired with left this gives signed motion: for x = -3, right is 0 and left is 3, so the
    // binding's value is 0 - 3 = -3.
    if (action.ends_with("_right")) {
        return motion.x > 0 ? motion.x : 0.0f;
    }
    if (action.ends_with("_left")) {
        return motion.x < 0 ? -motion.x : 0.0f;
    }
    // A prefixed name with no known direction is then looked up as an ordinary action.
    return std::nullopt;
}

} // namespace

// uses_mouse is settled here, so renaming an action afterwards would not update it.
ActionBinding::ActionBinding(const String &positive, const String &negative, const Callable &callback)
    : negative_action(negative), positive_action(positive), callback(callback),
      uses_mouse(is_mouse_action(positive) || is_mouse_action(negative)) {}

ActionBinding::ActionBinding(const String &action, const Callable &callback) : ActionBinding(action, "", callback) {}

bool ActionBinding::operator==(const ActionBinding &other) const {
    return callback == other.callback && negative_action == other.negative_action &&
           positive_action == other.positive_action;
}

bool PlayerInput::mouse_claimed = false;
Vector2 PlayerInput::mouse_motion;

void PlayerInput::add_binding(const ActionBinding &binding) {
    bindings.push_back(binding);
}

void PlayerInput::remove_binding(const ActionBinding &binding) {
    // Takes out the first equal binding only; one added twice has to be removed twice.
    const auto found = std::find(bindings.begin(), bindings.end(), binding);
    if (found != bindings.end()) {
        bindings.erase(found);
    }
}

void PlayerInput::remove_bindings_for(const Object *object) {
    bindings.erase(
        std::remove_if(bindings.begin(), bindings.end(),
                       [object](const ActionBinding &binding) { return binding.callback.get_object() == object; }),
        bindings.end());
}

void PlayerInput::clear_bindings() {
    bindings.clear();
}

Vector2 PlayerInput::get_mouse_motion() {
    return mouse_motion;
}

void PlayerInput::_process(double) {
    // A frame without mouse events thus reads as no motion, not as the last movement.
    if (owns_mouse) {
        mouse_motion = Vector2();
    }
}

void PlayerInput::_enter_tree() {
    if (Engine::get_singleton()->is_editor_hint()) {
        return;
    }
    // When the owner leaves, instances already in the tree do not take over; the next one to enter
    // does.
    if (!mouse_claimed) {
        owns_mouse = true;
        mouse_claimed = true;
    }
}

void PlayerInput::_exit_tree() {
    if (Engine::get_singleton()->is_editor_hint()) {
        return;
    }
    if (owns_mouse) {
        owns_mouse = false;
        mouse_claimed = false;
        // Nobody resets the motion once its owner is gone; it must not linger for the others.
        mouse_motion = Vector2();
    }
}

void PlayerInput::_unhandled_input(const Ref<InputEvent> &event) {
    if (Engine::get_singleton()->is_editor_hint()) {
        return;
    }
    if (owns_mouse && event->is_class("InputEventMouseMotion")) {
        mouse_motion = Object::cast_to<InputEventMouseMotion>(event.ptr())->get_relative();
    }
    // By index: a callback may change the bindings.
    for (size_t i = 0; i < bindings.size(); i++) {
        if (binding_matches(bindings[i], event)) {
            update_binding(bindings[i], event);
        }
    }
}

float PlayerInput::get_action_value(const String &action) {
    // Tests whether there is a value, not whether it is nonzero, so a motion of 0 is returned here
    // too.
    if (const std::optional<float> mouse_value = mouse_direction_value(action, mouse_motion)) {
        return *mouse_value;
    }
    if (action.is_empty()) {
        return 0.0f;
    }
    return Input::get_singleton()->is_action_pressed(action) ? 1.0f : 0.0f;
}

// Mouse motion matches a mouse binding whatever its direction; the value may then be 0.
bool PlayerInput::binding_matches(const ActionBinding &binding, const Ref<InputEvent> &event) {
    return (binding.uses_mouse && event->is_class("InputEventMouseMotion")) ||
           (!binding.negative_action.is_empty() && event->is_action(binding.negative_action)) ||
           (!binding.positive_action.is_empty() && event->is_action(binding.positive_action));
}

// Ordinary actions are reported on change only, so the repeats of a held key stay quiet. Mouse
// bindings are reported each time, because two equal motions in a row are still two movements.
void PlayerInput::update_binding(ActionBinding &binding, const Ref<InputEvent> &event) {
    // With both actions held this is 1 - 1 = 0; releasing the negative one then reports 1.
    const float value = get_action_value(binding.positive_action) - get_action_value(binding.negative_action);
    // A NaN on either side compares unequal, so it is reported.
    const bool report = value != binding.last_value || binding.uses_mouse;
    // Stored before the call: the callback may remove the binding.
    binding.last_value = value;
    if (report) {
        // Copied because the callback may change the list, which can destroy or move the binding
        // during the call; it must not be used afterwards.
        const Callable callback = binding.callback;
        callback.call(event, value);
    }
}

} // namespace godot
