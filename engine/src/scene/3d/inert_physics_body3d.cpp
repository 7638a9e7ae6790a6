/*
 * Creates a kinematic body on the physics server for the PhysicsBody3D constructor to take, and
 * registers a factory for such nodes under PhysicsBody3D's class name.
 */
#include "scene/3d/inert_physics_body3d.h"

#include "core/object/class_db_access.h"
#include "servers/physics_3d/physics_server.h"

namespace engine {

InertPhysicsBody3D::InertPhysicsBody3D()
    : godot::PhysicsBody3D(physics::PhysicsServer::get_singleton().body_create(physics::BodyMode::KINEMATIC)) {}

void register_inert_physics_body3d() {
    ClassDBAccess::set_inert_constructor(godot::PhysicsBody3D::get_class_static(),
                                         &InertObject<InertPhysicsBody3D>::create);
}

} // namespace engine
