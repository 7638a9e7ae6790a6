#pragma once

#include <godot_cpp/classes/curve3d.hpp>

namespace engine {

// The baked tilt at a distance, which followers that tilt read; the binding has no such method.
struct Curve3DAccess {
    static real_t sample_baked_tilt(const godot::Curve3D &p_curve, real_t p_offset) {
        return p_curve._sample_baked_tilt(p_offset);
    }
};

} // namespace engine
