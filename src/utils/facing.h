#pragma once

#include <godot_cpp/variant/vector3.hpp>

namespace godot {

// Nodes that face a direction build their basis from it and the world's up; a zero or vertical
// direction gives no basis (zero columns), so such nodes keep the one they have.
inline const Vector3 WORLD_UP(0.0f, 1.0f, 0.0f);

inline bool has_heading(const Vector3 &direction) {
    return !direction.cross(WORLD_UP).is_zero_approx();
}

} // namespace godot
