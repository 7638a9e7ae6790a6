/*
 * Passes the body's RID on to CollisionObject3D and adds nothing else.
 */
#include <godot_cpp/classes/physics_body3d.hpp>

namespace godot {

PhysicsBody3D::PhysicsBody3D(const RID &p_body) : CollisionObject3D(p_body) {}

} // namespace godot
