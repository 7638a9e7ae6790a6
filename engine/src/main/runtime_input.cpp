/*
 * Turns requests such as "press this action" into input events and passes them to the Input
 * singleton, the same entry that events supplied by the host take. An action is played through the
 * first key mapped to it, and through an action event when it has none. Nothing is remembered
 * here: whether an action is held is asked of Input, and the mappings come from InputMap.
 */
#include "main/runtime_input.h"

#include "core/input/input_access.h"
#include "core/input/input_map_access.h"

#include <godot_cpp/classes/input.hpp>
#include <godot_cpp/classes/input_event_action.hpp>
#include <godot_cpp/classes/input_event_key.hpp>
#include <godot_cpp/classes/input_event_mouse_motion.hpp>
#include <godot_cpp/classes/input_map.hpp>

namespace engine::input {

using namespace godot;

namespace {

// Returns a plain pointer without a reference of its own, so it holds only while the map keeps the
// event; the caller copies from it at once.
const InputEventKey *first_mapped_key(const StringName &p_action) {
    for (const Ref<InputEvent> &event : InputMapAccess::action_events(*InputMap::get_singleton(), p_action)) {
        if (const InputEventKey *key = Object::cast_to<InputEventKey>(event.ptr())) {
            return key;
        }
    }
    return nullptr;
}

Key first_set(Key p_first, Key p_second) {
    return p_first != KEY_NONE ? p_first : p_second;
}

// A keyboard reports both codes of a key, whichever of them the mapping names.
Ref<InputEvent> key_event(const InputEventKey &p_mapped, bool p_pressed, bool p_echo) {
    Ref<InputEventKey> event;
    event.instantiate();
    // Each code falls back on the other. A mapping with only the physical code W yields W as
    // keycode, physical code and label alike.
    const Key keycode = first_set(p_mapped.get_keycode(), p_mapped.get_physical_keycode());
    event->set_keycode(keycode);
    event->set_physical_keycode(first_set(p_mapped.get_physical_keycode(), keycode));
    event->set_key_label(first_set(p_mapped.get_key_label(), keycode));
    event->set_shift_pressed(p_mapped.is_shift_pressed());
    event->set_alt_pressed(p_mapped.is_alt_pressed());
    event->set_ctrl_pressed(p_mapped.is_ctrl_pressed());
    event->set_meta_pressed(p_mapped.is_meta_pressed());
    // A mapping may accept every device, but a real event comes from one, so device 0 stands in.
    event->set_device(p_mapped.get_device() == InputMapAccess::ALL_DEVICES ? 0 : p_mapped.get_device());
    event->set_pressed(p_pressed);
    event->set_echo(p_echo);
    return event;
}

Ref<InputEvent> action_event(const StringName &p_action, bool p_pressed, bool p_echo) {
    if (const InputEventKey *mapped = first_mapped_key(p_action)) {
        return key_event(*mapped, p_pressed, p_echo);
    }
    // The echo flag is dropped here, because an action event has no such property.
    Ref<InputEventAction> event;
    event.instantiate();
    event->set_action(p_action);
    event->set_pressed(p_pressed);
    return event;
}

} // namespace

void press_action(const StringName &p_action) {
    if (InputMapAccess::check_action(*InputMap::get_singleton(), p_action)) {
        // Asked before the event is sent, since the event itself changes the answer. A first press
        // gives false; a second press without a release gives true and goes out as an echo.
        const bool held = Input::get_singleton()->is_action_pressed(p_action);
        Input::get_singleton()->parse_input_event(action_event(p_action, true, held));
    }
}

void release_action(const StringName &p_action) {
    if (InputMapAccess::check_action(*InputMap::get_singleton(), p_action)) {
        Input::get_singleton()->parse_input_event(action_event(p_action, false, false));
    }
}

void move_mouse(Vector2 p_relative) {
    Ref<InputEventMouseMotion> event;
    event.instantiate();
    event->set_relative(p_relative);
    Input::get_singleton()->parse_input_event(event);
}

void reset() {
    // Clears both singletons, mappings included; actions come back when project settings are
    // loaded again.
    InputAccess::clear(*Input::get_singleton());
    InputMapAccess::clear(*InputMap::get_singleton());
}

} // namespace engine::input
