/*
 * Takes over a server shape's RID and frees that shape when the resource dies.
 */
#include <godot_cpp/classes/shape3d.hpp>

#include "servers/physics_3d/physics_server.h"

namespace godot {

Shape3D::Shape3D(const RID &p_shape) : shape(p_shape) {}

Shape3D::~Shape3D() {
    engine::physics::PhysicsServer::get_singleton().free(shape);
}

} // namespace godot
