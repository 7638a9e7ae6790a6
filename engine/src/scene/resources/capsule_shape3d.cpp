/*
 * Ties a capsule shape resource to a shape on the physics server, created in the constructor. The
 * setters check the value, adjust the other dimension, send both through _update_shape and then
 * emit the change, in that order, so listeners find the server already up to date.
 */
#include <godot_cpp/classes/capsule_shape3d.hpp>

#include "scene/resources/capsule_proportions.h"
#include "scene/resources/radius_height_shape.h"
#include "scene/resources/shape3d_access.h"
#include "servers/physics_3d/physics_server.h"

#include <godot_cpp/core/error_macros.hpp>

namespace godot {

CapsuleShape3D::CapsuleShape3D()
    : Shape3D(engine::physics::PhysicsServer::get_singleton().shape_create(engine::physics::ShapeType::CAPSULE)) {
    _update_shape();
}

void CapsuleShape3D::set_radius(double p_radius) {
    ERR_FAIL_COND_MSG(p_radius < 0, "CapsuleShape3D radius cannot be negative.");
    radius = real_t(p_radius);
    engine::raise_height_to_fit_radius(radius, height);
    _update_shape();
    emit_changed();
}

double CapsuleShape3D::get_radius() const {
    return radius;
}

void CapsuleShape3D::set_height(double p_height) {
    ERR_FAIL_COND_MSG(p_height < 0, "CapsuleShape3D height cannot be negative.");
    height = real_t(p_height);
    // With a radius of 1, a height of 1 brings the radius down to 0.5, and a height of 0 brings it
    // to 0. This must run before _update_shape, which sends both values.
    engine::lower_radius_to_fit_height(radius, height);
    _update_shape();
    emit_changed();
}

double CapsuleShape3D::get_height() const {
    return height;
}

void CapsuleShape3D::_update_shape() {
    engine::Shape3DAccess::server_shape(this).set_radius_and_height(radius, height);
}

void CapsuleShape3D::_bind_methods() {
    engine::bind_radius_and_height<CapsuleShape3D>();
}

} // namespace godot
