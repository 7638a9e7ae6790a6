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

// The friction of a body without a physics material, as in the engine.
constexpr btScalar FRICTION = 1;

// What the engine says of a shape that a moving rigid body cannot use.
const char *refused_shape_message(ShapeType p_type) {
    switch (p_type) {
    case ShapeType::WORLD_BOUNDARY:
        return "WorldBoundaryShape3D doesn't support RigidBody3D in another mode than static.";
    case ShapeType::HEIGHT_MAP:
        return "When used for collision, HeightMapShape3D is intended to work with static CollisionObject3D nodes "
               "like StaticBody3D.\nIt will likely not behave well for RigidBody3Ds (except when frozen and "
               "freeze_mode set to FREEZE_MODE_STATIC).";
    default:
        return "When used for collision, ConcavePolygonShape3D is intended to work with static CollisionObject3D "
               "nodes like StaticBody3D.\nIt will likely not behave well for RigidBody3Ds (except when frozen and "
               "freeze_mode set to FREEZE_MODE_STATIC).";
    }
}

bool has_concave_child(const CollisionObject &p_object) {
    for (int32_t i = 0; i < p_object.get_child_count(); i++) {
        if (p_object.get_child_geometry(i).is_concave()) {
            return true;
        }
    }
    return false;
}

real_t total_damp(real_t p_damp, bool p_replaces, real_t p_default) {
    return p_replaces ? p_damp : p_default + p_damp;
}

// What is left of a velocity after damping over one step, as the engine damps.
real_t damp_factor(real_t p_damp, real_t p_step) {
    // At a step of 1/60, a damp of 0.6 keeps 0.99 of the velocity. The floor of 0 makes a very
    // large damp stop the body: 100 would otherwise give about -0.67 and reverse it.
    return std::max(real_t(1) - p_step * p_damp, real_t(0));
}

} // namespace

Body::Body(const godot::RID &p_rid, BodyMode p_mode)
    : CollisionObject(p_rid, Kind::BODY), mode(p_mode), motion_state(std::make_unique<btDefaultMotionState>()) {
    // The mass of 0 is provisional; apply_mode sets the real one below, once the body exists.
    // Bullet keeps bare pointers to the motion state and the compound, so both must live as long
    // as the body.
    btRigidBody::btRigidBodyConstructionInfo info(0, motion_state.get(), get_compound());
    info.m_friction = FRICTION;
    body = std::make_unique<btRigidBody>(info);
    set_bullet_object(body.get());
    state = DirectStateAccess::create_body_state(*this);
    apply_mode();
}

Body::~Body() {
    // The state object is not reference counted, so the body that created it has to delete it.
    memdelete(state);
}

bool Body::is_dynamic() const {
    return mode == BodyMode::RIGID;
}

void Body::set_mode(BodyMode p_mode) {
    // Setting the mode wakes the body, even to the mode it has: so does setting its freeze.
    wake_up();
    if (mode == p_mode) {
        return;
    }
    btDiscreteDynamicsWorld *world = get_world();
    if (world != nullptr) {
        remove_from_world(*world);
    }
    mode = p_mode;
    sleeping = false;
    still_time = 0;
    apply_mode();
    if (world != nullptr) {
        add_to_world(*world);
    }
    // Bullet would give a body turned kinematic a velocity from wherever it was.
    transform_set(true);
    // A moving rigid body takes other shapes than a static or kinematic one.
    shape_changed();
}

void Body::set_friction(real_t p_friction) {
    body->setFriction(p_friction);
}

void Body::set_bounce(real_t p_bounce) {
    body->setRestitution(p_bounce);
}

