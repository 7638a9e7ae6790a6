#pragma once

#include <godot_cpp/classes/collision_object3d.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

// The base of the solid bodies.
class PhysicsBody3D : public CollisionObject3D {
    GDCLASS(PhysicsBody3D, CollisionObject3D)

protected:
    explicit PhysicsBody3D(const RID &p_body);
    static void _bind_methods() {}
};

} // namespace godot
