/*
 * Stretches a capsule along a shot, damages bodies that enter it and frees itself once its time is
 * up. _enter_tree caches the mesh and shape that set_endpoints resizes, so the beam must be in the
 * tree before it is given its endpoints. set_lifetime arms the expiry that _process polls.
 */
#include "beam.h"

#include "utils/damage_protocol.h"
#include "utils/facing.h"
#include "utils/signal_connection.h"

#include <godot_cpp/classes/collision_shape3d.hpp>
#include <godot_cpp/classes/engine.hpp>
#include <godot_cpp/classes/mesh_instance3d.hpp>
#include <godot_cpp/classes/time.hpp>
#include <godot_cpp/variant/basis.hpp>

namespace godot {

void Beam::_enter_tree() {
    if (Engine::get_singleton()->is_editor_hint()) {
        return;
    }
    mesh_instance = get_node<MeshInstance3D>("MeshInstance3D");
    if (mesh_instance != nullptr) {
        capsule_mesh = Ref<CapsuleMesh>(Object::cast_to<CapsuleMesh>(mesh_instance->get_mesh().ptr()));
    }
    collision_shape = get_node<CollisionShape3D>("CollisionShape3D");
    if (collision_shape != nullptr) {
        capsule_shape = Ref<CapsuleShape3D>(Object::cast_to<CapsuleShape3D>(collision_shape->get_shape().ptr()));
    }
    connect_once(this, "body_entered", callable_mp(this, &Beam::on_body_entered));
}

void Beam::_process(double) {
    if (Engine::get_singleton()->is_editor_hint()) {
        return;
    }
    if (expiry_time != 0.0f && now_seconds() > expiry_time) {
        queue_free();
    }
}

void Beam::set_endpoints(const Vector3 &from, const Vector3 &to) {
    const Vector3 direction = (to - from).normalized();
    const float length = from.distance_to(to);
    const float centre_offset = float(0.5 * double(length) + 1.0);
    set_global_position(from + direction * centre_offset);
    // A vertical or zero-length shot has no basis of its own; the beam keeps the one it has.
    if (has_heading(direction)) {
        // The shot becomes local Z. With up as +Y, a shot along +Z gives x = -X and y = -Y, still
        // a right-handed rotation.
        const Vector3 x = direction.cross(WORLD_UP).normalized();
        const Vector3 y = direction.cross(x).normalized();
        set_global_basis(Basis(x, y, direction));
    }
    if (capsule_mesh.is_valid()) {
        capsule_mesh->set_height(length);
    }
    if (capsule_shape.is_valid()) {
        capsule_shape->set_height(length);
    }
}

void Beam::set_lifetime(float seconds) {
    // Counted from this call, so a second call restarts the time: 0.5 set at 12.0 expires after
    // 12.5.
    expiry_time = now_seconds() + seconds;
}

void Beam::on_body_entered(Node3D *body) {
    // No class filter here: each entering body is passed on.
    deal_damage(body);
}

float Beam::now_seconds() {
    return float(Time::get_singleton()->get_ticks_msec()) / 1000.0f;
}

} // namespace godot
