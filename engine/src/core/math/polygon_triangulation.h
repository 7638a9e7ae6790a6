#pragma once

#include <godot_cpp/variant/vector2.hpp>

#include <cstdint>
#include <vector>

namespace engine {

// Twice the signed area: positive when the points run counter-clockwise (x right, y up).
double twice_signed_area(const std::vector<godot::Vector2> &p_polygon);

// Cuts a simple polygon into triangles by clipping ears: three indices into it per triangle, each triangle turning
// the way the polygon does. Every corner of the polygon is a corner of some triangle, so that its edges are met
// exactly. Empty when the polygon has crossing edges or encloses nothing.
std::vector<int32_t> triangulate_polygon(const std::vector<godot::Vector2> &p_polygon);

} // namespace engine
