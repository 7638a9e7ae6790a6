#pragma once

// Bodies for the car tests: a ground box, walls, and cars carrying their wheel shapes, plus a car
// that records what the model did in each physics callback.

#include "car_physics.h"

#include <godot_cpp/classes/box_shape3d.hpp>
#include <godot_cpp/classes/collision_shape3d.hpp>
#include <godot_cpp/classes/curve.hpp>
#include <godot_cpp/classes/physics_direct_body_state3d.hpp>
#include <godot_cpp/classes/static_body3d.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/basis.hpp>
#include <godot_cpp/variant/vector2.hpp>
#include <godot_cpp/variant/vector3.hpp>

namespace rig {

inline godot::CollisionShape3D *add_box_shape(godot::Node *body, const char *name, const godot::Vector3 &size,
                                              const godot::Vector3 &position) {
    godot::Ref<godot::BoxShape3D> box;
    box.instantiate();
    box->set_size(size);
    godot::CollisionShape3D *shape = memnew(godot::CollisionShape3D);
    shape->set_name(name);
    shape->set_shape(box);
    shape->set_position(position);
    body->add_child(shape);
    return shape;
}

// A static box whose top face is at `top` (centre `centre` in x and z).
inline godot::StaticBody3D *add_static_box(godot::Node *parent, const char *name, const godot::Vector3 &size,
                                           const godot::Vector3 &centre) {
    godot::StaticBody3D *body = memnew(godot::StaticBody3D);
    body->set_name(name);
    add_box_shape(body, "Shape", size, godot::Vector3());
    body->set_position(centre);
    parent->add_child(body);
    return body;
}

// Flat ground with its top face at y = 0, reaching from z = -20 to z = `length` - 20.
inline godot::StaticBody3D *add_ground(godot::Node *parent, float length = 200.0f) {
    return add_static_box(parent, "Ground", godot::Vector3(40.0f, 1.0f, length),
                          godot::Vector3(0.0f, -0.5f, length * 0.5f - 20.0f));
}

enum class Touching {
    Wheels, // the wheel boxes are the lowest shapes: the car stands on them
    Body,   // a "Body" box reaches below the wheels: only it touches the ground
};

// Gives `car` its "FrontWheels" and "BackWheels" boxes (and a "Body" box), front along +Z.
inline void add_car_shapes(godot::Node *car, Touching touching = Touching::Wheels) {
    const float wheel_centre = touching == Touching::Wheels ? 0.2f : 0.6f;
    const float body_centre = touching == Touching::Wheels ? 0.9f : 0.3f;
    add_box_shape(car, "FrontWheels", godot::Vector3(1.6f, 0.4f, 0.6f), godot::Vector3(0.0f, wheel_centre, 1.2f));
    add_box_shape(car, "BackWheels", godot::Vector3(1.6f, 0.4f, 0.6f), godot::Vector3(0.0f, wheel_centre, -1.2f));
    add_box_shape(car, "Body", godot::Vector3(1.6f, 0.6f, 1.6f), godot::Vector3(0.0f, body_centre, 0.0f));
}

// A curve that reads `value` everywhere.
inline godot::Ref<godot::Curve> flat_curve(float value) {
    godot::Ref<godot::Curve> curve;
    curve.instantiate();
    curve->add_point(godot::Vector2(0.0f, value));
    return curve;
}

// A curve rising from `start` at 0 to `end` at 1.
inline godot::Ref<godot::Curve> ramp_curve(float start, float end) {
    godot::Ref<godot::Curve> curve;
    curve.instantiate();
    const float slope = end - start;
    curve->add_point(godot::Vector2(0.0f, start), 0.0f, slope);
    curve->add_point(godot::Vector2(1.0f, end), slope, 0.0f);
    return curve;
}

// What the model shows at its _physics_process, after the flush (state sync, _integrate_forces, contacts),
// and what its _integrate_forces left in the physics state.
struct Snapshot {
    bool on_ground = false;
    godot::Vector3 body_velocity;
    godot::Vector3 local_velocity;
    godot::Basis basis;
};

struct StepRecord {
    godot::Vector3 linear_velocity;
    godot::Vector3 angular_velocity;
    godot::Basis basis;
    double step = 0.0;
    int count = 0;

    float yaw_rate() const { return basis.get_column(1).dot(angular_velocity); }
};

// The car model unchanged, watched from around its own callbacks.
class WatchedCar : public godot::CarPhysics {
    GDCLASS(WatchedCar, godot::CarPhysics)

public:
    Snapshot at_physics_process;
    StepRecord last_step;

    void _physics_process(double delta) override {
        at_physics_process = Snapshot{is_on_ground(), get_linear_velocity(), get_local_velocity(), get_global_basis()};
        godot::CarPhysics::_physics_process(delta);
    }

    void _integrate_forces(godot::PhysicsDirectBodyState3D *state) override {
        godot::CarPhysics::_integrate_forces(state);
        last_step.linear_velocity = state->get_linear_velocity();
        last_step.angular_velocity = state->get_angular_velocity();
        last_step.basis = get_global_basis();
        last_step.step = state->get_step();
        last_step.count += 1;
    }

    float speed() const { return get_local_velocity().z; }
    float slide() const { return get_local_velocity().x; }

protected:
    static void _bind_methods() {}
};

} // namespace rig
