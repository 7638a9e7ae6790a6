/*
 * Starts a new quad as a unit square facing along Z.
 */
#include <godot_cpp/classes/quad_mesh.hpp>

namespace godot {

QuadMesh::QuadMesh() {
    set_size(Vector2(1, 1));
    set_orientation(FACE_Z);
}

} // namespace godot