void Body::set_mass(real_t p_mass) {
    mass = p_mass;
    // The inertia grows with the mass, so both are set together. The mass must be above 0, as
    // impulses, forces and get_inverse_mass divide by it.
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

void Body::apply_central_impulse(const godot::Vector3 &p_impulse) {
    ERR_FAIL_COND_MSG(!p_impulse.is_finite(), "A body's impulse must be finite; it is ignored.");
    if (mode == BodyMode::RIGID) {
        wake_up();
        linear_velocity += p_impulse / mass;
    }
}

void Body::apply_central_force(const godot::Vector3 &p_force) {
    ERR_FAIL_COND_MSG(!p_force.is_finite(), "A body's force must be finite; it is ignored.");
    wake_up();
    applied_force += p_force;
}

void Body::apply_torque_impulse(const godot::Vector3 &p_impulse) {
    ERR_FAIL_COND_MSG(!p_impulse.is_finite(), "A body's torque impulse must be finite; it is ignored.");
    if (mode == BodyMode::RIGID) {
        wake_up();
        angular_velocity += to_angular(p_impulse);
    }
}

void Body::apply_torque(const godot::Vector3 &p_torque) {
    ERR_FAIL_COND_MSG(!p_torque.is_finite(), "A body's torque must be finite; it is ignored.");
    wake_up();
    applied_torque += p_torque;
}

void Body::set_can_sleep(bool p_can_sleep) {
    can_sleep = p_can_sleep;
    if (!can_sleep) {
        wake_up();
    }
}

bool Body::is_able_to_sleep() const {
    return can_sleep;
}

void Body::set_sleeping(bool p_sleeping) {
    if (mode != BodyMode::RIGID || p_sleeping == sleeping) {
        return;
    }
    if (p_sleeping) {
        fall_asleep();
        return;
    }
    become_awake();
    // Its neighbours wake with it: what rests on it must not hang in the air once it moves.
    if (get_space() != nullptr) {
        get_space()->wake_bodies_touching(*this);
    }
}

bool Body::is_sleeping() const {
    return sleeping;
}

void Body::wake_from_sleep() {
    // Outside a space nothing wakes a body, so one made asleep enters its space asleep.
    if (get_space() != nullptr) {
        set_sleeping(false);
    }
}

// As the engine tests: static and kinematic bodies pass and one that may not sleep fails; otherwise a step
// slower than both thresholds adds to the still time, which must come to more than time_before_sleep, and
// any other step starts it again.
bool Body::passes_sleep_test(double p_step, const SleepParameters &p_parameters) {
    if (mode != BodyMode::RIGID) {
        return true;
    }
    if (!can_sleep) {
        return false;
    }
    const real_t linear = p_parameters.linear_threshold;
    if (angular_velocity.length() < p_parameters.angular_threshold &&
        linear_velocity.length_squared() < linear * linear) {
        still_time += p_step;
        return still_time > p_parameters.time_before_sleep;
    }
    still_time = 0;
    return false;
}

bool Body::wakes_what_it_touches(const SleepParameters &p_parameters) const {
    if (mode != BodyMode::KINEMATIC) {
        return false;
    }
    // Bullet gives a kinematic body the velocity of its move in the step.
    const real_t linear = p_parameters.linear_threshold;
    return body->getLinearVelocity().length2() >= linear * linear ||
           body->getAngularVelocity().length() >= p_parameters.angular_threshold;
}

void Body::settle(bool p_island_sleeps) {
    if (p_island_sleeps) {
        fall_asleep();
    } else if (sleeping) {
        // Bullet's solver has given it what the contacts that woke it pushed.
        read_back_after_step();
        become_awake();
    }
}

godot::Vector3 Body::get_total_gravity() const {
    const SpaceParameters *space = space_parameters();
    // Outside a space there is no gravity. A scale of 0 makes the body float and a negative one
    // makes it rise.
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

void Body::set_max_contacts_reported(int32_t p_max) {
    // A negative limit becomes 0, and with 0 has_room_for_contact is false for every contact,
    // which turns reporting off.
    max_contacts_reported = std::max(p_max, 0);
    // Room for the limit up front, so that steps do not allocate.
    contacts.reserve(size_t(max_contacts_reported));
    // A lowered limit cuts the list at once, so it does not hold more than the limit until the
    // next step; reserve alone does not shrink it.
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
    // Contacts come first, first kept: once the limit is reached, further ones are dropped without
    // an error.
    if (has_room_for_contact()) {
        contacts.push_back(p_contact);
    }
}

int32_t Body::get_contact_count() const {
    return int32_t(contacts.size());
}

const Contact &Body::get_contact(int32_t p_index) const {
    // p_index must lie between 0 and get_contact_count() - 1. The reference holds only until the
    // list next changes.
    return contacts[size_t(p_index)];
}

void Body::set_state_sync_callback(const godot::Callable &p_callback) {
    state_sync_callback = p_callback;
}

void Body::set_kinematic_state_sync(bool p_enable) {
    kinematic_state_sync = p_enable;
}

bool Body::is_state_synced() const {
    return mode == BodyMode::RIGID || (mode == BodyMode::KINEMATIC && kinematic_state_sync);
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
    if (mode != BodyMode::RIGID) {
        // Bullet gives a kinematic body the velocity of its move.
        return;
    }
    if (!custom_integrator) {
        const real_t step = real_t(p_step);
        linear_velocity *= damp_factor(get_total_linear_damp(), step);
        angular_velocity *= damp_factor(get_total_angular_damp(), step);
        linear_velocity += (get_total_gravity() + applied_force / mass) * step;
        if (applied_torque != godot::Vector3()) {
            angular_velocity += to_angular(applied_torque) * step;
        }
    }
    applied_force = godot::Vector3();
    applied_torque = godot::Vector3();
    body->setLinearVelocity(to_bullet(linear_velocity));
    body->setAngularVelocity(to_bullet(angular_velocity));
}

void Body::read_back_after_step() {
    set_unscaled_transform(to_godot(body->getWorldTransform()));
    current_transform = get_transform();
    linear_velocity = to_godot(body->getLinearVelocity());
    angular_velocity = to_godot(body->getAngularVelocity());
}

void Body::add_to_world(btDiscreteDynamicsWorld &p_world) {
    report_refused_shape();
    p_world.addRigidBody(body.get());
}

void Body::remove_from_world(btDiscreteDynamicsWorld &p_world) {
    p_world.removeRigidBody(body.get());
}

bool Body::takes_shape(const ShapeGeometry &p_geometry) const {
    return mode != BodyMode::RIGID || !p_geometry.is_concave();
}

void Body::report_refused_shape() {
    if (!refusal_reported && get_refused_shape().has_value() && get_world() != nullptr) {
        WARN_PRINT(refused_shape_message(*get_refused_shape()));
        refusal_reported = true;
    }
}

void Body::shapes_rebuilt() {
    update_mass_properties();
    report_refused_shape();
    // Contacts on triangles go through the contact hook, which tells their shapes apart.
    int flags = body->getCollisionFlags() & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    if (has_concave_child(*this)) {
        flags |= btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK;
    }
    body->setCollisionFlags(flags);
}

void Body::transform_set(bool p_teleport) {
    // A place given from outside wakes the body, or, for a static one, what rests on it.
    if (!p_teleport) {
        if (mode == BodyMode::STATIC && get_space() != nullptr) {
            get_space()->wake_bodies_touching(*this);
        }
        wake_up();
    }
    const btTransform transform = to_bullet(get_unscaled_transform());
    motion_state->setWorldTransform(transform);
    // A kinematic body reaches its new place in the step, which gives it the velocity that pushes others.
    if (mode == BodyMode::KINEMATIC && !p_teleport) {
        return;
    }
    current_transform = get_transform();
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
    apply_activation_state();
}

void Body::apply_activation_state() {
    // Bullet's own deactivation is never used, so that only the engine's test puts bodies to sleep: moving
    // bodies stay active, and a sleeping one is left out of the simulation, where Bullet cannot wake it.
    // Bullet still collides it with active objects, so areas and moving bodies find it.
    if (mode == BodyMode::STATIC) {
        body->forceActivationState(ACTIVE_TAG);
    } else {
        body->forceActivationState(sleeping ? DISABLE_SIMULATION : DISABLE_DEACTIVATION);
    }
}

void Body::fall_asleep() {
    if (sleeping) {
        return;
    }
    sleeping = true;
    // Still, as Bullet leaves the bodies it puts to sleep.
    linear_velocity = godot::Vector3();
    angular_velocity = godot::Vector3();
    applied_force = godot::Vector3();
    applied_torque = godot::Vector3();
    body->setLinearVelocity(btVector3(0, 0, 0));
    body->setAngularVelocity(btVector3(0, 0, 0));
    apply_activation_state();
}

void Body::become_awake() {
    sleeping = false;
    // So a woken body stays awake for time_before_sleep at least.
    still_time = 0;
    apply_activation_state();
}

godot::Vector3 Body::to_angular(const godot::Vector3 &p_torque) const {
    body->updateInertiaTensor();
    return to_godot(body->getInvInertiaTensorWorld() * to_bullet(p_torque));
}

void Body::update_mass_properties() {
    if (mode == BodyMode::RIGID) {
        body->setMassProps(mass, shapes_inertia());
    } else {
        // Bullet takes a mass of 0 as immovable, so contacts and forces do not move static and
        // kinematic bodies.
        body->setMassProps(0, btVector3(0, 0, 0));
    }
    // setMassProps stores the inertia in the body's own axes; this turns it into world axes for
    // the current rotation.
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
        // Volumes of 3 and 1 split a mass of 8 into 6 and 2. If no shape has volume, the mass is
        // split evenly. With no shapes the loop does not run, so nothing is divided by 0 and the
        // inertia stays zero, which Bullet takes as a body that cannot be turned.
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
            // Rotation mixes the shape's own moments, and distance from the axis adds mass times
            // distance squared. A mass of 2 at offset (3, 0, 0) adds 2 * (9 - 9) = 0 about x and 2
            // * (9 - 0) = 18 about y and z.
            inertia[axis] += row.x() * row.x() * local.x() + row.y() * row.y() * local.y() +
                             row.z() * row.z() * local.z() +
                             child_mass * (offset.length2() - offset[axis] * offset[axis]);
        }
    }
    return inertia;
}

} // namespace engine::physics
