#pragma once

#include <godot_cpp/classes/physics_body3d.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

// Never moved by the simulation; code may move it, which teleports it.
class StaticBody3D : public PhysicsBody3D {
    GDCLASS(StaticBody3D, PhysicsBody3D)

public:
    StaticBody3D();

protected:
    static void _bind_methods() {}
};

} // namespace godot
