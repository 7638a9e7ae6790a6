#pragma once

#include <godot_cpp/classes/object.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/rid.hpp>
#include <godot_cpp/variant/transform3d.hpp>
#include <godot_cpp/variant/vector3.hpp>

namespace engine::physics {
class Body;
struct DirectStateAccess;
} // namespace engine::physics

namespace godot {

// A rigid body's state as the physics server hands it to the body's node after a step; what is set here
// goes to the body at once and is what the next step integrates.
class PhysicsDirectBodyState3D : public Object {
    GDCLASS(PhysicsDirectBodyState3D, Object)
    friend struct ::engine::physics::DirectStateAccess;

public:
    PhysicsDirectBodyState3D() = default;

    Vector3 get_total_gravity() const;
    double get_total_linear_damp() const;
    double get_total_angular_damp() const;
    double get_inverse_mass() const;
    void set_linear_velocity(const Vector3 &p_velocity);
    Vector3 get_linear_velocity() const;
    void set_angular_velocity(const Vector3 &p_velocity);
    Vector3 get_angular_velocity() const;
    void set_transform(const Transform3D &p_transform);
    Transform3D get_transform() const;
    void apply_central_impulse(const Vector3 &p_impulse = Vector3());
    // Added to the forces of the next step; a custom integrator ignores them, as the engine does.
    void apply_central_force(const Vector3 &p_force = Vector3());
    // Whether the body fell asleep in the last step; setting it puts the body to sleep or wakes it.
    void set_sleep_state(bool p_enabled);
    bool is_sleeping() const;

    // The contacts of the last step, up to the body's max_contacts_reported. Positions are global.
    int32_t get_contact_count() const;
    Vector3 get_contact_local_position(int32_t p_contact_idx) const;
    Vector3 get_contact_local_normal(int32_t p_contact_idx) const;
    int32_t get_contact_local_shape(int32_t p_contact_idx) const;
    RID get_contact_collider(int32_t p_contact_idx) const;
    Vector3 get_contact_collider_position(int32_t p_contact_idx) const;
    uint64_t get_contact_collider_id(int32_t p_contact_idx) const;
    Object *get_contact_collider_object(int32_t p_contact_idx) const;
    int32_t get_contact_collider_shape(int32_t p_contact_idx) const;
    double get_step() const;

protected:
    static void _bind_methods();

private:
    engine::physics::Body *body = nullptr;
};

} // namespace godot
