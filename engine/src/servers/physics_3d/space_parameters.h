#pragma once

#include <godot_cpp/variant/vector3.hpp>

namespace engine::physics {

using godot::real_t;

// When a rigid body counts as still: slower than both thresholds for longer than the time before sleep.
struct SleepParameters {
    real_t linear_threshold = 0.1f;
    // 8 degrees a second.
    real_t angular_threshold = 0.13962634f;
    real_t time_before_sleep = 0.5f;
};

// A space's defaults, the engine's project defaults unless set otherwise.
struct SpaceParameters {
    godot::Vector3 gravity = godot::Vector3(0, -9.8f, 0);
    real_t linear_damp = 0.1f;
    real_t angular_damp = 0.1f;
    SleepParameters sleep;
};

} // namespace engine::physics
