#pragma once

namespace engine {

// What an event that matches an action says about it.
struct ActionStatus {
    bool pressed = false;
    double strength = 0.0;

    // Keys and buttons are all or nothing.
    static ActionStatus digital(bool p_pressed) { return ActionStatus{p_pressed, p_pressed ? 1.0 : 0.0}; }
};

} // namespace engine
