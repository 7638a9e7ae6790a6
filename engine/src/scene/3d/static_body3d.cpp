/*
 * Creates a static body in the physics server and hands it to PhysicsBody3D.
 */
#include <godot_cpp/classes/static_body3d.hpp>

#include "servers/physics_3d/physics_server.h"

namespace godot {

StaticBody3D::StaticBody3D()
    : PhysicsBody3D(engine::physics::PhysicsServer::get_singleton().body_create(engine::physics::BodyMode::STATIC)) {}

} // namespace godot
