#include <godot_cpp/classes/shape3d.hpp>

#include "servers/physics_3d/physics_server.h"

#include <godot_cpp/core/class_db.hpp>

namespace godot {

Shape3D::Shape3D(const RID &p_shape) : shape(p_shape) {}

Shape3D::~Shape3D() {
    engine::physics::PhysicsServer::get_singleton().free(shape);
}

RID Shape3D::get_rid() const {
    return shape;
}

void Shape3D::_bind_methods() {
    ClassDB::bind_method(D_METHOD("get_rid"), &Shape3D::get_rid);
}

} // namespace godot
