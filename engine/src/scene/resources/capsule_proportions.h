#pragma once

#include <godot_cpp/core/defs.hpp>

namespace engine {

// A capsule's height includes both caps, so it is never less than twice the radius: the size set last wins
// and the other one gives way. Capsule meshes and capsule shapes follow the same rule.
inline void raise_height_to_fit_radius(real_t p_radius, real_t &r_height) {
    if (p_radius > r_height * 0.5f) {
        r_height = p_radius * 2;
    }
}

inline void lower_radius_to_fit_height(real_t &r_radius, real_t p_height) {
    if (r_radius > p_height * 0.5f) {
        r_radius = p_height * 0.5f;
    }
}

} // namespace engine
