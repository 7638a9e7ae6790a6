#pragma once

#include <godot_cpp/classes/mesh.hpp>
#include <godot_cpp/variant/aabb.hpp>
#include <godot_cpp/variant/vector3.hpp>

#include <vector>

namespace engine {

// The mesh's triangles in its local space, three points each and clockwise seen from outside, as the engine's
// front faces are; the closed primitives give closed surfaces. Primitives are built from their sizes (those with
// no shape to build, as text, give none); other meshes give the triangles of their triangle surfaces' arrays.
std::vector<godot::Vector3> faces_of(const godot::Mesh &p_mesh);

// The smallest box holding the points; an empty box at the origin for none.
godot::AABB bounds_of(const std::vector<godot::Vector3> &p_points);

} // namespace engine
