#pragma once

#include <godot_cpp/core/math.hpp>
#include <godot_cpp/variant/basis.hpp>
#include <godot_cpp/variant/vector3.hpp>

namespace engine {

// The frame that looks along p_forward (its -Z) with p_up as near its Y as can be, or identity for no direction.
// A direction along p_up leaves no side to it, so X stands in for the up then, as it does for a curve's first up
// vector.
inline godot::Basis frame_along(const godot::Vector3 &p_forward, const godot::Vector3 &p_up) {
    if (p_forward.is_zero_approx()) {
        return godot::Basis();
    }
    const godot::Vector3 forward = p_forward.normalized();
    const bool parallel = godot::Math::abs(forward.dot(p_up.normalized())) > 1 - UNIT_EPSILON;
    return godot::Basis::looking_at(forward, parallel ? godot::Vector3(1, 0, 0) : p_up);
}

} // namespace engine
