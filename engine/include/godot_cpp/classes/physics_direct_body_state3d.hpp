#pragma once

#include <godot_cpp/classes/object.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/transform3d.hpp>
#include <godot_cpp/variant/vector3.hpp>

namespace godot {

// A rigid body's state during its _integrate_forces call; what is set here is what the step integrates.
class PhysicsDirectBodyState3D : public Object {
    GDCLASS(PhysicsDirectBodyState3D, Object)

public:
    // Engine side: the values the physics server hands over and reads back around the call.
    struct Data {
        Transform3D transform;
        Vector3 linear_velocity;
        Vector3 angular_velocity;
        Vector3 total_gravity;
        Vector3 applied_force;
        real_t inverse_mass = 0;
        real_t total_linear_damp = 0;
        real_t total_angular_damp = 0;
        double step = 0;
        int32_t contact_count = 0;
        bool transform_set = false;
    };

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
    // Added to the forces of this step; a custom integrator ignores them, as the engine does.
    void apply_central_force(const Vector3 &p_force = Vector3());
    int32_t get_contact_count() const;
    double get_step() const;

    Data &_data() { return data; }

protected:
    static void _bind_methods();

private:
    Data data;
};

} // namespace godot
