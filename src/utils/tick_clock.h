#pragma once

#include <godot_cpp/classes/time.hpp>

namespace godot {

// Seconds on the engine's tick clock, in double precision: the clock of the timers that store
// absolute expiry times in doubles. The turret and the beam read it in single precision, each by
// its own rule.
inline double tick_seconds() {
    return double(Time::get_singleton()->get_ticks_msec()) * 0.001;
}

} // namespace godot
