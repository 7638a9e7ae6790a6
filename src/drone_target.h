#pragma once

#include <godot_cpp/classes/rigid_body3d.hpp>

namespace godot {

// The hit box of an enemy: frozen, it follows its scene, and a hit frees the whole enemy.
class EnemyTargetBody : public RigidBody3D {
    GDCLASS(EnemyTargetBody, RigidBody3D)

public:
    void _enter_tree() override;
    void damage();

protected:
    static void _bind_methods();
};

} // namespace godot
