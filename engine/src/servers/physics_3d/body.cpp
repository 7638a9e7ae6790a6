#include "servers/physics_3d/body.h"

#include "servers/physics_3d/bullet_math.h"
#include "servers/physics_3d/direct_state_access.h"
#include "servers/physics_3d/space.h"

#include <godot_cpp/classes/physics_direct_body_state3d.hpp>
#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/core/memory.hpp>

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>
#include <BulletDynamics/Dynamics/btRigidBody.h>
#include <LinearMath/btDefaultMotionState.h>

#include <algorithm>

namespace engine::physics {

namespace {

// The engine's default friction; Bullet multiplies the two bodies' values.
constexpr btScalar FRICTION = 1;

real_t total_damp(real_t p_damp, bool p_replaces, real_t p_default) {
    return p_replaces ? p_damp : p_default + p_damp;
}

// What is left of a velocity after damping over one step, as the engine damps.
real_t damp_factor(real_t p_damp, real_t p_step) {
    return std::max(real_t(1) - p_step * p_damp, real_t(0));
}

} // namespace

Body::Body(const godot::RID &p_rid, BodyMode p_mode)
    : CollisionObject(p_rid, Kind::BODY), mode(p_mode), motion_state(std::make_unique<btDefaultMotionState>()) {
    btRigidBody::btRigidBodyConstructionInfo info(0, motion_state.get(), get_compound());
    info.m_friction = FRICTION;
    body = std::make_unique<btRigidBody>(info);
    set_bullet_object(body.get());
    state = DirectStateAccess::create_body_state(*this);
    apply_mode();
}

Body::~Body() {
    memdelete(state);
}

bool Body::is_dynamic() const {
    return mode == BodyMode::RIGID;
}

void Body::set_mode(BodyMode p_mode) {
    if (mode == p_mode) {
        return;
    }
    btDiscreteDynamicsWorld *world = get_world();
    if (world != nullptr) {
        remove_from_world(*world);
    }
    mode = p_mode;
    apply_mode();
    if (world != nullptr) {
        add_to_world(*world);
    }
    // Bullet would give a body turned kinematic a velocity from wherever it was.
    transform_set(true);
}

void Body::set_mass(real_t p_mass) {
    mass = p_mass;
    update_mass_properties();
}

real_t Body::get_mass() const {
    return mass;
}

void Body::set_gravity_scale(real_t p_scale) {
    gravity_scale = p_scale;
}

real_t Body::get_gravity_scale() const {
    return gravity_scale;
}

void Body::set_linear_damp(real_t p_damp, bool p_replace_default) {
    linear_damp = p_damp;
    linear_damp_replaces = p_replace_default;
}

void Body::set_angular_damp(real_t p_damp, bool p_replace_default) {
    angular_damp = p_damp;
    angular_damp_replaces = p_replace_default;
}

void Body::set_custom_integrator(bool p_enable) {
    custom_integrator = p_enable;
}

bool Body::has_custom_integrator() const {
    return custom_integrator;
}

void Body::set_linear_velocity(const godot::Vector3 &p_velocity) {
    ERR_FAIL_COND_MSG(!p_velocity.is_finite(), "A body's linear velocity must be finite; it is ignored.");
    linear_velocity = p_velocity;
}

godot::Vector3 Body::get_linear_velocity() const {
    return linear_velocity;
}

void Body::set_angular_velocity(const godot::Vector3 &p_velocity) {
    ERR_FAIL_COND_MSG(!p_velocity.is_finite(), "A body's angular velocity must be finite; it is ignored.");
    angular_velocity = p_velocity;
}

godot::Vector3 Body::get_angular_velocity() const {
    return angular_velocity;
}

void Body::apply_central_impulse(const godot::Vector3 &p_impulse) {
    ERR_FAIL_COND_MSG(!p_impulse.is_finite(), "A body's impulse must be finite; it is ignored.");
    if (mode == BodyMode::RIGID) {
        linear_velocity += p_impulse / mass;
    }
}

void Body::apply_central_force(const godot::Vector3 &p_force) {
    ERR_FAIL_COND_MSG(!p_force.is_finite(), "A body's force must be finite; it is ignored.");
    applied_force += p_force;
}

godot::Vector3 Body::get_total_gravity() const {
    const SpaceParameters *space = space_parameters();
    return space != nullptr ? space->gravity * gravity_scale : godot::Vector3();
}

real_t Body::get_total_linear_damp() const {
    const SpaceParameters *space = space_parameters();
    return total_damp(linear_damp, linear_damp_replaces, space != nullptr ? space->linear_damp : 0);
}

real_t Body::get_total_angular_damp() const {
    const SpaceParameters *space = space_parameters();
    return total_damp(angular_damp, angular_damp_replaces, space != nullptr ? space->angular_damp : 0);
}

real_t Body::get_inverse_mass() const {
    return 1 / mass;
}

double Body::get_step() const {
    return last_step;
}

void Body::set_max_contacts_reported(int32_t p_max) {
    max_contacts_reported = std::max(p_max, 0);
    // Room for the limit up front, so that steps do not allocate.
    contacts.reserve(size_t(max_contacts_reported));
    if (contacts.size() > size_t(max_contacts_reported)) {
        contacts.resize(size_t(max_contacts_reported));
    }
}

bool Body::has_room_for_contact() const {
    return int32_t(contacts.size()) < max_contacts_reported;
}

void Body::begin_contacts() {
    contacts.clear();
}

void Body::add_contact(const Contact &p_contact) {
    if (has_room_for_contact()) {
        contacts.push_back(p_contact);
    }
}

int32_t Body::get_contact_count() const {
    return int32_t(contacts.size());
}

const Contact &Body::get_contact(int32_t p_index) const {
    return contacts[size_t(p_index)];
}

void Body::set_state_sync_callback(const godot::Callable &p_callback) {
    state_sync_callback = p_callback;
}

void Body::call_queries() {
    // A freed node is never called.
    if (state_sync_callback.is_valid()) {
        state_sync_callback.call(state);
    }
}

// As the engine integrates: damping first, then gravity and the applied forces.
void Body::integrate_velocities(double p_step) {
    last_step = p_step;
    if (!custom_integrator) {
        const real_t step = real_t(p_step);
        linear_velocity *= damp_factor(get_total_linear_damp(), step);
        angular_velocity *= damp_factor(get_total_angular_damp(), step);
        linear_velocity += (get_total_gravity() + applied_force / mass) * step;
    }
    applied_force = godot::Vector3();
    body->setLinearVelocity(to_bullet(linear_velocity));
    body->setAngularVelocity(to_bullet(angular_velocity));
}

void Body::read_back_after_step() {
    set_unscaled_transform(to_godot(body->getWorldTransform()));
    linear_velocity = to_godot(body->getLinearVelocity());
    angular_velocity = to_godot(body->getAngularVelocity());
}

void Body::add_to_world(btDiscreteDynamicsWorld &p_world) {
    p_world.addRigidBody(body.get());
}

void Body::remove_from_world(btDiscreteDynamicsWorld &p_world) {
    p_world.removeRigidBody(body.get());
}

void Body::shapes_rebuilt() {
    update_mass_properties();
}

void Body::transform_set(bool p_teleport) {
    const btTransform transform = to_bullet(get_unscaled_transform());
    motion_state->setWorldTransform(transform);
    // A kinematic body reaches its new place in the step, which gives it the velocity that pushes others.
    if (mode == BodyMode::KINEMATIC && !p_teleport) {
        return;
    }
    body->setWorldTransform(transform);
    body->setInterpolationWorldTransform(transform);
    if (btDiscreteDynamicsWorld *world = get_world()) {
        world->updateSingleAabb(body.get());
    }
}

void Body::forget_touches() {
    contacts.clear();
}

const SpaceParameters *Body::space_parameters() const {
    return get_space() != nullptr ? &get_space()->get_parameters() : nullptr;
}

void Body::apply_mode() {
    update_mass_properties();
    int flags =
        body->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (mode == BodyMode::STATIC) {
        flags |= btCollisionObject::CF_STATIC_OBJECT;
    } else if (mode == BodyMode::KINEMATIC) {
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    }
    body->setCollisionFlags(flags);
    // Moving bodies never sleep, so contacts and areas see them every step.
    body->forceActivationState(mode == BodyMode::STATIC ? ACTIVE_TAG : DISABLE_DEACTIVATION);
}

void Body::update_mass_properties() {
    if (mode == BodyMode::RIGID) {
        body->setMassProps(mass, shapes_inertia());
    } else {
        body->setMassProps(0, btVector3(0, 0, 0));
    }
    body->updateInertiaTensor();
}

btVector3 Body::shapes_inertia() const {
    // Each shape takes a share of the mass by volume; their inertias add up about the body's origin.
    const btCompoundShape &compound = *get_compound();
    real_t total_volume = 0;
    for (int32_t i = 0; i < get_child_count(); i++) {
        total_volume += get_child_geometry(i).volume();
    }
    btVector3 inertia(0, 0, 0);
    for (int32_t i = 0; i < get_child_count(); i++) {
        const real_t share =
            total_volume > 0 ? get_child_geometry(i).volume() / total_volume : real_t(1) / real_t(get_child_count());
        const btScalar child_mass = mass * share;
        btVector3 local(0, 0, 0);
        compound.getChildShape(i)->calculateLocalInertia(child_mass, local);
        const btTransform &placement = compound.getChildTransform(i);
        const btVector3 &offset = placement.getOrigin();
        for (int axis = 0; axis < 3; axis++) {
            // The diagonal of R * I * R^T, then the parallel axis term.
            const btVector3 row = placement.getBasis().getRow(axis);
            inertia[axis] += row.x() * row.x() * local.x() + row.y() * row.y() * local.y() +
                             row.z() * row.z() * local.z() +
                             child_mass * (offset.length2() - offset[axis] * offset[axis]);
        }
    }
    return inertia;
}

} // namespace engine::physics
