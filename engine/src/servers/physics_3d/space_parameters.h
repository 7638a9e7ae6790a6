#pragma once

#include <godot_cpp/variant/vector3.hpp>

namespace engine::physics {

using godot::real_t;

// A space's defaults, the engine's project defaults unless set otherwise.
struct SpaceParameters {
    godot::Vector3 gravity = godot::Vector3(0, -9.8f, 0);
    real_t linear_damp = 0.1f;
    real_t angular_damp = 0.1f;
};

} // namespace engine::physics
