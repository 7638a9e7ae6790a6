#pragma once

#include <godot_cpp/variant/vector2.hpp>
#include <godot_cpp/variant/vector3.hpp>

#include <cmath>

namespace host {

// How far from the origin a level may reach, in metres. Further out (or not a number at all) a place is nowhere
// the host can draw, route through or index a grid cell with: a body there has been thrown out of the world.
constexpr float WORLD_REACH = 1.0e6f;

inline bool in_world(float coordinate) {
    return std::fabs(coordinate) <= WORLD_REACH; // false for nan
}

inline bool in_world(const godot::Vector2 &point) {
    return in_world(point.x) && in_world(point.y);
}

inline bool in_world(const godot::Vector3 &point) {
    return in_world(point.x) && in_world(point.y) && in_world(point.z);
}

} // namespace host
