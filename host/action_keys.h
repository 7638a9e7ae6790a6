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

private:
    engine::Runtime &runtime;
    Controls current;

    void set(bool &held, bool wanted, const char *action);
};

} // namespace host
