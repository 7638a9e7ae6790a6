/*
 * Shows scripts a physics body through a thin state object that keeps no copy of the body's
 * values. Getters and setters pass straight to the body it points at, so a value set here is set
 * on the body itself, and a read asks the body anew. Contact getters share one helper that checks
 * the index before it picks a field out of the body's contact. The body pointer is set from
 * outside, by DirectStateAccess, and has to point at a living body before any of these methods is
 * called, since each one that reads or changes state goes through it.
 */
#include <godot_cpp/classes/physics_direct_body_state3d.hpp>

#include "servers/physics_3d/body.h"

#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/core/object.hpp>

namespace godot {

namespace {

using engine::physics::Contact;

// Reads one field of one contact, chosen by a pointer to member, so that the bounds check is
// written once for all the contact getters. With two contacts, the indices 0 and 1 are valid; -1
// or 2 reports an error and returns T(), which is zero for a number and an empty RID for a
// collider. The field is returned by value, so the result does not depend on the contact staying
// in the body's list.
template <class T> T contact_field(const engine::physics::Body &p_body, int32_t p_index, T Contact::*p_field) {
    ERR_FAIL_INDEX_V(p_index, p_body.get_contact_count(), T());
    return p_body.get_contact(p_index).*p_field;
}

} // namespace

Vector3 PhysicsDirectBodyState3D::get_total_gravity() const {
    return body->get_total_gravity();
}

double PhysicsDirectBodyState3D::get_total_linear_damp() const {
    return body->get_total_linear_damp();
}

double PhysicsDirectBodyState3D::get_total_angular_damp() const {
    return body->get_total_angular_damp();
}

double PhysicsDirectBodyState3D::get_inverse_mass() const {
    return body->get_inverse_mass();
}

void PhysicsDirectBodyState3D::set_linear_velocity(const Vector3 &p_velocity) {
    body->set_linear_velocity(p_velocity);
}

Vector3 PhysicsDirectBodyState3D::get_linear_velocity() const {
    return body->get_linear_velocity();
}

void PhysicsDirectBodyState3D::set_angular_velocity(const Vector3 &p_velocity) {
    body->set_angular_velocity(p_velocity);
}

Vector3 PhysicsDirectBodyState3D::get_angular_velocity() const {
    return body->get_angular_velocity();
}

void PhysicsDirectBodyState3D::set_transform(const Transform3D &p_transform) {
    body->set_transform(p_transform);
}

// Asks for the body's current transform, whose name on the body differs from the plain setter's
// above; keep the two apart when changing either.
Transform3D PhysicsDirectBodyState3D::get_transform() const {
    return body->get_current_transform();
}

void PhysicsDirectBodyState3D::apply_central_impulse(const Vector3 &p_impulse) {
    body->apply_central_impulse(p_impulse);
}

void PhysicsDirectBodyState3D::apply_central_force(const Vector3 &p_force) {
    body->apply_central_force(p_force);
}

// Setter of the "sleeping" property: true puts the body to sleep and false wakes it, by the same
// call on the body.
void PhysicsDirectBodyState3D::set_sleep_state(bool p_enabled) {
    body->set_sleeping(p_enabled);
}

bool PhysicsDirectBodyState3D::is_sleeping() const {
    return body->is_sleeping();
}

// The upper bound for the index of every contact getter below: valid indices run from 0 to this
// count minus one, and a count of zero leaves none.
int32_t PhysicsDirectBodyState3D::get_contact_count() const {
    return body->get_contact_count();
}

Vector3 PhysicsDirectBodyState3D::get_contact_local_position(int32_t p_contact_idx) const {
    return contact_field(*body, p_contact_idx, &Contact::local_position);
}

Vector3 PhysicsDirectBodyState3D::get_contact_local_normal(int32_t p_contact_idx) const {
    return contact_field(*body, p_contact_idx, &Contact::local_normal);
}

int32_t PhysicsDirectBodyState3D::get_contact_local_shape(int32_t p_contact_idx) const {
    return contact_field(*body, p_contact_idx, &Contact::local_shape);
}

RID PhysicsDirectBodyState3D::get_contact_collider(int32_t p_contact_idx) const {
    return contact_field(*body, p_contact_idx, &Contact::collider);
}

Vector3 PhysicsDirectBodyState3D::get_contact_collider_position(int32_t p_contact_idx) const {
    return contact_field(*body, p_contact_idx, &Contact::collider_position);
}

uint64_t PhysicsDirectBodyState3D::get_contact_collider_id(int32_t p_contact_idx) const {
    return contact_field(*body, p_contact_idx, &Contact::collider_id);
}

// Looks the collider up by its id at the time of the call instead of keeping a pointer, so a
// collider that has been freed since the contact was recorded gives null. An index out of range is
// reported by the id getter that this goes through.
Object *PhysicsDirectBodyState3D::get_contact_collider_object(int32_t p_contact_idx) const {
    return ObjectDB::get_instance(get_contact_collider_id(p_contact_idx));
}

int32_t PhysicsDirectBodyState3D::get_contact_collider_shape(int32_t p_contact_idx) const {
    return contact_field(*body, p_contact_idx, &Contact::collider_shape);
}

double PhysicsDirectBodyState3D::get_step() const {
    return body->get_step();
}

// The names given here are what scripts call, so renaming one breaks them even when the C++ method
// keeps its name. The methods are bound before the properties, because a property refers to its
// setter and getter by their bound names.
void PhysicsDirectBodyState3D::_bind_methods() {
    using Self = PhysicsDirectBodyState3D;
    ClassDB::bind_method(D_METHOD("get_total_gravity"), &Self::get_total_gravity);
    ClassDB::bind_method(D_METHOD("get_total_linear_damp"), &Self::get_total_linear_damp);
    ClassDB::bind_method(D_METHOD("get_total_angular_damp"), &Self::get_total_angular_damp);
    ClassDB::bind_method(D_METHOD("get_inverse_mass"), &Self::get_inverse_mass);
    ClassDB::bind_method(D_METHOD("set_linear_velocity", "velocity"), &Self::set_linear_velocity);
    ClassDB::bind_method(D_METHOD("get_linear_velocity"), &Self::get_linear_velocity);
    ClassDB::bind_method(D_METHOD("set_angular_velocity", "velocity"), &Self::set_angular_velocity);
    ClassDB::bind_method(D_METHOD("get_angular_velocity"), &Self::get_angular_velocity);
    ClassDB::bind_method(D_METHOD("set_transform", "transform"), &Self::set_transform);
    ClassDB::bind_method(D_METHOD("get_transform"), &Self::get_transform);
    // The default vector is zero, so a script that leaves out the argument applies no impulse; the
    // central force below works the same way.
    ClassDB::bind_method(D_METHOD("apply_central_impulse", "impulse"), &Self::apply_central_impulse, DEFVAL(Vector3()));
    ClassDB::bind_method(D_METHOD("apply_central_force", "force"), &Self::apply_central_force, DEFVAL(Vector3()));
    ClassDB::bind_method(D_METHOD("set_sleep_state", "enabled"), &Self::set_sleep_state);
    ClassDB::bind_method(D_METHOD("is_sleeping"), &Self::is_sleeping);
    ClassDB::bind_method(D_METHOD("get_contact_count"), &Self::get_contact_count);
    ClassDB::bind_method(D_METHOD("get_contact_local_position", "contact_idx"), &Self::get_contact_local_position);
    ClassDB::bind_method(D_METHOD("get_contact_local_normal", "contact_idx"), &Self::get_contact_local_normal);
    ClassDB::bind_method(D_METHOD("get_contact_local_shape", "contact_idx"), &Self::get_contact_local_shape);
    ClassDB::bind_method(D_METHOD("get_contact_collider", "contact_idx"), &Self::get_contact_collider);
    ClassDB::bind_method(D_METHOD("get_contact_collider_position", "contact_idx"),
                         &Self::get_contact_collider_position);
    ClassDB::bind_method(D_METHOD("get_contact_collider_id", "contact_idx"), &Self::get_contact_collider_id);
    ClassDB::bind_method(D_METHOD("get_contact_collider_object", "contact_idx"), &Self::get_contact_collider_object);
    ClassDB::bind_method(D_METHOD("get_contact_collider_shape", "contact_idx"), &Self::get_contact_collider_shape);
    ClassDB::bind_method(D_METHOD("get_step"), &Self::get_step);

    // These properties carry no usage flags, so they are neither saved nor shown in the inspector:
    // they mirror a running body and are not settings of their own.
    ADD_PROPERTY(PropertyInfo(Variant::VECTOR3, "linear_velocity", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_NONE),
                 "set_linear_velocity", "get_linear_velocity");
    ADD_PROPERTY(PropertyInfo(Variant::VECTOR3, "angular_velocity", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_NONE),
                 "set_angular_velocity", "get_angular_velocity");
    ADD_PROPERTY(PropertyInfo(Variant::TRANSFORM3D, "transform", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_NONE),
                 "set_transform", "get_transform");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "sleeping", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_NONE),
                 "set_sleep_state", "is_sleeping");
    // The empty setter name makes the step read-only to scripts.
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "step", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_NONE), "", "get_step");
}

} // namespace godot
