#include "car_physics.h"

#include "utils/property_binding.h"
#include "utils/signal_connection.h"

#include <godot_cpp/classes/engine.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/math.hpp>
#include <godot_cpp/variant/basis.hpp>
#include <godot_cpp/variant/callable_method_pointer.hpp>

namespace godot {

namespace {

// A speed-indexed curve: unset reads 0, and a zero scale maps every speed to the curve's start.
float sample_by_speed(const Ref<Curve> &curve, float speed, float x_scale) {
    if (curve.is_null()) {
        return 0.0f;
    }
    // Speed 25 with the default scale of 50 reads the curve at offset 0.5.
    const float offset = x_scale != 0.0f ? speed / x_scale : 0.0f;
    return float(curve->sample(offset));
}

// Null maps to 0, so entry and exit form their key the same way even without a node.
uint64_t body_key(const Node *body) {
    return body != nullptr ? body->get_instance_id() : 0;
}

// Held down against the ground so the wheels keep their contacts; not scaled by the step.
const Vector3 GROUND_BIAS(0.0f, -0.05f, 0.0f);
// Applied by hand in the air: at 60 steps a second, each step adds about 0.163 of downward speed.
const float GRAVITY = 9.8f;
// The contact signals need monitoring on and a non-zero contact limit; without them the car would
// never count as grounded.
const int32_t MAX_REPORTED_CONTACTS = 128;

} // namespace

void CarPhysics::_enter_tree() {
    set_use_custom_integrator(true);
    front_wheels = get_node<CollisionShape3D>("FrontWheels");
    back_wheels = get_node<CollisionShape3D>("BackWheels");
    set_contact_monitor(true);
    set_max_contacts_reported(MAX_REPORTED_CONTACTS);
    // The editor does not leave its mode while the scene is open, so the step need not ask again.
    in_editor = Engine::get_singleton()->is_editor_hint();
    if (in_editor) {
        return;
    }
    connect_once(this, "body_shape_entered", callable_mp(this, &CarPhysics::on_body_shape_entered));
    connect_once(this, "body_shape_exited", callable_mp(this, &CarPhysics::on_body_shape_exited));
}

void CarPhysics::_physics_process(double delta) {
    if (in_editor) {
        return;
    }
    update_oversteer(delta);
    update_understeer(delta);
}

void CarPhysics::_integrate_forces(PhysicsDirectBodyState3D *state) {
    // Read once. The flush has just placed the node where the state is, so this is the node's global transform,
    // and the state's velocity the node's.
    const StepState step{state->get_transform(), state->get_linear_velocity(), state->get_step()};
    if (!is_on_ground()) {
        last_state_velocity = step.velocity;
        state->set_linear_velocity(step.velocity + Vector3(0.0f, float(-GRAVITY * step.seconds), 0.0f));
        return;
    }
    update_speed(step);
    state->set_angular_velocity(update_steering(step));
    apply_slide_drift();
    last_state_velocity = step.velocity;
    state->set_linear_velocity(step.transform.basis.xform(local_velocity) + GROUND_BIAS);
}

Vector3 CarPhysics::get_car_velocity() const {
    return get_global_basis().xform(local_velocity);
}

// Steering gives only the sign; the size comes from the curve plus the handbrake's share. With
// steering -0.3, a curve value of 0.4 and the handbrake's default 1.0, the target is -1.4. From
// exactly 0 the signs differ, so the first update moves by the recovery rate and the next one can
// jump to the target.
void CarPhysics::update_oversteer(double delta) {
    float target = 0.0f;
    if (steering != 0.0f) {
        const float handbrake_part = handbrake ? handbrake_oversteer : 0.0f;
        target = (sample_by_speed(oversteer_curve, local_velocity.z, oversteer_curve_x_scale) + handbrake_part) *
                 Math::sign(steering);
    }
    // A larger target of the same sign is taken at once; anything else only at the recovery rate.
    if (target != 0.0f && Math::abs(target) >= Math::abs(oversteer) && Math::sign(oversteer) == Math::sign(target)) {
        oversteer = target;
    } else {
        oversteer = Math::move_toward(oversteer, target, float(traction_recovery_speed * delta));
    }
}

// Unsigned, unlike oversteer: a rise is taken at once, a fall is gradual. At the default recovery
// speed of 1, going from 0.5 to 0 takes half a second.
void CarPhysics::update_understeer(double delta) {
    float target = 0.0f;
    if (steering != 0.0f) {
        target = sample_by_speed(understeer_curve, local_velocity.z, understeer_curve_x_scale);
    }
    if (target >= understeer) {
        understeer = target;
    } else {
        understeer = Math::move_toward(understeer, target, float(traction_recovery_speed * delta));
    }
}

void CarPhysics::update_speed(const StepState &step) {
    float &speed = local_velocity.z;
    // A sudden loss of motion along the front axis, as from hitting a wall, stops the car.
    const Vector3 velocity_change = step.velocity - last_state_velocity;
    const float along_front = step.transform.basis.get_column(2).dot(velocity_change);
    if (Math::abs(along_front) >= 0.5f * Math::abs(speed) && Math::sign(along_front) != Math::sign(speed)) {
        speed = 0.0f;
    }
    const float target = get_target_speed();
    speed = Math::move_toward(speed, target, float(get_speed_change_rate(target) * step.seconds));
}

Vector3 CarPhysics::update_steering(const StepState &step) {
    const float speed = local_velocity.z;
    Vector3 spin;
    float slide_target = 0.0f;
    if (speed != 0.0f) {
        // Reversing mirrors the driver's yaw, not the oversteer's.
        const float driver_yaw = speed < 0.0f ? -steering : steering;
        const float yaw_rate = driver_yaw + oversteer * oversteer_steering_speed;
        spin = step.transform.basis.get_column(1) * yaw_rate * (1.0f - understeer);
        slide_target = steering * steering_inward_speed;
    }
    local_velocity.x =
        Math::move_toward(local_velocity.x, slide_target, float((1.0f - oversteer) * slide_resistance * step.seconds));
    return spin;
}

void CarPhysics::apply_slide_drift() {
    // Per integration step by design: the tuning value is not scaled by the step length.
    const float drifted = local_velocity.x - local_velocity.z * oversteer * slide_speed_acceleration;
    local_velocity.x = CLAMP(drifted, -max_slide_speed, max_slide_speed);
}

// Grip loss lowers the target only when driving forward: throttle 40, oversteer 1 and understeer
// 0.5 give 40 - (5 + 1.5) = 33.5.
float CarPhysics::get_target_speed() const {
    if (handbrake) {
        return 0.0f;
    }
    if (throttle > 0.0f) {
        return throttle - (Math::abs(oversteer) * oversteer_speed_penalty + understeer * understeer_speed_penalty);
    }
    return throttle;
}

float CarPhysics::get_speed_change_rate(float target_speed) const {
    if (handbrake) {
        return Math::abs(handbrake_force);
    }
    if (Math::abs(target_speed) >= Math::abs(local_velocity.z)) {
        return Math::abs((1.0f - Math::abs(oversteer)) * acceleration);
    }
    return Math::abs((1.0f - Math::abs(oversteer * oversteer_brake_penalty)) * engine_brake_force);
}

// Projects the real velocity on the car's left and front axes and drops the part along its up
// axis, which keeps local_velocity.y at 0.
Vector3 CarPhysics::get_flat_local_velocity() const {
    const Basis basis = get_global_basis();
    const Vector3 velocity = get_linear_velocity();
    return Vector3(basis.get_column(0).dot(velocity), 0.0f, basis.get_column(2).dot(velocity));
}

bool CarPhysics::is_wheel_shape(int32_t local_shape_index) const {
    const Object *owner = shape_owner_get_owner(shape_find_owner(local_shape_index));
    const CollisionShape3D *shape = Object::cast_to<CollisionShape3D>(owner);
    // The null check keeps an owner that is no collision shape from matching a wheel pointer that
    // is itself null.
    return shape != nullptr && (shape == front_wheels || shape == back_wheels);
}

void CarPhysics::on_body_shape_entered(const RID &, Node *body, int32_t, int32_t local_shape_index) {
    if (!is_wheel_shape(local_shape_index)) {
        return;
    }
    // Must be read before the insert, which would make the set non-empty and hide the landing.
    const bool was_in_air = touching_bodies.is_empty();
    touching_bodies.insert(body_key(body));
    if (was_in_air) {
        // Landing: take over the real motion, without its vertical part.
        local_velocity = get_flat_local_velocity();
    }
}

void CarPhysics::on_body_shape_exited(const RID &, Node *body, int32_t, int32_t) {
    touching_bodies.erase(body_key(body));
}

// Each property as <name> with get_<name> and set_<name>, in the inspector's order.
#define CAR_PHYSICS_PROPERTY(m_name, m_info)                                                                           \
    bind_property<CarPhysics>(m_info, &CarPhysics::get_##m_name, &CarPhysics::set_##m_name)
#define CAR_PHYSICS_CURVE(m_name) CAR_PHYSICS_PROPERTY(m_name, resource_property(#m_name, "Curve"))
#define CAR_PHYSICS_FLOAT(m_name) CAR_PHYSICS_PROPERTY(m_name, PropertyInfo(Variant::FLOAT, #m_name))

// The macros build property and accessor names from one word, so renaming a member also renames
// its property, and scenes that store the old name lose their value.
void CarPhysics::_bind_methods() {
    CAR_PHYSICS_CURVE(oversteer_curve);
    CAR_PHYSICS_FLOAT(oversteer_curve_x_scale);
    CAR_PHYSICS_CURVE(understeer_curve);
    CAR_PHYSICS_FLOAT(understeer_curve_x_scale);
    CAR_PHYSICS_FLOAT(acceleration);
    CAR_PHYSICS_FLOAT(engine_brake_force);
    CAR_PHYSICS_FLOAT(handbrake_force);
    CAR_PHYSICS_FLOAT(handbrake_oversteer);
    CAR_PHYSICS_FLOAT(traction_recovery_speed);
    CAR_PHYSICS_FLOAT(max_slide_speed);
    CAR_PHYSICS_FLOAT(slide_speed_acceleration);
    CAR_PHYSICS_FLOAT(oversteer_speed_penalty);
    CAR_PHYSICS_FLOAT(oversteer_brake_penalty);
    CAR_PHYSICS_FLOAT(oversteer_steering_speed);
    CAR_PHYSICS_FLOAT(slide_resistance);
    CAR_PHYSICS_FLOAT(steering_inward_speed);
}

#undef CAR_PHYSICS_FLOAT
#undef CAR_PHYSICS_CURVE
#undef CAR_PHYSICS_PROPERTY

} // namespace godot
