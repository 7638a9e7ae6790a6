/*
 * Keeps a sphere's radius and copies it to a shape on the physics server, which the constructor
 * creates and the base class frees.
 */
#include <godot_cpp/classes/sphere_shape3d.hpp>

#include "scene/resources/shape3d_access.h"
#include "servers/physics_3d/physics_server.h"

#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>

namespace godot {

SphereShape3D::SphereShape3D()
    : Shape3D(engine::physics::PhysicsServer::get_singleton().shape_create(engine::physics::ShapeType::SPHERE)) {
    // Hands over the initial radius, so both sides agree before any setter runs.
    _update_shape();
}

void SphereShape3D::set_radius(double p_radius) {
    // Zero is accepted; a negative radius leaves the old one in place.
    ERR_FAIL_COND_MSG(p_radius < 0, "SphereShape3D radius cannot be negative.");
    radius = real_t(p_radius);
    // The server comes first, so that listeners to the change find it up to date.
    _update_shape();
    emit_changed();
}

double SphereShape3D::get_radius() const {
    return radius;
}

void SphereShape3D::_update_shape() {
    engine::Shape3DAccess::server_shape(this).set_radius(radius);
}

void SphereShape3D::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_radius", "radius"), &SphereShape3D::set_radius);
    ClassDB::bind_method(D_METHOD("get_radius"), &SphereShape3D::get_radius);

    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "radius", PROPERTY_HINT_RANGE, "0.001,100,0.001,or_greater,suffix:m"),
                 "set_radius", "get_radius");
}

} // namespace godot
