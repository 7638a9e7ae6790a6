/*
 * Ties a box shape resource to a shape on the physics server: the constructor creates the server
 * shape, and _update_shape sends it the current size at construction and after each accepted
 * set_size.
 */
#include <godot_cpp/classes/box_shape3d.hpp>

#include "scene/resources/shape3d_access.h"
#include "servers/physics_3d/physics_server.h"

#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>

namespace godot {

BoxShape3D::BoxShape3D()
    : Shape3D(engine::physics::PhysicsServer::get_singleton().shape_create(engine::physics::ShapeType::BOX)) {
    _update_shape();
}

void BoxShape3D::set_size(const Vector3 &p_size) {
    // Zero is allowed on any axis. A refused size changes neither the resource nor the server.
    ERR_FAIL_COND_MSG(p_size.x < 0 || p_size.y < 0 || p_size.z < 0, "BoxShape3D size cannot be negative.");
    size = p_size;
    _update_shape();
    emit_changed();
}

Vector3 BoxShape3D::get_size() const {
    return size;
}

void BoxShape3D::_update_shape() {
    // The server takes half extents while size is the full edge length, so a size of (2, 4, 6) is
    // sent as (1, 2, 3).
    engine::Shape3DAccess::server_shape(this).set_half_extents(size / 2);
}

void BoxShape3D::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_size", "size"), &BoxShape3D::set_size);
    ClassDB::bind_method(D_METHOD("get_size"), &BoxShape3D::get_size);

    ADD_PROPERTY(PropertyInfo(Variant::VECTOR3, "size", PROPERTY_HINT_NONE, "suffix:m"), "set_size", "get_size");
}

} // namespace godot
