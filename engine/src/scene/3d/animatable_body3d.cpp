/*
 * Lets a kinematic body be moved through its node while, with sync_to_physics on, the node shows
 * only where the physics has the body. A move of the node reaches the body first, the node then
 * goes back to last_valid_transform, and the body's state callback later stores and shows the new
 * transform. With the flag off, the node keeps the transform it is given.
 */
#include <godot_cpp/classes/animatable_body3d.hpp>

#include "servers/physics_3d/body.h"
#include "servers/physics_3d/physics_server.h"

#include <godot_cpp/classes/physics_direct_body_state3d.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/callable_method_pointer.hpp>

namespace godot {

namespace {

engine::physics::Body &physics_body(const RID &p_rid) {
    return *engine::physics::PhysicsServer::get_singleton().get_body(p_rid);
}

} // namespace

AnimatableBody3D::AnimatableBody3D()
    : StaticBody3D(engine::physics::PhysicsServer::get_singleton().body_create(engine::physics::BodyMode::KINEMATIC)) {
    engine::physics::Body &body = physics_body(get_rid());
    // Registered whatever the flag says; _body_state_changed ignores its calls while syncing is
    // off.
    body.set_state_sync_callback(callable_mp(this, &AnimatableBody3D::_body_state_changed));
    body.set_kinematic_state_sync(sync_to_physics);
}

void AnimatableBody3D::_notification(int p_what) {
    switch (p_what) {
    case NOTIFICATION_ENTER_TREE:
        last_valid_transform = get_global_transform();
        break;
    case NOTIFICATION_TRANSFORM_CHANGED:
        // The body has been told where to go (CollisionObject3D, before this); the node waits for the physics.
        if (sync_to_physics) {
            // A node moved from x = 0 to x = 2 shows 0 again here, and 2 once the body reports it.
            _show_transform(last_valid_transform);
        }
        break;
    default:
        break;
    }
}

void AnimatableBody3D::_body_state_changed(PhysicsDirectBodyState3D *p_state) {
    if (!sync_to_physics) {
        return;
    }
    last_valid_transform = p_state->get_transform();
    _show_transform(last_valid_transform);
}

void AnimatableBody3D::_show_transform(const Transform3D &p_transform) {
    // Where the body is already: telling the server again would move it back.
    set_ignore_transform_notification(true);
    set_global_transform(p_transform);
    set_ignore_transform_notification(false);
}

void AnimatableBody3D::set_sync_to_physics(bool p_enable) {
    // Only a switch from off to on takes the node's own transform: with syncing already on, the
    // stored one is the body's and must stay. Outside the tree this is left to
    // NOTIFICATION_ENTER_TREE.
    if (p_enable && !sync_to_physics && is_inside_tree()) {
        last_valid_transform = get_global_transform();
    }
    sync_to_physics = p_enable;
    physics_body(get_rid()).set_kinematic_state_sync(p_enable);
}

bool AnimatableBody3D::is_sync_to_physics_enabled() const {
    return sync_to_physics;
}

void AnimatableBody3D::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_sync_to_physics", "enable"), &AnimatableBody3D::set_sync_to_physics);
    ClassDB::bind_method(D_METHOD("is_sync_to_physics_enabled"), &AnimatableBody3D::is_sync_to_physics_enabled);

    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "sync_to_physics"), "set_sync_to_physics", "is_sync_to_physics_enabled");
}

} // namespace godot
