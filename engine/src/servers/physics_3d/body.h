#pragma once

#include "servers/physics_3d/collision_object.h"

#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/variant/callable.hpp>
#include <godot_cpp/variant/vector3.hpp>

#include <algorithm>
#include <memory>
#include <vector>

#include <LinearMath/btVector3.h>

class btDefaultMotionState;
class btRigidBody;

namespace godot {
class PhysicsDirectBodyState3D;
} // namespace godot

namespace engine::physics {

struct SleepParameters;
struct SpaceParameters;

// Vector3::is_finite in one comparison, for the setters a step calls: any infinity or NaN makes the sum of the
// differences NaN, which equals nothing.
inline bool is_finite_vector(const godot::Vector3 &p_vector) {
    return (p_vector.x - p_vector.x) + (p_vector.y - p_vector.y) + (p_vector.z - p_vector.z) == 0;
}

enum class BodyMode {
    STATIC,
    KINEMATIC,
    RIGID,
};

// One point where a body touched another object in the last step. Positions are global; the normal points
// from the other object towards this body.
struct Contact {
    godot::Vector3 local_position;
    godot::Vector3 local_normal;
    godot::Vector3 collider_position;
    godot::RID collider;
    uint32_t collider_epoch = 0;
    uint64_t collider_id = 0;
    int32_t local_shape = 0;
    int32_t collider_shape = 0;
};

// A solid body. Static bodies only move when teleported; kinematic ones follow the transform they are
// given and push what they meet; rigid ones are simulated until they sleep.
class Body : public CollisionObject {
public:
    Body(const godot::RID &p_rid, BodyMode p_mode);
    ~Body() override;

    bool is_dynamic() const override;
    void set_mode(BodyMode p_mode);

    // A physics material's friction and bounce, negated when it is rough or absorbent; contacts combine them as the
    // engine does (see contact_materials.h).
    void set_friction(real_t p_friction);
    void set_bounce(real_t p_bounce);

    void set_mass(real_t p_mass);
    real_t get_mass() const;
    void set_gravity_scale(real_t p_scale);
    real_t get_gravity_scale() const;
    // The body's damping is added to the space's default, or replaces it.
    void set_linear_damp(real_t p_damp, bool p_replace_default);
    void set_angular_damp(real_t p_damp, bool p_replace_default);
    // With a custom integrator the step adds neither gravity, damping nor applied forces.
    void set_custom_integrator(bool p_enable);
    bool has_custom_integrator() const;

    // In the header: a body's integration callback sets and reads them every step. Waking comes last, so that the
    // setter needs keep nothing across it.
    void set_linear_velocity(const godot::Vector3 &p_velocity) {
        ERR_FAIL_COND_MSG(!is_finite_vector(p_velocity), "A body's linear velocity must be finite; it is ignored.");
        linear_velocity = p_velocity;
        wake_up();
    }
    godot::Vector3 get_linear_velocity() const { return linear_velocity; }
    void set_angular_velocity(const godot::Vector3 &p_velocity) {
        ERR_FAIL_COND_MSG(!is_finite_vector(p_velocity), "A body's angular velocity must be finite; it is ignored.");
        angular_velocity = p_velocity;
        wake_up();
    }
    godot::Vector3 get_angular_velocity() const { return angular_velocity; }
    void apply_central_impulse(const godot::Vector3 &p_impulse);
    void apply_central_force(const godot::Vector3 &p_force);
    void apply_torque_impulse(const godot::Vector3 &p_impulse);
    void apply_torque(const godot::Vector3 &p_torque);

    // A sleeping rigid body is not stepped and its node is not synced; static and kinematic bodies never
    // sleep. Whatever changes how the body moves wakes it (see wake_up).
    void set_can_sleep(bool p_can_sleep);
    bool is_able_to_sleep() const;
    void set_sleeping(bool p_sleeping);
    bool is_sleeping() const;
    // A sleeping rigid body in a space wakes, and so do the sleeping bodies it touches. In the header: the
    // velocity setters call it every step, and the body is mostly awake.
    void wake_up() {
        if (sleeping) {
            wake_from_sleep();
        }
    }
    // The engine's test after each step of the body: whether it has been still for long enough.
    bool passes_sleep_test(double p_step, const SleepParameters &p_parameters);
    // A kinematic body that the last step moved faster than the thresholds wakes the bodies it touches.
    bool wakes_what_it_touches(const SleepParameters &p_parameters) const;
    // After a step, what the body's island came to: it sleeps, or, when it slept, it wakes with the
    // velocity that the step's contacts gave it.
    void settle(bool p_island_sleeps);

