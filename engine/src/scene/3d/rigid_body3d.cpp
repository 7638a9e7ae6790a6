/*
 * Implements a rigid body node as a front for a body held by the physics server, which is found
 * again through the node's RID on each access. Setters pass their values down to that body, and
 * the results of a step come back through _body_state_changed, which copies them into the node,
 * runs _integrate_forces if it is overridden, and then updates the contact monitor. Velocities,
 * sleep, freeze and damping are also kept in the node, so their getters answer without asking the
 * server; mass, gravity scale and contact count are read from the body itself.
 */
#include <godot_cpp/classes/rigid_body3d.hpp>

#include "core/extension/extension_call_profiler.h"
#include "core/object/class_db_access.h"
#include "scene/3d/contact_monitor.h"
#include "scene/3d/physics_material_override.h"
#include "servers/physics_3d/body.h"
#include "servers/physics_3d/physics_server.h"

#include <godot_cpp/classes/physics_direct_body_state3d.hpp>
#include <godot_cpp/classes/physics_material.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/variant/callable_method_pointer.hpp>

namespace godot {

namespace {

// The RID must name a body the server still holds, as the result of the lookup is dereferenced
// directly. Callers here use the reference at once and don't keep it.
engine::physics::Body &physics_body(const RID &p_rid) {
    return *engine::physics::PhysicsServer::get_singleton().get_body(p_rid);
}

} // namespace

// The base class is built first and receives the new body's RID, so get_rid() already answers when
// the material override is made from it.
RigidBody3D::RigidBody3D()
    : PhysicsBody3D(engine::physics::PhysicsServer::get_singleton().body_create(engine::physics::BodyMode::RIGID)),
      physics_material(std::make_unique<engine::PhysicsMaterialOverride>(get_rid())) {
    // This is the way back from the simulation: the server hands the body's state to
    // _body_state_changed, which updates the node.
    physics_body(get_rid()).set_state_sync_callback(callable_mp(this, &RigidBody3D::_body_state_changed));
}

// Defined in this file because std::unique_ptr needs the complete ContactMonitor and
// PhysicsMaterialOverride types to delete them.
RigidBody3D::~RigidBody3D() = default;

// Does nothing by default. The step callback doesn't even call it unless the entry into the tree
// found an override.
void RigidBody3D::_integrate_forces(PhysicsDirectBodyState3D *) {}

void RigidBody3D::_notification(int p_what) {
    if (p_what == NOTIFICATION_ENTER_TREE) {
        // Asked here, as the class is only complete once the constructors have run.
        static const StringName integrate_forces("_integrate_forces");
        // get_class() names the object's actual class, so an override in a derived class is found.
        // The answer is kept and renewed on each entry into the tree, which spares the step
        // callback a lookup.
        integrates_forces = engine::ClassDBAccess::overrides_virtual(get_class(), integrate_forces);
    }
}

// Runs in a fixed order: transform and velocities, the sleep signal, _integrate_forces, then
// contacts. Signal handlers and _integrate_forces may take the node out of the tree, so each of
// these two calls is followed by a check that ends the callback early.
void RigidBody3D::_body_state_changed(PhysicsDirectBodyState3D *p_state) {
    _sync_body_state(*p_state);
    // Compared with the node's own copy, so the signal goes out on a change only, not on each
    // report of the same state.
    if (sleeping != p_state->is_sleeping()) {
        // Stored before the signal is emitted, so a handler that calls is_sleeping() gets the new
        // state.
        sleeping = p_state->is_sleeping();
        static const StringName sleeping_state_changed("sleeping_state_changed");
        emit_signal(sleeping_state_changed);
        if (!is_inside_tree()) {
            return;
        }
    }
    // A body that fell asleep in the step is not integrated: what _integrate_forces set would wake it.
    if (integrates_forces && !sleeping) {
        // Remembered so that, after the call, a move made by _integrate_forces can be told from
        // the one already copied to the node.
        const Transform3D synced = p_state->get_transform();
        {
            // The inner braces end this scope right after _integrate_forces returns, which leaves
            // the syncing below outside it.
            const engine::ExtensionCallScope scope(*this);
            _integrate_forces(p_state);
        }
        if (!is_inside_tree()) {
            return;
        }
        // Again, so the node shows what _integrate_forces set; the place only if it moved the body, so
        // the children hear of one move.
        if (p_state->get_transform() != synced) {
            // The body was moved, so the full copy is repeated: transform and velocities.
            _sync_body_state(*p_state);
        } else {
            // The place is unchanged but the velocities may not be, so those are still copied.
            _sync_body_velocities(*p_state);
        }
    }
    // A null monitor means monitoring is off. It comes last, when the node already holds the
    // transform and velocities that _integrate_forces may have changed.
    if (contact_monitor) {
        contact_monitor->sync(*p_state);
    }
}

// Copies the body's place and velocities into the node, in that direction only.
void RigidBody3D::_sync_body_state(const PhysicsDirectBodyState3D &p_state) {
    // The simulation put the body there; telling the server again would only echo it back.
    set_ignore_transform_notification(true);
    set_global_transform(p_state.get_transform());
    // Must be switched back before returning, or later moves made through the node would go
    // unnoticed too.
    set_ignore_transform_notification(false);
    _sync_body_velocities(p_state);
}

// Writes the fields directly; going through set_linear_velocity and set_angular_velocity would
// send the values back to the body they were just read from.
void RigidBody3D::_sync_body_velocities(const PhysicsDirectBodyState3D &p_state) {
    linear_velocity = p_state.get_linear_velocity();
    angular_velocity = p_state.get_angular_velocity();
}

// Handed to the ContactMonitor when monitoring is switched on, to be called with the id of a
// reported body that leaves the tree. It relies on the monitor being there, as the pointer isn't
// tested.
void RigidBody3D::_body_exiting_tree(uint64_t p_id) {
    contact_monitor->get_bodies().body_exiting_tree(p_id);
}

// Zero and negative masses are refused with an error, and the body keeps the mass it had.
void RigidBody3D::set_mass(double p_mass) {
    ERR_FAIL_COND_MSG(p_mass <= 0, "The mass of a RigidBody3D must be greater than 0.");
    // real_t is float in default builds, so a mass of 0.1 reaches the body as roughly
    // 0.10000000149.
    physics_body(get_rid()).set_mass(real_t(p_mass));
}

double RigidBody3D::get_mass() const {
    return physics_body(get_rid()).get_mass();
}

// The override object does the work on the body whose RID it got in the constructor. The callable
// gives it a way to have the material applied again through _reload_physics_characteristics.
void RigidBody3D::set_physics_material_override(const Ref<PhysicsMaterial> &p_physics_material_override) {
    physics_material->set(p_physics_material_override,
                          callable_mp(this, &RigidBody3D::_reload_physics_characteristics));
}

Ref<PhysicsMaterial> RigidBody3D::get_physics_material_override() const {
    return physics_material->get();
}

void RigidBody3D::_reload_physics_characteristics() {
    physics_material->apply();
}

// No copy is kept in the node: the body holds the value, and get_gravity_scale reads it back from
// there.
void RigidBody3D::set_gravity_scale(double p_gravity_scale) {
    physics_body(get_rid()).set_gravity_scale(real_t(p_gravity_scale));
}

double RigidBody3D::get_gravity_scale() const {
    return physics_body(get_rid()).get_gravity_scale();
}

void RigidBody3D::set_use_custom_integrator(bool p_enable) {
    physics_body(get_rid()).set_custom_integrator(p_enable);
}

bool RigidBody3D::is_using_custom_integrator() {
    return physics_body(get_rid()).has_custom_integrator();
}

// Whether the monitor object exists is itself the on/off state, so there is no separate flag to
// keep in step. Asking for the current state returns early, which means enabling twice keeps the
// bodies already reported.
void RigidBody3D::set_contact_monitor(bool p_enabled) {
    if (p_enabled == is_contact_monitor_enabled()) {
        return;
    }
    if (p_enabled) {
        contact_monitor =
            std::make_unique<engine::ContactMonitor>(*this, callable_mp(this, &RigidBody3D::_body_exiting_tree));
        return;
    }
    // While locked, the monitor is in the middle of its callbacks, and deleting it would destroy
    // an object still in use. The request is refused and monitoring stays on.
    ERR_FAIL_COND_MSG(
        contact_monitor->is_locked(),
        "Can't disable contact monitoring during in/out callback. Use call_deferred(\"set_contact_monitor\", "
        "false) instead.");
    // Dropped without signals, as the engine does.
    contact_monitor->get_bodies().clear(false);
    // Once this is null, is_contact_monitor_enabled returns false and get_colliding_bodies returns
    // an empty array.
    contact_monitor.reset();
}

bool RigidBody3D::is_contact_monitor_enabled() const {
    return contact_monitor != nullptr;
}

// Zero is accepted and negative amounts are refused, leaving both copies as they were. The node's
// copy serves the getter, and the body gets the same number.
void RigidBody3D::set_max_contacts_reported(int32_t p_amount) {
    ERR_FAIL_COND_MSG(p_amount < 0, "The number of contacts reported cannot be negative.");
    max_contacts_reported = p_amount;
    physics_body(get_rid()).set_max_contacts_reported(p_amount);
}

int32_t RigidBody3D::get_max_contacts_reported() const {
    return max_contacts_reported;
}

// Comes from the server's body and doesn't depend on the contact monitor, unlike
// get_colliding_bodies.
int32_t RigidBody3D::get_contact_count() const {
    return physics_body(get_rid()).get_contact_count();
}

// With monitoring off the result is an empty array, not an error.
TypedArray<Node3D> RigidBody3D::get_colliding_bodies() const {
    return contact_monitor ? contact_monitor->get_bodies().get_bodies() : TypedArray<Node3D>();
}

// Emits no sleeping_state_changed. As the node's copy is already updated, a later step that
// reports the same state finds no difference and stays silent as well.
void RigidBody3D::set_sleeping(bool p_sleeping) {
    sleeping = p_sleeping;
    physics_body(get_rid()).set_sleeping(p_sleeping);
}

bool RigidBody3D::is_sleeping() const {
    return sleeping;
}

void RigidBody3D::set_can_sleep(bool p_able_to_sleep) {
    can_sleep = p_able_to_sleep;
    physics_body(get_rid()).set_can_sleep(p_able_to_sleep);
}

bool RigidBody3D::is_able_to_sleep() const {
    return can_sleep;
}

// Freezing and the freeze mode can be set in either order, since each setter works out the body's
// mode again from both fields.
void RigidBody3D::set_freeze_enabled(bool p_freeze_mode) {
    freeze = p_freeze_mode;
    _apply_body_mode();
}

bool RigidBody3D::is_freeze_enabled() const {
    return freeze;
}

// On a body that isn't frozen the choice is only remembered: the mode sent is still RIGID, and the
// choice counts once freezing is enabled.
void RigidBody3D::set_freeze_mode(FreezeMode p_freeze_mode) {
    freeze_mode = p_freeze_mode;
    _apply_body_mode();
}

RigidBody3D::FreezeMode RigidBody3D::get_freeze_mode() const {
    return freeze_mode;
}

// The copy makes the new value readable at once, before any step has run. The next state callback
// overwrites it with what the simulation arrived at.
void RigidBody3D::set_linear_velocity(const Vector3 &p_linear_velocity) {
    linear_velocity = p_linear_velocity;
    physics_body(get_rid()).set_linear_velocity(p_linear_velocity);
}

Vector3 RigidBody3D::get_linear_velocity() const {
    return linear_velocity;
}

void RigidBody3D::set_angular_velocity(const Vector3 &p_angular_velocity) {
    angular_velocity = p_angular_velocity;
    physics_body(get_rid()).set_angular_velocity(p_angular_velocity);
}

Vector3 RigidBody3D::get_angular_velocity() const {
    return angular_velocity;
}

// The server takes the damping and its mode in one call, so a change to either resends the other
// from the node's copy.
void RigidBody3D::set_linear_damp_mode(DampMode p_linear_damp_mode) {
    linear_damp_mode = p_linear_damp_mode;
    physics_body(get_rid()).set_linear_damp(real_t(linear_damp), linear_damp_mode == DAMP_MODE_REPLACE);
}

RigidBody3D::DampMode RigidBody3D::get_linear_damp_mode() const {
    return linear_damp_mode;
}

// Zero is allowed; a negative value is refused before the field or the body changes.
void RigidBody3D::set_linear_damp(double p_linear_damp) {
    ERR_FAIL_COND_MSG(p_linear_damp < 0, "The linear damp cannot be negative.");
    linear_damp = p_linear_damp;
    physics_body(get_rid()).set_linear_damp(real_t(linear_damp), linear_damp_mode == DAMP_MODE_REPLACE);
}

double RigidBody3D::get_linear_damp() const {
    return linear_damp;
}

// Works as for linear damping: the stored damping value goes along with the new mode.
void RigidBody3D::set_angular_damp_mode(DampMode p_angular_damp_mode) {
    angular_damp_mode = p_angular_damp_mode;
    physics_body(get_rid()).set_angular_damp(real_t(angular_damp), angular_damp_mode == DAMP_MODE_REPLACE);
}

RigidBody3D::DampMode RigidBody3D::get_angular_damp_mode() const {
    return angular_damp_mode;
}

// Negative values are refused here too, and the current angular damp mode is sent again with the
// new value.
void RigidBody3D::set_angular_damp(double p_angular_damp) {
    ERR_FAIL_COND_MSG(p_angular_damp < 0, "The angular damp cannot be negative.");
    angular_damp = p_angular_damp;
    physics_body(get_rid()).set_angular_damp(real_t(angular_damp), angular_damp_mode == DAMP_MODE_REPLACE);
}

double RigidBody3D::get_angular_damp() const {
    return angular_damp;
}

// Impulses and forces go straight to the body. The node's velocity copies are not touched here, so
// the getters show the effect only after the next state callback.
void RigidBody3D::apply_central_impulse(const Vector3 &p_impulse) {
    physics_body(get_rid()).apply_central_impulse(p_impulse);
}

void RigidBody3D::apply_central_force(const Vector3 &p_force) {
    physics_body(get_rid()).apply_central_force(p_force);
}

void RigidBody3D::apply_torque_impulse(const Vector3 &p_impulse) {
    physics_body(get_rid()).apply_torque_impulse(p_impulse);
}

void RigidBody3D::apply_torque(const Vector3 &p_torque) {
    physics_body(get_rid()).apply_torque(p_torque);
}

// Combines the two freeze fields into a single body mode. With freeze on, FREEZE_MODE_KINEMATIC
// gives KINEMATIC and any other value gives STATIC; with freeze off the result is RIGID whatever
// freeze_mode holds.
void RigidBody3D::_apply_body_mode() {
    using engine::physics::BodyMode;
    const BodyMode frozen_mode = freeze_mode == FREEZE_MODE_KINEMATIC ? BodyMode::KINEMATIC : BodyMode::STATIC;
    physics_body(get_rid()).set_mode(freeze ? frozen_mode : BodyMode::RIGID);
}

// Methods are bound before the properties, because the properties refer to their setters and
// getters by the names given here.
void RigidBody3D::_bind_methods() {
    using Self = RigidBody3D;
    ClassDB::bind_method(D_METHOD("set_mass", "mass"), &Self::set_mass);
    ClassDB::bind_method(D_METHOD("get_mass"), &Self::get_mass);
    ClassDB::bind_method(D_METHOD("set_physics_material_override", "physics_material_override"),
                         &Self::set_physics_material_override);
    ClassDB::bind_method(D_METHOD("get_physics_material_override"), &Self::get_physics_material_override);
    ClassDB::bind_method(D_METHOD("set_gravity_scale", "gravity_scale"), &Self::set_gravity_scale);
    ClassDB::bind_method(D_METHOD("get_gravity_scale"), &Self::get_gravity_scale);
    ClassDB::bind_method(D_METHOD("set_use_custom_integrator", "enable"), &Self::set_use_custom_integrator);
    ClassDB::bind_method(D_METHOD("is_using_custom_integrator"), &Self::is_using_custom_integrator);
    ClassDB::bind_method(D_METHOD("set_contact_monitor", "enabled"), &Self::set_contact_monitor);
    ClassDB::bind_method(D_METHOD("is_contact_monitor_enabled"), &Self::is_contact_monitor_enabled);
    ClassDB::bind_method(D_METHOD("set_max_contacts_reported", "amount"), &Self::set_max_contacts_reported);
    ClassDB::bind_method(D_METHOD("get_max_contacts_reported"), &Self::get_max_contacts_reported);
    ClassDB::bind_method(D_METHOD("get_contact_count"), &Self::get_contact_count);
    ClassDB::bind_method(D_METHOD("get_colliding_bodies"), &Self::get_colliding_bodies);
    ClassDB::bind_method(D_METHOD("set_sleeping", "sleeping"), &Self::set_sleeping);
    ClassDB::bind_method(D_METHOD("is_sleeping"), &Self::is_sleeping);
    ClassDB::bind_method(D_METHOD("set_can_sleep", "able_to_sleep"), &Self::set_can_sleep);
    ClassDB::bind_method(D_METHOD("is_able_to_sleep"), &Self::is_able_to_sleep);
    ClassDB::bind_method(D_METHOD("set_freeze_enabled", "freeze_mode"), &Self::set_freeze_enabled);
    ClassDB::bind_method(D_METHOD("is_freeze_enabled"), &Self::is_freeze_enabled);
    ClassDB::bind_method(D_METHOD("set_freeze_mode", "freeze_mode"), &Self::set_freeze_mode);
    ClassDB::bind_method(D_METHOD("get_freeze_mode"), &Self::get_freeze_mode);
    ClassDB::bind_method(D_METHOD("set_linear_velocity", "linear_velocity"), &Self::set_linear_velocity);
    ClassDB::bind_method(D_METHOD("get_linear_velocity"), &Self::get_linear_velocity);
    ClassDB::bind_method(D_METHOD("set_angular_velocity", "angular_velocity"), &Self::set_angular_velocity);
    ClassDB::bind_method(D_METHOD("get_angular_velocity"), &Self::get_angular_velocity);
    ClassDB::bind_method(D_METHOD("set_linear_damp_mode", "linear_damp_mode"), &Self::set_linear_damp_mode);
    ClassDB::bind_method(D_METHOD("get_linear_damp_mode"), &Self::get_linear_damp_mode);
    ClassDB::bind_method(D_METHOD("set_linear_damp", "linear_damp"), &Self::set_linear_damp);
    ClassDB::bind_method(D_METHOD("get_linear_damp"), &Self::get_linear_damp);
    ClassDB::bind_method(D_METHOD("set_angular_damp_mode", "angular_damp_mode"), &Self::set_angular_damp_mode);
    ClassDB::bind_method(D_METHOD("get_angular_damp_mode"), &Self::get_angular_damp_mode);
    ClassDB::bind_method(D_METHOD("set_angular_damp", "angular_damp"), &Self::set_angular_damp);
    ClassDB::bind_method(D_METHOD("get_angular_damp"), &Self::get_angular_damp);
    ClassDB::bind_method(D_METHOD("apply_central_impulse", "impulse"), &Self::apply_central_impulse);
    ClassDB::bind_method(D_METHOD("apply_central_force", "force"), &Self::apply_central_force);
    ClassDB::bind_method(D_METHOD("apply_torque_impulse", "impulse"), &Self::apply_torque_impulse);
    ClassDB::bind_method(D_METHOD("apply_torque", "torque"), &Self::apply_torque);

    // The range guides the editor and is not a check: set_mass accepts any value above 0, so a
    // script can set 0.001 although the slider starts at 0.01.
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "mass", PROPERTY_HINT_RANGE, "0.01,1000,0.01,or_greater,exp,suffix:kg"),
                 "set_mass", "get_mass");
    ADD_PROPERTY(
        PropertyInfo(Variant::OBJECT, "physics_material_override", PROPERTY_HINT_RESOURCE_TYPE, "PhysicsMaterial"),
        "set_physics_material_override", "get_physics_material_override");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "gravity_scale", PROPERTY_HINT_RANGE, "-8,8,0.001,or_less,or_greater"),
                 "set_gravity_scale", "get_gravity_scale");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "custom_integrator"), "set_use_custom_integrator",
                 "is_using_custom_integrator");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "max_contacts_reported", PROPERTY_HINT_RANGE, "0,64,1,or_greater"),
                 "set_max_contacts_reported", "get_max_contacts_reported");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "contact_monitor"), "set_contact_monitor", "is_contact_monitor_enabled");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "sleeping"), "set_sleeping", "is_sleeping");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "can_sleep"), "set_can_sleep", "is_able_to_sleep");
    ADD_GROUP("Freeze", "freeze_");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "freeze"), "set_freeze_enabled", "is_freeze_enabled");
    // Labels are matched to enum values by position, counting from 0, so their order has to follow
    // FreezeMode.
    ADD_PROPERTY(PropertyInfo(Variant::INT, "freeze_mode", PROPERTY_HINT_ENUM, "Static,Kinematic"), "set_freeze_mode",
                 "get_freeze_mode");
    ADD_GROUP("Linear", "linear_");
    ADD_PROPERTY(PropertyInfo(Variant::VECTOR3, "linear_velocity", PROPERTY_HINT_NONE, "suffix:m/s"),
                 "set_linear_velocity", "get_linear_velocity");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "linear_damp_mode", PROPERTY_HINT_ENUM, "Combine,Replace"),
                 "set_linear_damp_mode", "get_linear_damp_mode");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "linear_damp", PROPERTY_HINT_RANGE, "0,100,0.001,or_greater"),
                 "set_linear_damp", "get_linear_damp");
    ADD_GROUP("Angular", "angular_");
    // The editor shows degrees while the property holds radians: 180 in the inspector is about
    // 3.1416 here.
    ADD_PROPERTY(PropertyInfo(Variant::VECTOR3, "angular_velocity", PROPERTY_HINT_NONE, "radians_as_degrees"),
                 "set_angular_velocity", "get_angular_velocity");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "angular_damp_mode", PROPERTY_HINT_ENUM, "Combine,Replace"),
                 "set_angular_damp_mode", "get_angular_damp_mode");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "angular_damp", PROPERTY_HINT_RANGE, "0,100,0.001,or_greater"),
                 "set_angular_damp", "get_angular_damp");

    // The contact monitor's reported bodies are emitted as body_* signals on this node, so the
    // class has to declare them. Areas use the same helper.
    engine::bind_body_signals(get_class_static());
    ADD_SIGNAL(MethodInfo("sleeping_state_changed"));

    BIND_ENUM_CONSTANT(FREEZE_MODE_STATIC);
    BIND_ENUM_CONSTANT(FREEZE_MODE_KINEMATIC);
    BIND_ENUM_CONSTANT(DAMP_MODE_COMBINE);
    BIND_ENUM_CONSTANT(DAMP_MODE_REPLACE);
}

} // namespace godot
