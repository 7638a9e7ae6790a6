#pragma once

#include "utils/class_name_list.h"

#include <godot_cpp/classes/node3d.hpp>
#include <godot_cpp/classes/packed_scene.hpp>
#include <godot_cpp/classes/rigid_body3d.hpp>
#include <godot_cpp/templates/vector.hpp>
#include <godot_cpp/variant/array.hpp>
#include <godot_cpp/variant/vector3.hpp>

#include <cstdint>

namespace godot {

// A gun on a fixed mount: it picks a body of the attacked classes in its awareness area, leads it,
// locks, and fires a ray and a beam along its barrel.
class Turret : public RigidBody3D {
    GDCLASS(Turret, RigidBody3D)

public:
    enum TurretState : int32_t {
        IDLE,
        AIMING,
        LOCKED,
        FIRING,
    };

    void _enter_tree() override;
    void _process(double delta) override;

    // Inverted selection attacks what the turret would otherwise ignore.
    void set_inverted(bool value);
    TurretState get_state() const { return state; }
    Node3D *get_target() const;

    Array get_attack_classes() const;
    void set_attack_classes(const Array &value);
    Ref<PackedScene> get_beam_scene() const;
    void set_beam_scene(const Ref<PackedScene> &value);

protected:
    static void _bind_methods();

private:
    // Bodies are held by instance id: a freed one is never touched.
    uint64_t target = 0;
    bool inverted = false;
    Vector3 aim_point;
    Vector3 last_target_position;
    float state_time = 0.0f;
    float lead_time = 1.2f;
    Node3D *gun = nullptr;
    TurretState state = IDLE;
    ClassNameList attack_classes;
    // In the order of arrival; a removal moves the last body into the freed place.
    Vector<uint64_t> detected_bodies;
    Ref<PackedScene> beam_scene;
    float beam_lifetime = 1.0f;
    float lock_time = 1.0f;
    float aim_time = 1.3f;

    void update_state();
    void aim(double delta);
    void fire();
    Node3D *select_target();
    void retarget();
    bool is_self_or_carrier(const Node *body);

    void on_body_entered(Node3D *body);
    void on_body_exited(Node3D *body);
    void on_beam_exited();
    static float now_seconds();
};

} // namespace godot
