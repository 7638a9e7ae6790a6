#pragma once

#include "servers/physics_3d/collision_object.h"

#include <godot_cpp/variant/vector3.hpp>

#include <memory>

#include <LinearMath/btVector3.h>

class btDefaultMotionState;
class btRigidBody;

namespace godot {
class PhysicsDirectBodyState3D;
class RigidBody3D;
} // namespace godot

namespace engine::physics {

struct SpaceParameters;

enum class BodyMode {
    STATIC,
    KINEMATIC,
    RIGID,
};

// A solid body. Static bodies only move when teleported; kinematic ones follow the transform they are
// given and push what they meet; rigid ones are simulated and never sleep.
class Body : public CollisionObject {
public:
    Body(const godot::RID &p_rid, BodyMode p_mode);
    ~Body() override;

    bool is_dynamic() const override;
    bool reports_shape_pairs() const override;
    void set_mode(BodyMode p_mode);
    BodyMode get_mode() const;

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

    void set_linear_velocity(const godot::Vector3 &p_velocity);
    godot::Vector3 get_linear_velocity() const;
    void set_angular_velocity(const godot::Vector3 &p_velocity);
    godot::Vector3 get_angular_velocity() const;
    void apply_central_impulse(const godot::Vector3 &p_impulse);
    void apply_central_force(const godot::Vector3 &p_force);

    // Contacts are counted, and reported when the limit is above 0, only up to the limit.
    void set_max_contacts_reported(int32_t p_max);
    void begin_contact_count();
    // Takes one of this step's contact slots; false once the limit is reached.
    bool take_contact_slot();
    int32_t get_contact_count() const;

    // The node that gets the step's transform, and whether its _integrate_forces runs.
    void set_rigid_node(godot::RigidBody3D *p_node, bool p_integrates_forces);

    // Before the Bullet step: _integrate_forces, then the step's own integration, then Bullet gets the velocities.
    void integrate_forces(double p_step, const SpaceParameters &p_space);
    // After the Bullet step: reads back place and velocities and hands the place to the node.
    void sync_after_step();

protected:
    void add_to_world(btDiscreteDynamicsWorld &p_world) override;
    void remove_from_world(btDiscreteDynamicsWorld &p_world) override;
    void shapes_rebuilt() override;
    void transform_set(bool p_teleport) override;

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
    int32_t max_contacts_reported = 0;
    int32_t contact_count = 0;
    godot::RigidBody3D *rigid_node = nullptr;
    bool integrates_forces = false;
    std::unique_ptr<btDefaultMotionState> motion_state;
    std::unique_ptr<btRigidBody> body;
    godot::PhysicsDirectBodyState3D *state = nullptr;

    void integrate_velocities(real_t p_step, const SpaceParameters &p_space);
    void fill_state(double p_step, const SpaceParameters &p_space);
    void read_state();
    void apply_mode();
    void update_mass_properties();
    btVector3 shapes_inertia() const;
};

} // namespace engine::physics
