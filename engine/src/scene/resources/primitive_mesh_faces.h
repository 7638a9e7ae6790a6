#pragma once

#include <godot_cpp/classes/mesh.hpp>
#include <godot_cpp/variant/vector3.hpp>

#include <vector>

namespace engine {

// The mesh's triangles in its local space, three points each and clockwise seen from outside, as the engine's
// front faces are; the closed primitives give closed surfaces. Meshes that are no primitive give none.
std::vector<godot::Vector3> faces_of(const godot::Mesh &p_mesh);

} // namespace engine
