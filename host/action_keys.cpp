/*
 * Compares the wanted controls with those last sent and presses or releases an action only where
 * they differ.
 */
#include "action_keys.h"

namespace host {

ActionKeys::ActionKeys(engine::Runtime &runtime) : runtime(runtime) {}

void ActionKeys::apply(const Controls &wanted) {
    set(current.accelerate, wanted.accelerate, accelerate);
    set(current.brake, wanted.brake, brake);
    set(current.left, wanted.left, steer_left);
    set(current.right, wanted.right, steer_right);
}

// held refers to a field of current, so updating it here makes a repeated apply send nothing.
void ActionKeys::set(bool &held, bool wanted, const godot::StringName &action) {
    if (held == wanted) {
        return;
    }
    held = wanted;
    if (wanted) {
        runtime.press_action(action);
    } else {
        runtime.release_action(action);
    }
}

} // namespace host
