#pragma once

#include <godot_cpp/classes/collision_shape3d.hpp>
#include <godot_cpp/classes/curve.hpp>
#include <godot_cpp/classes/node.hpp>
#include <godot_cpp/classes/physics_direct_body_state3d.hpp>
#include <godot_cpp/classes/rigid_body3d.hpp>
#include <godot_cpp/templates/hash_set.hpp>
#include <godot_cpp/variant/basis.hpp>
#include <godot_cpp/variant/rid.hpp>
#include <godot_cpp/variant/transform3d.hpp>
#include <godot_cpp/variant/vector3.hpp>

#include <cstdint>

namespace godot {

// The driving model of every car: while a wheel shape touches something it owns the body's
// velocity, from a forward speed and a slide speed kept in the car's frame (front +Z, left +X).
class CarPhysics : public RigidBody3D {
    GDCLASS(CarPhysics, RigidBody3D)

public:
    void _physics_process(double delta) override;
    void _enter_tree() override;
    // Replaces the engine's force integration: it writes the linear velocity in every step, so a
    // velocity set from outside does not last while the car is grounded.
    void _integrate_forces(PhysicsDirectBodyState3D *state) override;

    // Driver requests, read at the next physics callbacks.
    void set_throttle(float value) { throttle = value; }
    float get_throttle() const { return throttle; }
    void set_steering(float value) { steering = value; }
    float get_steering() const { return steering; }
    void set_handbrake(bool value) { handbrake = value; }
    bool get_handbrake() const { return handbrake; }

    // World-space velocity of the drive model; only kept current while on the ground.
    Vector3 get_car_velocity() const;
    // True while at least one recorded body remains; one set entry stands for a body, however many
    // of its shapes touch.
    bool is_on_ground() const { return !touching_bodies.is_empty(); }

    // Read-outs of the drive state for diagnostics and tests; the engine does not see them.
    Vector3 get_local_velocity() const { return local_velocity; }
    float get_oversteer() const { return oversteer; }
    float get_understeer() const { return understeer; }

    // Plain accessors for the bound properties. They check no range, so a caller or scene must
    // supply sensible values.
    Ref<Curve> get_oversteer_curve() const { return oversteer_curve; }
    void set_oversteer_curve(const Ref<Curve> &value) { oversteer_curve = value; }
    float get_oversteer_curve_x_scale() const { return oversteer_curve_x_scale; }
    void set_oversteer_curve_x_scale(float value) { oversteer_curve_x_scale = value; }
    Ref<Curve> get_understeer_curve() const { return understeer_curve; }
    void set_understeer_curve(const Ref<Curve> &value) { understeer_curve = value; }
    float get_understeer_curve_x_scale() const { return understeer_curve_x_scale; }
    void set_understeer_curve_x_scale(float value) { understeer_curve_x_scale = value; }
    float get_acceleration() const { return acceleration; }
    void set_acceleration(float value) { acceleration = value; }
    float get_engine_brake_force() const { return engine_brake_force; }
    void set_engine_brake_force(float value) { engine_brake_force = value; }
    float get_handbrake_force() const { return handbrake_force; }
    void set_handbrake_force(float value) { handbrake_force = value; }
    float get_handbrake_oversteer() const { return handbrake_oversteer; }
    void set_handbrake_oversteer(float value) { handbrake_oversteer = value; }
    float get_traction_recovery_speed() const { return traction_recovery_speed; }
    void set_traction_recovery_speed(float value) { traction_recovery_speed = value; }
    float get_max_slide_speed() const { return max_slide_speed; }
    void set_max_slide_speed(float value) { max_slide_speed = value; }
    float get_slide_speed_acceleration() const { return slide_speed_acceleration; }
    void set_slide_speed_acceleration(float value) { slide_speed_acceleration = value; }
    float get_oversteer_speed_penalty() const { return oversteer_speed_penalty; }
    void set_oversteer_speed_penalty(float value) { oversteer_speed_penalty = value; }
    float get_oversteer_brake_penalty() const { return oversteer_brake_penalty; }
    void set_oversteer_brake_penalty(float value) { oversteer_brake_penalty = value; }
    float get_oversteer_steering_speed() const { return oversteer_steering_speed; }
    void set_oversteer_steering_speed(float value) { oversteer_steering_speed = value; }
    float get_slide_resistance() const { return slide_resistance; }
    void set_slide_resistance(float value) { slide_resistance = value; }
    float get_steering_inward_speed() const { return steering_inward_speed; }
    void set_steering_inward_speed(float value) { steering_inward_speed = value; }

protected:
    static void _bind_methods();

private:
    Vector3 last_state_velocity;
    // x: slide speed, y: always 0, z: forward speed.
    Vector3 local_velocity;
    float throttle = 0.0f;
    float steering = 0.0f;
    bool handbrake = false;
    Ref<Curve> oversteer_curve;
    float oversteer_curve_x_scale = 50.0f;
    Ref<Curve> understeer_curve;
    float understeer_curve_x_scale = 50.0f;
    float acceleration = 20.0f;
    float engine_brake_force = 30.0f;
    float handbrake_force = 40.0f;
    float handbrake_oversteer = 1.0f;
    float traction_recovery_speed = 1.0f;
    float max_slide_speed = 20.0f;
    float slide_speed_acceleration = 0.05f;
    float oversteer_speed_penalty = 5.0f;
    float oversteer_brake_penalty = 0.25f;
    float oversteer_steering_speed = 0.7f;
    float understeer_speed_penalty = 3.0f;
    float slide_resistance = 20.0f;
    float steering_inward_speed = 0.1f;
    // Instance ids of the bodies touching a wheel shape: a freed body is never dereferenced.
    HashSet<uint64_t> touching_bodies;
    CollisionShape3D *front_wheels = nullptr;
    CollisionShape3D *back_wheels = nullptr;
    float understeer = 0.0f;
    float oversteer = 0.0f;
    bool in_editor = false;

    // What a step reads of the physics state it is given.
    struct StepState {
        Transform3D transform;
        Vector3 velocity;
        double seconds = 0.0;
    };

    // The parts of a step, inline: each runs once a step, and a call would make the step keep its values aside.
    // Defined and used in car_physics.cpp only.
    inline void update_oversteer(double delta);
    inline void update_understeer(double delta);
    inline void update_speed(const StepState &step);
    // Returns the body's angular velocity.
    inline Vector3 update_steering(const StepState &step);
    inline void apply_slide_drift();
    inline float get_target_speed() const;
    inline float get_speed_change_rate(float target_speed) const;
    Vector3 get_flat_local_velocity() const;
    bool is_wheel_shape(int32_t local_shape_index) const;

    void on_body_shape_entered(const RID &body_rid, Node *body, int32_t body_shape_index, int32_t local_shape_index);
    void on_body_shape_exited(const RID &body_rid, Node *body, int32_t body_shape_index, int32_t local_shape_index);
};

} // namespace godot
