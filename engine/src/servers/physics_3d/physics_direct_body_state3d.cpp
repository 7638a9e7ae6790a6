#include <godot_cpp/classes/physics_direct_body_state3d.hpp>

#include <godot_cpp/core/class_db.hpp>

namespace godot {

Vector3 PhysicsDirectBodyState3D::get_total_gravity() const {
    return data.total_gravity;
}

double PhysicsDirectBodyState3D::get_total_linear_damp() const {
    return data.total_linear_damp;
}

double PhysicsDirectBodyState3D::get_total_angular_damp() const {
    return data.total_angular_damp;
}

double PhysicsDirectBodyState3D::get_inverse_mass() const {
    return data.inverse_mass;
}

void PhysicsDirectBodyState3D::set_linear_velocity(const Vector3 &p_velocity) {
    data.linear_velocity = p_velocity;
}

Vector3 PhysicsDirectBodyState3D::get_linear_velocity() const {
    return data.linear_velocity;
}

void PhysicsDirectBodyState3D::set_angular_velocity(const Vector3 &p_velocity) {
    data.angular_velocity = p_velocity;
}

Vector3 PhysicsDirectBodyState3D::get_angular_velocity() const {
    return data.angular_velocity;
}

void PhysicsDirectBodyState3D::set_transform(const Transform3D &p_transform) {
    data.transform = p_transform;
    data.transform_set = true;
}

Transform3D PhysicsDirectBodyState3D::get_transform() const {
    return data.transform;
}

void PhysicsDirectBodyState3D::apply_central_impulse(const Vector3 &p_impulse) {
    data.linear_velocity += p_impulse * data.inverse_mass;
}

void PhysicsDirectBodyState3D::apply_central_force(const Vector3 &p_force) {
    data.applied_force += p_force;
}

int32_t PhysicsDirectBodyState3D::get_contact_count() const {
    return data.contact_count;
}

double PhysicsDirectBodyState3D::get_step() const {
    return data.step;
}

void PhysicsDirectBodyState3D::_bind_methods() {
    ClassDB::bind_method(D_METHOD("get_total_gravity"), &PhysicsDirectBodyState3D::get_total_gravity);
    ClassDB::bind_method(D_METHOD("get_total_linear_damp"), &PhysicsDirectBodyState3D::get_total_linear_damp);
    ClassDB::bind_method(D_METHOD("get_total_angular_damp"), &PhysicsDirectBodyState3D::get_total_angular_damp);
    ClassDB::bind_method(D_METHOD("get_inverse_mass"), &PhysicsDirectBodyState3D::get_inverse_mass);
    ClassDB::bind_method(D_METHOD("set_linear_velocity", "velocity"), &PhysicsDirectBodyState3D::set_linear_velocity);
    ClassDB::bind_method(D_METHOD("get_linear_velocity"), &PhysicsDirectBodyState3D::get_linear_velocity);
    ClassDB::bind_method(D_METHOD("set_angular_velocity", "velocity"), &PhysicsDirectBodyState3D::set_angular_velocity);
    ClassDB::bind_method(D_METHOD("get_angular_velocity"), &PhysicsDirectBodyState3D::get_angular_velocity);
    ClassDB::bind_method(D_METHOD("set_transform", "transform"), &PhysicsDirectBodyState3D::set_transform);
    ClassDB::bind_method(D_METHOD("get_transform"), &PhysicsDirectBodyState3D::get_transform);
    ClassDB::bind_method(D_METHOD("apply_central_impulse", "impulse"), &PhysicsDirectBodyState3D::apply_central_impulse,
                         DEFVAL(Vector3()));
    ClassDB::bind_method(D_METHOD("apply_central_force", "force"), &PhysicsDirectBodyState3D::apply_central_force,
                         DEFVAL(Vector3()));
    ClassDB::bind_method(D_METHOD("get_contact_count"), &PhysicsDirectBodyState3D::get_contact_count);
    ClassDB::bind_method(D_METHOD("get_step"), &PhysicsDirectBodyState3D::get_step);

    ADD_PROPERTY(PropertyInfo(Variant::VECTOR3, "linear_velocity", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_NONE),
                 "set_linear_velocity", "get_linear_velocity");
    ADD_PROPERTY(PropertyInfo(Variant::VECTOR3, "angular_velocity", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_NONE),
                 "set_angular_velocity", "get_angular_velocity");
    ADD_PROPERTY(PropertyInfo(Variant::TRANSFORM3D, "transform", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_NONE),
                 "set_transform", "get_transform");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "step", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_NONE), "", "get_step");
}

} // namespace godot
