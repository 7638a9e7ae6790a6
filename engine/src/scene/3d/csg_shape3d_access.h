#pragma once

#include <godot_cpp/classes/csg_shape3d.hpp>
#include <godot_cpp/variant/vector3.hpp>

#include <vector>

namespace engine {

// What the layer reads of a CSG shape beyond the binding's API.
struct CSGShape3DAccess {
    // The triangles the root made at its last update, in its own space, as get_meshes' mesh holds them; none before
    // the first update and for shapes that are not roots.
    static const std::vector<godot::Vector3> &root_faces(const godot::CSGShape3D &p_shape) {
        return p_shape.root_faces;
    }

    // Runs a root's pending update at once, for what reads a scene outside a running tree. The queued update still
    // comes, and finds nothing to do.
    static void update_pending(godot::CSGShape3D &p_shape) {
        if (p_shape.is_root_shape() && (p_shape.dirty || p_shape.brush == nullptr)) {
            p_shape._update_shape();
        }
    }
};

} // namespace engine
