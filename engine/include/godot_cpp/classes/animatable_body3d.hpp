#pragma once

#include <godot_cpp/classes/static_body3d.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/transform3d.hpp>

namespace godot {

class PhysicsDirectBodyState3D;

// A kinematic body moved by its node (an animation, a path, code): the step moves it there with the velocity of
// the move, so it pushes and carries rigid bodies. Synced to physics, the node shows where the body went at the
// flush after each step, as the engine does, instead of where it was put.
class AnimatableBody3D : public StaticBody3D {
    GDCLASS(AnimatableBody3D, StaticBody3D)

public:
    AnimatableBody3D();

    void set_sync_to_physics(bool p_enable);
    bool is_sync_to_physics_enabled() const;

protected:
    static void _bind_methods();
    void _notification(int p_what);

private:
    bool sync_to_physics = true;
    // Where the body is as of the last flush.
    Transform3D last_valid_transform;

    void _body_state_changed(PhysicsDirectBodyState3D *p_state);
    void _show_transform(const Transform3D &p_transform);
};

} // namespace godot
