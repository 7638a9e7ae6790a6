#pragma once

#include <godot_cpp/variant/vector2.hpp>
#include <godot_cpp/variant/vector3.hpp>

namespace host {

// A world point seen from above: x stays x, z becomes y.
inline godot::Vector2 flat(const godot::Vector3 &v) {
    return godot::Vector2(v.x, v.z);
}

} // namespace host
