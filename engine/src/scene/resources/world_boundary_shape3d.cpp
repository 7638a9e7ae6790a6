/*
 * Keeps a plane and mirrors it to a shape on the physics server. The constructor creates the
 * server shape and fills it with the initial plane; later changes go through set_plane.
 */
#include <godot_cpp/classes/world_boundary_shape3d.hpp>

#include "scene/resources/shape3d_access.h"
#include "servers/physics_3d/physics_server.h"
#include "servers/physics_3d/world_boundary_data.h"

#include <godot_cpp/core/class_db.hpp>

namespace godot {

WorldBoundaryShape3D::WorldBoundaryShape3D()
    : Shape3D(
          engine::physics::PhysicsServer::get_singleton().shape_create(engine::physics::ShapeType::WORLD_BOUNDARY)) {
    _update_shape();
}

void WorldBoundaryShape3D::set_plane(const Plane &p_plane) {
    plane = p_plane;
    // The server gets the new plane before the signal goes out, so listeners find both in
    // agreement.
    _update_shape();
    emit_changed();
}

Plane WorldBoundaryShape3D::get_plane() const {
    return plane;
}

void WorldBoundaryShape3D::_update_shape() {
    // Hands over a newly built data object each time instead of altering the previous one.
    engine::Shape3DAccess::server_shape(this).set_data(std::make_shared<engine::physics::WorldBoundaryData>(plane));
}

void WorldBoundaryShape3D::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_plane", "plane"), &WorldBoundaryShape3D::set_plane);
    ClassDB::bind_method(D_METHOD("get_plane"), &WorldBoundaryShape3D::get_plane);

    ADD_PROPERTY(PropertyInfo(Variant::PLANE, "plane", PROPERTY_HINT_NONE, "suffix:m"), "set_plane", "get_plane");
}

} // namespace godot