    // Where the body is: a kinematic body given a new transform reaches it in the next step.
    godot::Transform3D get_current_transform() const { return current_transform; }

    // What the space makes of the body in the step: in the direct state.
    godot::Vector3 get_total_gravity() const;
    real_t get_total_linear_damp() const;
    real_t get_total_angular_damp() const;
    real_t get_inverse_mass() const;
    double get_step() const { return last_step; }

    // Contacts are kept, and counted, only up to the limit.
    void set_max_contacts_reported(int32_t p_max);
    void begin_contacts();
    // Whether the step's contacts are below the limit; a contact added beyond it is dropped.
    bool has_room_for_contact() const;
    void add_contact(const Contact &p_contact);
    int32_t get_contact_count() const;
    const Contact &get_contact(int32_t p_index) const;
    // Drops the contacts with objects that left the space, or came back to it, since the step.
    template <class IsGone> void drop_contacts_if(IsGone p_is_gone) {
        contacts.erase(std::remove_if(contacts.begin(), contacts.end(), p_is_gone), contacts.end());
    }

    // The node's handler of the direct state, called at the flush after each step of the body.
    void set_state_sync_callback(const godot::Callable &p_callback);
    // A kinematic body that asks for it is synced too, for a node that shows where its body went.
    void set_kinematic_state_sync(bool p_enable);
    // Whether the flush after a step syncs the body: rigid ones, and kinematic ones that asked for it.
    bool is_state_synced() const;
    void call_queries();

    // The step's own integration (damping, gravity, forces), before Bullet moves the body.
    void integrate_velocities(double p_step);
    // After the Bullet step: where it left the body, and how fast.
    void read_back_after_step();

protected:
    void add_to_world(btDiscreteDynamicsWorld &p_world) override;
    void remove_from_world(btDiscreteDynamicsWorld &p_world) override;
    bool takes_shape(const ShapeGeometry &p_geometry) const override;
    void shapes_rebuilt() override;
    void transform_set(bool p_teleport) override;
    void forget_touches() override;

private:
    BodyMode mode;
    real_t mass = 1;
    real_t gravity_scale = 1;
    real_t linear_damp = 0;
    real_t angular_damp = 0;
    bool linear_damp_replaces = false;
    bool angular_damp_replaces = false;
    bool custom_integrator = false;
    godot::Vector3 linear_velocity;
    godot::Vector3 angular_velocity;
    godot::Vector3 applied_force;
    godot::Vector3 applied_torque;
    bool can_sleep = true;
    bool sleeping = false;
    // How long the body has been slower than the sleep thresholds.
    double still_time = 0;
    godot::Transform3D current_transform;
    double last_step = 0;
    int32_t max_contacts_reported = 0;
    std::vector<Contact> contacts;
    godot::Callable state_sync_callback;
    bool kinematic_state_sync = false;
    bool refusal_reported = false;
    std::unique_ptr<btDefaultMotionState> motion_state;
    std::unique_ptr<btRigidBody> body;
    godot::PhysicsDirectBodyState3D *state = nullptr;

    const SpaceParameters *space_parameters() const;
    void apply_mode();
    void apply_activation_state();
    void fall_asleep();
    void become_awake();
    void wake_from_sleep();
    // Where the world's inverse inertia turns a torque (or its impulse) into angular velocity.
    godot::Vector3 to_angular(const godot::Vector3 &p_torque) const;
    // Once per body, when a refused shape would have been simulated.
    void report_refused_shape();
    void update_mass_properties();
    btVector3 shapes_inertia() const;
};

} // namespace engine::physics
