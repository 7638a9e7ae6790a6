#pragma once

#include "controls.h"

#include <engine/runtime.hpp>

namespace host {

// Holds the game's input actions down and lets them go, as keys are: only a change is sent to the engine.
class ActionKeys {
public:
    explicit ActionKeys(engine::Runtime &runtime);

    void apply(const Controls &wanted);
    void release_all() { apply(Controls()); }
    const Controls &held() const { return current; }

private:
    engine::Runtime &runtime;
    Controls current;
    // Named once: a name made from text is looked up each time.
    const godot::StringName accelerate{"accelerate"};
    const godot::StringName brake{"brake"};
    const godot::StringName steer_left{"steer_left"};
    const godot::StringName steer_right{"steer_right"};

    void set(bool &held, bool wanted, const godot::StringName &action);
};

} // namespace host
