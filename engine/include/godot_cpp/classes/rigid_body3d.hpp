#pragma once

#include <godot_cpp/classes/physics_body3d.hpp>
#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/typed_array.hpp>
#include <godot_cpp/variant/vector3.hpp>

#include <cstdint>
#include <memory>

namespace engine {
class ContactMonitor;
class PhysicsMaterialOverride;
} // namespace engine

namespace godot {

class Node3D;
class PhysicsDirectBodyState3D;
class PhysicsMaterial;

// Moved by the simulation until it sleeps. The node shows the body's state as of the physics server's
// last flush.
class RigidBody3D : public PhysicsBody3D {
    GDCLASS(RigidBody3D, PhysicsBody3D)

public:
    enum FreezeMode {
        FREEZE_MODE_STATIC = 0,
        FREEZE_MODE_KINEMATIC = 1,
    };

    enum DampMode {
        DAMP_MODE_COMBINE = 0,
        DAMP_MODE_REPLACE = 1,
    };

    RigidBody3D();
    ~RigidBody3D() override;

    // Called at the flush after each step of a body that is neither frozen nor fell asleep in that step,
    // with the state after it; what it sets is what the next step integrates.
    virtual void _integrate_forces(PhysicsDirectBodyState3D *p_state);

    void set_mass(double p_mass);
    double get_mass() const;
    void set_physics_material_override(const Ref<PhysicsMaterial> &p_physics_material_override);
    Ref<PhysicsMaterial> get_physics_material_override() const;
    void set_gravity_scale(double p_gravity_scale);
    double get_gravity_scale() const;
    void set_use_custom_integrator(bool p_enable);
    bool is_using_custom_integrator();
    void set_contact_monitor(bool p_enabled);
    bool is_contact_monitor_enabled() const;
    void set_max_contacts_reported(int32_t p_amount);
    int32_t get_max_contacts_reported() const;
    int32_t get_contact_count() const;
    TypedArray<Node3D> get_colliding_bodies() const;
    // The node's sleeping is as of the last flush, or as last set; sleeping_state_changed tells of the
    // changes that a flush brings.
    void set_sleeping(bool p_sleeping);
    bool is_sleeping() const;
    void set_can_sleep(bool p_able_to_sleep);
    bool is_able_to_sleep() const;
    void set_freeze_enabled(bool p_freeze_mode);
    bool is_freeze_enabled() const;
    void set_freeze_mode(FreezeMode p_freeze_mode);
    FreezeMode get_freeze_mode() const;

    void set_linear_velocity(const Vector3 &p_linear_velocity);
    Vector3 get_linear_velocity() const;
    void set_angular_velocity(const Vector3 &p_angular_velocity);
    Vector3 get_angular_velocity() const;
    // Added to the project's default damping, or in its place.
    void set_linear_damp_mode(DampMode p_linear_damp_mode);
    DampMode get_linear_damp_mode() const;
    void set_linear_damp(double p_linear_damp);
    double get_linear_damp() const;
    void set_angular_damp_mode(DampMode p_angular_damp_mode);
    DampMode get_angular_damp_mode() const;
    void set_angular_damp(double p_angular_damp);
    double get_angular_damp() const;

    // Both act on the body in the server; the node sees the result at the next flush.
    void apply_central_impulse(const Vector3 &p_impulse);
    // Acts during the next step only.
    void apply_central_force(const Vector3 &p_force);
    void apply_torque_impulse(const Vector3 &p_impulse);
    void apply_torque(const Vector3 &p_torque);

protected:
    static void _bind_methods();
    void _notification(int p_what);

    // Records which engine callbacks a registered class overrides itself.
    template <class T, class B> static void register_virtuals() {
        register_virtual_override<T>("_integrate_forces", &T::_integrate_forces, &B::_integrate_forces);
        PhysicsBody3D::register_virtuals<T, B>();
    }

private:
    FreezeMode freeze_mode = FREEZE_MODE_STATIC;
    bool freeze = false;
    int32_t max_contacts_reported = 0;
    double linear_damp = 0;
    double angular_damp = 0;
    DampMode linear_damp_mode = DAMP_MODE_COMBINE;
    DampMode angular_damp_mode = DAMP_MODE_COMBINE;
    // As of the last state sync, or as last set.
    Vector3 linear_velocity;
    Vector3 angular_velocity;
    bool sleeping = false;
    bool can_sleep = true;
    bool integrates_forces = false;
    std::unique_ptr<engine::ContactMonitor> contact_monitor;
    std::unique_ptr<engine::PhysicsMaterialOverride> physics_material;

    // The physics server's state sync callback, at the flush.
    void _body_state_changed(PhysicsDirectBodyState3D *p_state);
    void _sync_body_state(const PhysicsDirectBodyState3D &p_state);
    void _sync_body_velocities(const PhysicsDirectBodyState3D &p_state);
    void _body_exiting_tree(uint64_t p_id);
    void _reload_physics_characteristics();
    void _apply_body_mode();
};

} // namespace godot
