#pragma once

#include <godot_cpp/classes/plane_mesh.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

// A plane mesh of another default: one unit square facing +Z.
class QuadMesh : public PlaneMesh {
    GDCLASS(QuadMesh, PlaneMesh)

public:
    QuadMesh();
};

} // namespace godot
