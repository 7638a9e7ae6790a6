#include "support/log_matchers.h"
#include "support/register_once.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/area3d.hpp>
#include <godot_cpp/classes/box_shape3d.hpp>
#include <godot_cpp/classes/capsule_shape3d.hpp>
#include <godot_cpp/classes/collision_shape3d.hpp>
#include <godot_cpp/classes/cylinder_shape3d.hpp>
#include <godot_cpp/classes/physics_direct_body_state3d.hpp>
#include <godot_cpp/classes/physics_direct_space_state3d.hpp>
#include <godot_cpp/classes/physics_ray_query_parameters3d.hpp>
#include <godot_cpp/classes/rigid_body3d.hpp>
#include <godot_cpp/classes/sphere_shape3d.hpp>
#include <godot_cpp/classes/static_body3d.hpp>
#include <godot_cpp/classes/window.hpp>
#include <godot_cpp/classes/world3d.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/callable_method_pointer.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

using namespace godot;

namespace {

constexpr double STEP = 1.0 / 60.0;
constexpr float GRAVITY = 9.8f;
constexpr float DEFAULT_DAMP = 0.1f;

std::string name_of(const Node *p_node) {
    return p_node != nullptr ? std::string(String(p_node->get_name()).utf8().get_data()) : std::string("<null>");
}

// Writes the body signals it hears, and its own notes, as lines: "entered Ground",
// "shape_entered Ground 0 0 Wheels" (body shape, local shape, owner of the local shape).
class SignalLog : public Object {
public:
    std::vector<std::string> lines;

    void watch(Object *p_emitter) {
        p_emitter->connect("body_entered", callable_mp(this, &SignalLog::on_body_entered));
        p_emitter->connect("body_exited", callable_mp(this, &SignalLog::on_body_exited));
        p_emitter->connect("body_shape_entered", callable_mp(this, &SignalLog::on_body_shape_entered).bind(p_emitter));
        p_emitter->connect("body_shape_exited", callable_mp(this, &SignalLog::on_body_shape_exited).bind(p_emitter));
    }

    void on_body_entered(Node *p_body) { lines.push_back("entered " + name_of(p_body)); }
    void on_body_exited(Node *p_body) { lines.push_back("exited " + name_of(p_body)); }
    void on_body_shape_entered(const RID &p_rid, Node *p_body, int32_t p_body_shape, int32_t p_local_shape,
                               Object *p_emitter) {
        lines.push_back(shape_line("shape_entered", p_rid, p_body, p_body_shape, p_local_shape, p_emitter));
    }
    void on_body_shape_exited(const RID &p_rid, Node *p_body, int32_t p_body_shape, int32_t p_local_shape,
                              Object *p_emitter) {
        lines.push_back(shape_line("shape_exited", p_rid, p_body, p_body_shape, p_local_shape, p_emitter));
    }

private:
    static std::string shape_line(const char *p_what, const RID &p_rid, Node *p_body, int32_t p_body_shape,
                                  int32_t p_local_shape, Object *p_emitter) {
        auto *body = Object::cast_to<CollisionObject3D>(p_body);
        auto *emitter = Object::cast_to<CollisionObject3D>(p_emitter);
        EXPECT_EQ(p_rid, body->get_rid());
        const Object *owner = emitter->shape_owner_get_owner(emitter->shape_find_owner(p_local_shape));
        return std::string(p_what) + " " + name_of(p_body) + " " + std::to_string(p_body_shape) + " " +
               std::to_string(p_local_shape) + " " + name_of(Object::cast_to<Node>(owner));
    }
};

// Writes "physics" into a log at its _physics_process, to show when signals come within a frame.
class PhysicsProbe : public Node {
    GDCLASS(PhysicsProbe, Node)

public:
    SignalLog *log = nullptr;
    std::function<void()> on_physics;

    void _physics_process(double) override {
        if (log != nullptr) {
            log->lines.push_back("physics");
        }
        if (on_physics) {
            on_physics();
        }
    }

protected:
    static void _bind_methods() {}
};

// Records what _integrate_forces sees (and writes "integrate <name>" into a log) and sets the velocity it is told to.
class ScriptedBody : public RigidBody3D {
    GDCLASS(ScriptedBody, RigidBody3D)

public:
    SignalLog *log = nullptr;
    std::vector<double> steps;
    std::vector<Vector3> seen_velocities;
    std::vector<Vector3> seen_positions;
    Vector3 velocity_to_set;
    std::function<void()> on_integrate;

    void _integrate_forces(PhysicsDirectBodyState3D *p_state) override {
        if (log != nullptr) {
            log->lines.push_back("integrate " + name_of(this));
        }
        if (on_integrate) {
            on_integrate();
        }
        steps.push_back(p_state->get_step());
        seen_velocities.push_back(p_state->get_linear_velocity());
        seen_positions.push_back(p_state->get_transform().origin);
        p_state->set_linear_velocity(velocity_to_set);
    }

protected:
    static void _bind_methods() {}
};

// Frees a node when it hears a signal, to free objects in the middle of a flush.
class Freer : public Object {
public:
    Node *target = nullptr;

    void free_target(Node *) {
        if (target != nullptr) {
            memdelete(target);
            target = nullptr;
        }
    }
};

Ref<BoxShape3D> box(const Vector3 &p_size) {
    Ref<BoxShape3D> shape;
    shape.instantiate();
    shape->set_size(p_size);
    return shape;
}

Ref<SphereShape3D> sphere(real_t p_radius) {
    Ref<SphereShape3D> shape;
    shape.instantiate();
    shape->set_radius(p_radius);
    return shape;
}

// A capsule or a cylinder, both upright along Y.
template <class T> Ref<T> upright(real_t p_radius, real_t p_height) {
    Ref<T> shape;
    shape.instantiate();
    shape->set_radius(p_radius);
    shape->set_height(p_height);
    return shape;
}

Ref<CapsuleShape3D> capsule(real_t p_radius, real_t p_height) {
    return upright<CapsuleShape3D>(p_radius, p_height);
}

Ref<CylinderShape3D> cylinder(real_t p_radius, real_t p_height) {
    return upright<CylinderShape3D>(p_radius, p_height);
}

CollisionShape3D *add_shape(CollisionObject3D *p_object, const Ref<Shape3D> &p_shape, const char *p_name,
                            const Vector3 &p_offset = Vector3()) {
    CollisionShape3D *shape = memnew(CollisionShape3D);
    shape->set_name(p_name);
    shape->set_shape(p_shape);
    shape->set_position(p_offset);
    p_object->add_child(shape);
    return shape;
}

template <class T> T *make_object(const char *p_name, const Vector3 &p_position, const Ref<Shape3D> &p_shape) {
    T *object = memnew(T);
    object->set_name(p_name);
    object->set_position(p_position);
    add_shape(object, p_shape, "Shape");
    return object;
}

// The velocity after n steps of falling from rest: each step damps, then adds gravity.
float fallen_velocity(int p_steps, float p_gravity_scale) {
    const double keep = 1.0 - STEP * DEFAULT_DAMP;
    return float(-GRAVITY * p_gravity_scale * STEP * (1.0 - std::pow(keep, p_steps)) / (1.0 - keep));
}

// Each step moves the body by its new velocity.
float fallen_distance(int p_steps, float p_gravity_scale) {
    double distance = 0;
    for (int step = 1; step <= p_steps; step++) {
        distance += fallen_velocity(step, p_gravity_scale) * STEP;
    }
    return float(distance);
}

Vector3 as_vector3(const Variant &p_value) {
    return p_value;
}

class PhysicsTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
    Node3D *scene = nullptr;
    SignalLog *log = nullptr;

    PhysicsTest() {
        runtime.set_echo(false);
        register_once<PhysicsProbe>();
        register_once<ScriptedBody>();
        scene = memnew(Node3D);
        scene->set_name("Scene");
        runtime.root()->add_child(scene);
        log = memnew(SignalLog);
    }

    ~PhysicsTest() override {
        memdelete(log);
        EXPECT_TRUE(error_texts(runtime).empty()) << error_texts(runtime).front();
    }

    template <class T> T *add(T *p_node) {
        scene->add_child(p_node);
        return p_node;
    }

    StaticBody3D *add_ground() {
        return add(make_object<StaticBody3D>("Ground", Vector3(0, -0.5f, 0), box(Vector3(20, 1, 20))));
    }

    PhysicsProbe *add_probe() {
        PhysicsProbe *probe = memnew(PhysicsProbe);
        probe->log = log;
        return add(probe);
    }

    void physics_frames(int p_count) {
        for (int i = 0; i < p_count; i++) {
            runtime.physics_frame();
        }
    }

    Dictionary cast(const Ref<PhysicsRayQueryParameters3D> &p_query) {
        return scene->get_world_3d()->get_direct_space_state()->intersect_ray(p_query);
    }
};

TEST_F(PhysicsTest, ClassesHaveTheEngineDefaultsAsStoredProperties) {
    struct Case {
        const char *class_name;
        const char *property;
        Variant expected;
    };
    const Case cases[] = {
        {"RigidBody3D", "mass", 1.0},
        {"RigidBody3D", "gravity_scale", 1.0},
        {"RigidBody3D", "freeze", false},
        {"RigidBody3D", "freeze_mode", int64_t(RigidBody3D::FREEZE_MODE_STATIC)},
        {"RigidBody3D", "custom_integrator", false},
        {"RigidBody3D", "contact_monitor", false},
        {"RigidBody3D", "max_contacts_reported", int64_t(0)},
        {"RigidBody3D", "collision_layer", int64_t(1)},
        {"RigidBody3D", "collision_mask", int64_t(1)},
        {"Area3D", "monitoring", true},
        {"Area3D", "monitorable", true},
        {"CollisionShape3D", "disabled", false},
        {"BoxShape3D", "size", Vector3(1, 1, 1)},
        {"SphereShape3D", "radius", 0.5},
        {"CapsuleShape3D", "radius", 0.5},
        {"CapsuleShape3D", "height", 2.0},
        {"CylinderShape3D", "radius", 0.5},
        {"CylinderShape3D", "height", 2.0},
    };
    for (const Case &c : cases) {
        const Variant made = ClassDB::instantiate(c.class_name);
        Object *object = made;
        ASSERT_NE(object, nullptr) << c.class_name;
        EXPECT_EQ(object->get(c.property), c.expected) << c.class_name << "." << c.property;
        const Ref<RefCounted> held(Object::cast_to<RefCounted>(object));
        if (held.is_null()) {
            memdelete(object);
        }
    }
    for (const char *abstract_class : {"CollisionObject3D", "PhysicsBody3D", "Shape3D"}) {
        EXPECT_FALSE(ClassDB::can_instantiate(abstract_class)) << abstract_class;
    }
}

TEST_F(PhysicsTest, CapsuleKeepsItsHeightAtLeastTwiceItsRadius) {
    Ref<CapsuleShape3D> capsule;
    capsule.instantiate();
    capsule->set_height(0.4f);
    EXPECT_FLOAT_EQ(capsule->get_radius(), 0.2f);
    capsule->set_radius(1.5f);
    EXPECT_FLOAT_EQ(capsule->get_height(), 3.0f);
}

TEST_F(PhysicsTest, BodiesFallUnderScaledGravityWithTheDefaultDamping) {
    const float scales[] = {1.0f, 0.5f, 0.0f, -1.0f};
    std::vector<RigidBody3D *> bodies;
    for (size_t i = 0; i < std::size(scales); i++) {
        RigidBody3D *body = add(make_object<RigidBody3D>("Ball", Vector3(float(i) * 5, 50, 0), sphere(0.5f)));
        body->set_gravity_scale(scales[i]);
        bodies.push_back(body);
    }
    physics_frames(30);
    // The node shows the state synced at the 30th flush: after 29 steps, the 30th has run since.
    for (size_t i = 0; i < bodies.size(); i++) {
        const Vector3 velocity = bodies[i]->get_linear_velocity();
        EXPECT_NEAR(velocity.y, fallen_velocity(29, scales[i]), 1e-4) << "gravity scale " << scales[i];
        EXPECT_NEAR(velocity.x, 0, 1e-6);
        EXPECT_NEAR(bodies[i]->get_global_position().y - 50, fallen_distance(29, scales[i]), 1e-3);
    }
}

TEST_F(PhysicsTest, FallingSphereComesToRestOnAStaticBox) {
    add_ground();
    // A scaled node scales its shapes.
    const float scales[] = {1, 2};
    std::vector<RigidBody3D *> balls;
    for (size_t i = 0; i < std::size(scales); i++) {
        RigidBody3D *ball = add(make_object<RigidBody3D>("Ball", Vector3(float(i) * 5, 3, 0), sphere(0.5f)));
        ball->set_scale(Vector3(scales[i], scales[i], scales[i]));
        balls.push_back(ball);
    }
    physics_frames(180);
    for (size_t i = 0; i < balls.size(); i++) {
        EXPECT_NEAR(balls[i]->get_global_position().y, 0.5f * scales[i], 0.02f) << "scale " << scales[i];
        EXPECT_NEAR(balls[i]->get_global_position().x, float(i) * 5, 1e-3);
        EXPECT_LT(balls[i]->get_linear_velocity().length(), 0.05f);
        EXPECT_TRUE(balls[i]->get_scale().is_equal_approx(Vector3(scales[i], scales[i], scales[i])));
    }
}

// What is not finite never reaches Bullet, so one body gone wrong leaves the others as they were; a body far
// off but finite is taken as it is, as the engine takes it.
TEST_F(PhysicsTest, ABodyGoneWrongLeavesTheOthersAlone) {
    const real_t nan = std::numeric_limits<real_t>::quiet_NaN();
    const real_t inf = std::numeric_limits<real_t>::infinity();
    const std::string transform_error = "A physics object's transform must be finite and invertible; it is ignored.";
    struct Case {
        const char *what;
        std::function<void(RigidBody3D *)> spoil;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {"a position that is not a number",
         [&](RigidBody3D *p_body) { p_body->set_position(Vector3(nan, 1, 0)); },
         {transform_error}},
        {"an infinite position",
         [&](RigidBody3D *p_body) { p_body->set_position(Vector3(0, inf, 0)); },
         {transform_error}},
        {"a scale of zero", [](RigidBody3D *p_body) { p_body->set_scale(Vector3(0, 0, 0)); }, {transform_error}},
        {"a position far off", [](RigidBody3D *p_body) { p_body->set_position(Vector3(1e30f, 1, 0)); }, {}},
        {"a velocity that is not a number",
         [&](RigidBody3D *p_body) { p_body->set_linear_velocity(Vector3(nan, 0, 0)); },
         {"A body's linear velocity must be finite; it is ignored."}},
        {"an infinite spin",
         [&](RigidBody3D *p_body) { p_body->set_angular_velocity(Vector3(0, inf, 0)); },
         {"A body's angular velocity must be finite; it is ignored."}},
        {"an infinite force",
         [&](RigidBody3D *p_body) { p_body->apply_central_force(Vector3(inf, 0, 0)); },
         {"A body's force must be finite; it is ignored."}},
        {"an impulse that is not a number",
         [&](RigidBody3D *p_body) { p_body->apply_central_impulse(Vector3(0, nan, 0)); },
         {"A body's impulse must be finite; it is ignored."}},
        {"a shape placed nowhere",
         [&](RigidBody3D *p_body) { Object::cast_to<Node3D>(p_body->get_child(0))->set_position(Vector3(nan, 0, 0)); },
         {transform_error}},
        {"a shape as large as can be",
         [](RigidBody3D *p_body) { add_shape(p_body, box(Vector3(1e30f, 1, 1)), "Huge"); },
         {"A collision shape's sizes must be finite and at most 1e6 m; the shape is left out."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        add_ground();
        RigidBody3D *spoilt = add(make_object<RigidBody3D>("Spoilt", Vector3(-5, 0.5f, 0), box(Vector3(1, 1, 1))));
        // One witness rests on the body, in contact with it; the other meets the ground after the spoiling, so
        // Bullet must still find that pair.
        RigidBody3D *rider = add(make_object<RigidBody3D>("Rider", Vector3(-5, 1.5f, 0), sphere(0.5f)));
        RigidBody3D *faller = add(make_object<RigidBody3D>("Faller", Vector3(5, 3, 0), sphere(0.5f)));
        physics_frames(2);
        c.spoil(spoilt);
        physics_frames(120);
        EXPECT_EQ(error_texts(runtime), c.errors);
        EXPECT_LT(faller->get_global_position().distance_to(Vector3(5, 0.5f, 0)), 0.02f);
        EXPECT_TRUE(rider->get_global_position().is_finite() && rider->get_global_position().y > 0.45f);
        for (RigidBody3D *body : {spoilt, rider, faller}) {
            EXPECT_TRUE(body->get_global_transform().is_finite()) << String(body->get_name()).utf8().get_data();
            EXPECT_TRUE(body->get_linear_velocity().is_finite()) << String(body->get_name()).utf8().get_data();
        }
        runtime.clear_log();
        for (Node *node : {scene->get_node<Node>("Ground"), static_cast<Node *>(spoilt), static_cast<Node *>(rider),
                           static_cast<Node *>(faller)}) {
            scene->remove_child(node);
            memdelete(node);
        }
    }
}

TEST_F(PhysicsTest, ImpulsesActAtOnceAndForcesDuringOneStep) {
    RigidBody3D *body = add(make_object<RigidBody3D>("Body", Vector3(0, 10, 0), sphere(0.5f)));
    body->set_mass(2);
    body->set_gravity_scale(0);
    physics_frames(1);
    body->apply_central_impulse(Vector3(2, 0, 0));
    body->apply_central_force(Vector3(0, 0, 120));
    // Both go to the body in the server; the node learns of them at the next flush.
    EXPECT_EQ(body->get_linear_velocity(), Vector3());
    physics_frames(1);
    EXPECT_EQ(body->get_linear_velocity(), Vector3(1, 0, 0)) << "the impulse, before any step";
    const float keep = float(1 - STEP * DEFAULT_DAMP);
    physics_frames(1);
    EXPECT_NEAR(body->get_linear_velocity().x, keep, 1e-5);
    EXPECT_NEAR(body->get_linear_velocity().z, 1, 1e-5) << "the force, over one step";
    physics_frames(1);
    EXPECT_NEAR(body->get_linear_velocity().z, keep, 1e-5) << "and no more";
}

TEST_F(PhysicsTest, CustomIntegratorGetsTheStepAndNeitherGravityNorDamping) {
    ScriptedBody *body = add(make_object<ScriptedBody>("Scripted", Vector3(0, 10, 0), sphere(0.5f)));
    body->set_use_custom_integrator(true);
    body->velocity_to_set = Vector3(3, 0, 0);
    // No _integrate_forces before the body's first step.
    physics_frames(1);
    EXPECT_TRUE(body->steps.empty());
    physics_frames(2);
    ASSERT_EQ(body->steps.size(), 2u);
    EXPECT_DOUBLE_EQ(body->steps[0], STEP);
    EXPECT_EQ(body->seen_velocities[0], Vector3());
    // The next call sees exactly what was set.
    EXPECT_EQ(body->seen_velocities[1], Vector3(3, 0, 0));
    EXPECT_NEAR(body->get_global_position().x, float(3 * STEP), 1e-5);
    EXPECT_NEAR(body->get_global_position().y, 10, 1e-5);
}

TEST_F(PhysicsTest, WithoutCustomIntegratorTheStepDampsAndAddsGravityToWhatIntegrateForcesSets) {
    ScriptedBody *body = add(make_object<ScriptedBody>("Scripted", Vector3(0, 10, 0), sphere(0.5f)));
    body->velocity_to_set = Vector3(0, 5, 0);
    physics_frames(3);
    ASSERT_EQ(body->seen_velocities.size(), 2u);
    EXPECT_NEAR(body->seen_velocities[0].y, fallen_velocity(1, 1), 1e-5) << "one step from rest";
    EXPECT_NEAR(body->seen_velocities[1].y, 5 * (1 - STEP * DEFAULT_DAMP) + fallen_velocity(1, 1), 1e-5);
}

TEST_F(PhysicsTest, OnePhysicsFrameRunsInTheEnginesOrder) {
    // The probe comes first in the tree, so any _physics_process could run before the physics callbacks.
    PhysicsProbe *probe = add_probe();
    StaticBody3D *ground = add_ground();
    ScriptedBody *resting = make_object<ScriptedBody>("Box", Vector3(0, 0.5f, 0), box(Vector3(1, 1, 1)));
    resting->log = log;
    resting->set_contact_monitor(true);
    resting->set_max_contacts_reported(4);
    log->watch(resting);
    add(resting);
    ScriptedBody *mover = add(make_object<ScriptedBody>("Mover", Vector3(5, 10, 0), sphere(0.5f)));
    mover->set_use_custom_integrator(true);
    mover->velocity_to_set = Vector3(3, 0, 0);

    // Nothing is synced before the bodies' first step; then _integrate_forces, then the contacts, at the flush.
    physics_frames(2);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"physics", "integrate Box", "entered Ground",
                                                    "shape_entered Ground 0 0 Shape", "physics"}));
    // The velocity set at a flush moves the body in the step of the same frame.
    ASSERT_EQ(mover->seen_positions.size(), 1u);
    physics_frames(1);
    ASSERT_EQ(mover->seen_positions.size(), 2u);
    EXPECT_NEAR(mover->seen_positions[1].x - mover->seen_positions[0].x, float(3 * STEP), 1e-5);

    // The ground goes at the end of the tree's physics processing, before the step: the box falls in that step.
    log->lines.clear();
    probe->on_physics = [ground] { ground->queue_free(); };
    physics_frames(1);
    probe->on_physics = nullptr;
    EXPECT_EQ(log->lines,
              (std::vector<std::string>{"integrate Box", "physics", "exited Ground", "shape_exited Ground 0 0 Shape"}));
    physics_frames(1);
    ASSERT_EQ(resting->seen_velocities.size(), 4u);
    EXPECT_NEAR(resting->seen_velocities[2].y, 0, 1e-3) << "resting on the ground";
    EXPECT_NEAR(resting->seen_velocities[3].y, fallen_velocity(1, 1), 1e-5) << "one step of falling";
}

TEST_F(PhysicsTest, ObjectsFreedByAHandlerDuringTheFlushAreNotCalled) {
    // Bodies: the first one synced frees the second before its turn.
    ScriptedBody *first = add(make_object<ScriptedBody>("First", Vector3(0, 10, 0), sphere(0.5f)));
    ScriptedBody *second = add(make_object<ScriptedBody>("Second", Vector3(5, 10, 0), sphere(0.5f)));
    int second_calls = 0;
    second->on_integrate = [&second_calls] { second_calls++; };
    first->on_integrate = [&second] {
        if (second != nullptr) {
            memdelete(second);
            second = nullptr;
        }
    };
    // Areas: the first one to report a body frees the second, whose report of the same step is dropped.
    add(make_object<StaticBody3D>("Body", Vector3(20, 0, 0), box(Vector3(1, 1, 1))));
    Area3D *reporting = add(make_object<Area3D>("Reporting", Vector3(20, 0, 0), box(Vector3(2, 2, 2))));
    Area3D *freed = add(make_object<Area3D>("Freed", Vector3(20, 0, 0), box(Vector3(2, 2, 2))));
    Freer *freer = memnew(Freer);
    freer->target = freed;
    reporting->connect("body_entered", callable_mp(freer, &Freer::free_target));
    log->watch(freed);

    physics_frames(3);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(second_calls, 0);
    EXPECT_EQ(first->steps.size(), 2u);
    EXPECT_EQ(freer->target, nullptr);
    EXPECT_TRUE(log->lines.empty());
    memdelete(freer);
}

TEST_F(PhysicsTest, FrozenBodiesStayPutAndSkipIntegrateForces) {
    for (RigidBody3D::FreezeMode mode : {RigidBody3D::FREEZE_MODE_STATIC, RigidBody3D::FREEZE_MODE_KINEMATIC}) {
        ScriptedBody *body = add(make_object<ScriptedBody>("Frozen", Vector3(0, 10, 0), sphere(0.5f)));
        body->set_freeze_mode(mode);
        body->set_freeze_enabled(true);
        physics_frames(10);
        EXPECT_TRUE(body->steps.empty()) << "mode " << mode;
        EXPECT_EQ(body->get_global_position(), Vector3(0, 10, 0)) << "mode " << mode;
        body->queue_free();
        physics_frames(1);
    }
}

TEST_F(PhysicsTest, FrozenKinematicBodyFollowsItsNodeAndPushes) {
    add_ground();
    RigidBody3D *ball = add(make_object<RigidBody3D>("Ball", Vector3(0, 0.5f, 0), sphere(0.5f)));
    RigidBody3D *pusher = add(make_object<RigidBody3D>("Pusher", Vector3(-2, 0.5f, 0), box(Vector3(1, 1, 1))));
    pusher->set_freeze_mode(RigidBody3D::FREEZE_MODE_KINEMATIC);
    pusher->set_freeze_enabled(true);
    PhysicsProbe *mover = add_probe();
    mover->log = nullptr;
    mover->on_physics = [pusher] { pusher->global_translate(Vector3(0.05f, 0, 0)); };
    physics_frames(60);
    EXPECT_NEAR(pusher->get_global_position().x, 1.0f, 1e-4);
    EXPECT_NEAR(pusher->get_global_position().y, 0.5f, 1e-6);
    // Pushed ahead of the box, which is where the box was placed, not where physics would have left it.
    EXPECT_GT(ball->get_global_position().x, 1.9f);
    EXPECT_GT(ball->get_linear_velocity().x, 1.0f);
}

// A kinematic body turned in one frame spins the short way round, as the engine reckons its angular velocity,
// so what it carries by friction is thrown along the turn. Bullet's own reckoning goes the long way for some
// turns of more than 120 degrees, backwards and faster.
TEST_F(PhysicsTest, AKinematicBodyTurnedAtOnceSpinsTheShortWay) {
    const float turns[] = {-150.0f, 150.0f, -100.0f, -170.0f, 170.0f};
    std::vector<std::pair<RigidBody3D *, RigidBody3D *>> tables_and_balls;
    for (size_t i = 0; i < std::size(turns); i++) {
        const float x = float(i) * 30;
        RigidBody3D *table = add(make_object<RigidBody3D>("Table", Vector3(x, -0.1f, 0), box(Vector3(8, 0.2f, 8))));
        table->set_freeze_mode(RigidBody3D::FREEZE_MODE_KINEMATIC);
        table->set_freeze_enabled(true);
        tables_and_balls.emplace_back(table, add(make_object<RigidBody3D>("Ball", Vector3(x + 2, 0.5f, 0), sphere(0.5f))));
    }
    physics_frames(30);
    PhysicsProbe *turner = add_probe();
    turner->log = nullptr;
    turner->on_physics = [&] {
        for (size_t i = 0; i < std::size(turns); i++) {
            tables_and_balls[i].first->set_global_basis(Basis(Vector3(0, 1, 0), Math::deg_to_rad(turns[i])));
        }
        turner->on_physics = nullptr;
    };
    physics_frames(2);
    for (size_t i = 0; i < std::size(turns); i++) {
        // Turning by a negative angle round +Y moves the table's point under the ball, at +X, towards +Z.
        const float z = tables_and_balls[i].second->get_linear_velocity().z;
        EXPECT_GT(turns[i] < 0 ? z : -z, 0.05f) << "a turn of " << turns[i] << " degrees threw the ball at " << z;
    }
}

TEST_F(PhysicsTest, LayersAndMasksDecideWhoCollides) {
    struct Case {
        uint32_t ground_layer, ground_mask, ball_layer, ball_mask;
        bool collide;
    };
    const Case cases[] = {
        {1, 1, 1, 1, true}, {1, 0, 1, 1, true}, // the ball's mask sees the ground
        {2, 1, 1, 0, true},                     // the ground's mask sees the ball
        {4, 0, 2, 4, true}, {2, 0, 1, 1, false}, {1, 2, 1, 2, false}, {0, 0, 1, 1, false},
    };
    for (size_t i = 0; i < std::size(cases); i++) {
        const Case &c = cases[i];
        const float x = float(i) * 30;
        StaticBody3D *ground = add(make_object<StaticBody3D>("Ground", Vector3(x, -0.5f, 0), box(Vector3(4, 1, 4))));
        ground->set_collision_layer(c.ground_layer);
        ground->set_collision_mask(c.ground_mask);
        RigidBody3D *ball = add(make_object<RigidBody3D>("Ball", Vector3(x, 1, 0), sphere(0.5f)));
        ball->set_collision_layer(c.ball_layer);
        ball->set_collision_mask(c.ball_mask);
        physics_frames(60);
        const bool rests = std::abs(ball->get_global_position().y - 0.5f) < 0.05f;
        EXPECT_EQ(rests, c.collide) << "case " << i << " at height " << ball->get_global_position().y;
    }
}

TEST_F(PhysicsTest, AnAreaSeesTheBodiesOnItsMasksLayers) {
    struct Case {
        uint32_t area_layer, area_mask, body_layer, body_mask;
        bool seen;
    };
    const Case cases[] = {
        {1, 1, 1, 1, true},
        {0, 2, 2, 0, true},
        {1, 2, 1, 1, false}, // the body's mask naming the area's layer is not enough
        {1, 0, 1, 1, false},
    };
    for (size_t i = 0; i < std::size(cases); i++) {
        const Case &c = cases[i];
        const Vector3 place(float(i) * 10, 0, 0);
        Area3D *area = add(make_object<Area3D>("Area", place, box(Vector3(2, 2, 2))));
        area->set_collision_layer(c.area_layer);
        area->set_collision_mask(c.area_mask);
        StaticBody3D *body = add(make_object<StaticBody3D>("Body", place, box(Vector3(1, 1, 1))));
        body->set_collision_layer(c.body_layer);
        body->set_collision_mask(c.body_mask);
        physics_frames(2);
        EXPECT_EQ(area->overlaps_body(body), c.seen) << "case " << i;
        EXPECT_EQ(area->has_overlapping_bodies(), c.seen) << "case " << i;
    }
}

// By the shapes themselves, not their bounds: every row's bounds overlap.
TEST_F(PhysicsTest, AnAreaSeesABodyWhoseShapeTouchesItsShape) {
    const Basis turned(Vector3(0, 1, 0), float(Math_PI / 4.0));
    const struct {
        const char *name;
        Ref<Shape3D> area_shape;
        Ref<Shape3D> body_shape;
        Vector3 offset;
        Basis body_basis;
        bool seen;
    } cases[] = {
        {"ball, box face just inside", sphere(1), box(Vector3(1, 1, 1)), Vector3(1.49f, 0, 0), Basis(), true},
        {"ball, box face just outside", sphere(1), box(Vector3(1, 1, 1)), Vector3(1.51f, 0, 0), Basis(), false},
        {"ball, box edge inside", sphere(1), box(Vector3(1, 1, 1)), Vector3(1.2f, 1.2f, 0), Basis(), true},
        {"ball, box edge outside", sphere(1), box(Vector3(1, 1, 1)), Vector3(1.3f, 1.3f, 0), Basis(), false},
        {"ball, turned box's edge reaching in", sphere(1), box(Vector3(1, 1, 1)), Vector3(1.65f, 0, 0), turned, true},
        {"ball, ball inside", sphere(1), sphere(0.5f), Vector3(1.49f, 0, 0), Basis(), true},
        {"ball, ball outside", sphere(1), sphere(0.5f), Vector3(1.51f, 0, 0), Basis(), false},
        {"ball, capsule side inside", sphere(1), capsule(0.5f, 3), Vector3(1.49f, 0, 0), Basis(), true},
        {"ball, capsule cap outside", sphere(1), capsule(0.5f, 3), Vector3(1.1f, 2.3f, 0), Basis(), false},
        {"ball, cylinder side inside", sphere(1), cylinder(0.5f, 2), Vector3(1.49f, 0, 0), Basis(), true},
        {"ball, cylinder rim outside", sphere(1), cylinder(0.5f, 2), Vector3(1.25f, 1.8f, 0), Basis(), false},
        {"box, ball inside", box(Vector3(2, 2, 2)), sphere(0.5f), Vector3(1.49f, 0, 0), Basis(), true},
        {"box, ball off its corner", box(Vector3(2, 2, 2)), sphere(0.5f), Vector3(1.4f, 1.4f, 0), Basis(), false},
        {"box, box inside", box(Vector3(2, 2, 2)), box(Vector3(1, 1, 1)), Vector3(1.49f, 0, 0), Basis(), true},
        {"box, box outside", box(Vector3(2, 2, 2)), box(Vector3(1, 1, 1)), Vector3(1.52f, 0, 0), Basis(), false},
        {"capsule, box inside", capsule(0.5f, 3), box(Vector3(1, 1, 1)), Vector3(0.99f, 0, 0), Basis(), true},
        {"capsule, box off its cap", capsule(0.5f, 3), box(Vector3(1, 1, 1)), Vector3(0.9f, 1.9f, 0), Basis(), false},
    };
    for (size_t i = 0; i < std::size(cases); i++) {
        const auto &c = cases[i];
        SCOPED_TRACE(c.name);
        const Vector3 place(float(i) * 10, 0, 0);
        Area3D *area = add(make_object<Area3D>("Area", place, c.area_shape));
        StaticBody3D *body = add(make_object<StaticBody3D>("Body", place + c.offset, c.body_shape));
        body->set_basis(c.body_basis);
        physics_frames(2);
        EXPECT_EQ(area->overlaps_body(body), c.seen);
    }
}

TEST_F(PhysicsTest, AreaReportsBodiesEnteringAndLeaving) {
    Area3D *area = add(make_object<Area3D>("Area", Vector3(), box(Vector3(2, 2, 2))));
    StaticBody3D *body = add(make_object<StaticBody3D>("Body", Vector3(5, 0, 0), box(Vector3(1, 1, 1))));
    log->watch(area);
    physics_frames(3);
    EXPECT_TRUE(log->lines.empty());

    body->set_global_position(Vector3(0.5f, 0, 0));
    physics_frames(3);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"entered Body", "shape_entered Body 0 0 Shape"}));
    const TypedArray<Node3D> overlapping = area->get_overlapping_bodies();
    ASSERT_EQ(overlapping.size(), 1);
    EXPECT_EQ(Object::cast_to<Node3D>(overlapping[0]), body);

    log->lines.clear();
    body->set_global_position(Vector3(5, 0, 0));
    physics_frames(3);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"exited Body", "shape_exited Body 0 0 Shape"}));
    EXPECT_FALSE(area->has_overlapping_bodies());
}

TEST_F(PhysicsTest, BodyInsideANewAreaIsReportedAtTheFlushAfterTheFirstStep) {
    add(make_object<StaticBody3D>("Body", Vector3(), box(Vector3(1, 1, 1))));
    add_probe();
    Area3D *area = make_object<Area3D>("Area", Vector3(), box(Vector3(2, 2, 2)));
    log->watch(area);
    add(area);
    EXPECT_TRUE(log->lines.empty());
    // The first step finds the overlap; the next frame reports it before _physics_process.
    physics_frames(1);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"physics"}));
    physics_frames(1);
    EXPECT_EQ(log->lines,
              (std::vector<std::string>{"physics", "entered Body", "shape_entered Body 0 0 Shape", "physics"}));
}

TEST_F(PhysicsTest, BodyLeavingTheTreeIsReportedAsExitedAtOnce) {
    Area3D *area = add(make_object<Area3D>("Area", Vector3(), box(Vector3(2, 2, 2))));
    StaticBody3D *body = add(make_object<StaticBody3D>("Body", Vector3(), box(Vector3(1, 1, 1))));
    log->watch(area);
    physics_frames(2);
    ASSERT_TRUE(area->overlaps_body(body));
    log->lines.clear();

    scene->remove_child(body);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"exited Body", "shape_exited Body 0 0 Shape"}));
    EXPECT_FALSE(area->overlaps_body(body));
    physics_frames(3);
    EXPECT_EQ(log->lines.size(), 2u);

    // Back in the tree it is found again, once.
    log->lines.clear();
    scene->add_child(body);
    physics_frames(3);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"entered Body", "shape_entered Body 0 0 Shape"}));

    log->lines.clear();
    body->queue_free();
    physics_frames(1);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"exited Body", "shape_exited Body 0 0 Shape"}));
}

// A body with a wide wheel shape below and a roof shape above, dropped onto the ground.
struct DroppedCar {
    RigidBody3D *body;
    CollisionShape3D *roof;
    CollisionShape3D *wheels;
};

class ContactMonitorTest : public PhysicsTest {
protected:
    DroppedCar drop_car(bool p_monitor, int32_t p_max_contacts) {
        add_ground();
        RigidBody3D *body = memnew(RigidBody3D);
        body->set_name("Car");
        body->set_position(Vector3(0, 2, 0));
        CollisionShape3D *roof = add_shape(body, box(Vector3(1, 0.5f, 1)), "Roof", Vector3(0, 0.5f, 0));
        CollisionShape3D *wheels = add_shape(body, box(Vector3(2, 0.5f, 2)), "Wheels", Vector3(0, -0.5f, 0));
        body->set_contact_monitor(p_monitor);
        body->set_max_contacts_reported(p_max_contacts);
        log->watch(body);
        add(body);
        return DroppedCar{body, roof, wheels};
    }
};

TEST_F(ContactMonitorTest, ReportsTheTouchingShapePairsOnceAndTheirEnd) {
    const DroppedCar car = drop_car(true, 8);
    physics_frames(120);
    // Resting on its wheels: reported once, with the wheel shape as the local shape.
    EXPECT_EQ(log->lines, (std::vector<std::string>{"entered Ground", "shape_entered Ground 0 1 Wheels"}));
    // A box resting on a box touches at its four corners.
    EXPECT_EQ(car.body->get_contact_count(), 4);
    const TypedArray<Node3D> colliding = car.body->get_colliding_bodies();
    ASSERT_EQ(colliding.size(), 1);
    EXPECT_EQ(name_of(Object::cast_to<Node>(colliding[0])), "Ground");

    log->lines.clear();
    car.body->set_gravity_scale(0);
    car.body->set_global_position(Vector3(0, 5, 0));
    physics_frames(3);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"exited Ground", "shape_exited Ground 0 1 Wheels"}));
    EXPECT_EQ(car.body->get_contact_count(), 0);
}

TEST_F(ContactMonitorTest, ShapeIndicesFollowTheOwnersWhenOneGoes) {
    const DroppedCar car = drop_car(true, 8);
    ASSERT_EQ(car.body->shape_find_owner(0), 0u);
    ASSERT_EQ(car.body->shape_find_owner(1), 1u);
    car.body->remove_child(car.roof);
    memdelete(car.roof);
    EXPECT_EQ(car.body->shape_owner_get_owner(car.body->shape_find_owner(0)), car.wheels);
    physics_frames(120);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"entered Ground", "shape_entered Ground 0 0 Wheels"}));
}

TEST_F(ContactMonitorTest, ReportsNothingUnlessMonitoringWithRoomForContacts) {
    struct Case {
        bool monitor;
        int32_t max_contacts;
    };
    for (const Case &c : {Case{false, 8}, Case{true, 0}}) {
        const DroppedCar car = drop_car(c.monitor, c.max_contacts);
        physics_frames(120);
        EXPECT_TRUE(log->lines.empty()) << "monitor " << c.monitor << ", max " << c.max_contacts;
        EXPECT_EQ(car.body->get_colliding_bodies().size(), 0);
        memdelete(scene->get_node_or_null("Ground"));
        memdelete(car.body);
    }
}

TEST_F(ContactMonitorTest, ContactsComeAtTheFlushBeforePhysicsProcess) {
    add_ground();
    RigidBody3D *body = make_object<RigidBody3D>("Box", Vector3(0, 0.5f, 0), box(Vector3(1, 1, 1)));
    body->set_contact_monitor(true);
    body->set_max_contacts_reported(4);
    log->watch(body);
    add(body);
    add_probe();
    physics_frames(1);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"physics"}));
    physics_frames(1);
    EXPECT_EQ(log->lines,
              (std::vector<std::string>{"physics", "entered Ground", "shape_entered Ground 0 0 Shape", "physics"}));
}

TEST_F(ContactMonitorTest, OtherBodyLeavingTheTreeIsReportedAsExitedAtOnce) {
    const DroppedCar car = drop_car(true, 8);
    physics_frames(120);
    log->lines.clear();
    car.body->set_gravity_scale(0);
    scene->get_node_or_null("Ground")->queue_free();
    physics_frames(1);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"exited Ground", "shape_exited Ground 0 1 Wheels"}));
}

TEST_F(ContactMonitorTest, BodyLeavingTheTreeKeepsItsContactsUntilItsFirstFlushBack) {
    struct Case {
        const char *what;
        float lift;
        std::vector<std::string> after_first_step_back;
    };
    const Case cases[] = {
        {"put back where it was", 0, {}},
        {"put back in the air", 5, {"exited Ground", "shape_exited Ground 0 1 Wheels"}},
    };
    for (const Case &c : cases) {
        const DroppedCar car = drop_car(true, 8);
        physics_frames(120);
        log->lines.clear();
        const Vector3 resting_at = car.body->get_position();
        scene->remove_child(car.body);
        physics_frames(2);
        EXPECT_TRUE(log->lines.empty()) << c.what;
        EXPECT_EQ(car.body->get_colliding_bodies().size(), 1) << c.what;

        car.body->set_gravity_scale(0);
        car.body->set_linear_velocity(Vector3());
        car.body->set_position(resting_at + Vector3(0, c.lift, 0));
        scene->add_child(car.body);
        // The first flush after re-entry comes after the body's first step back.
        physics_frames(1);
        EXPECT_TRUE(log->lines.empty()) << c.what;
        physics_frames(1);
        EXPECT_EQ(log->lines, c.after_first_step_back) << c.what;
        physics_frames(3);
        EXPECT_EQ(log->lines, c.after_first_step_back) << c.what;
        EXPECT_EQ(car.body->get_colliding_bodies().size(), c.after_first_step_back.empty() ? 1 : 0) << c.what;
        memdelete(scene->get_node_or_null("Ground"));
        memdelete(car.body);
        log->lines.clear();
    }
}

class RayTest : public PhysicsTest {
protected:
    StaticBody3D *near_box = nullptr;
    StaticBody3D *far_box = nullptr;
    StaticBody3D *pair = nullptr;

    RayTest() {
        near_box = add(make_object<StaticBody3D>("Near", Vector3(0, 0, 0), box(Vector3(2, 2, 2))));
        far_box = add(make_object<StaticBody3D>("Far", Vector3(0, 0, -5), box(Vector3(2, 2, 2))));
        far_box->set_collision_layer(2);
        add(make_object<Area3D>("Area", Vector3(0, 0, 5), box(Vector3(2, 2, 2))));
        pair = memnew(StaticBody3D);
        pair->set_name("Pair");
        pair->set_position(Vector3(0, 10, 0));
        add_shape(pair, box(Vector3(1, 1, 1)), "Left", Vector3(-2, 0, 0));
        add_shape(pair, sphere(1), "Right", Vector3(2, 0, 0));
        add(pair);
        physics_frames(1);
    }
};

TEST_F(RayTest, IntersectRayGivesTheClosestHitItMayTouch) {
    struct Case {
        const char *what;
        Vector3 from, to;
        uint32_t mask;
        bool exclude_near, with_areas, from_inside;
        const char *collider;
        Vector3 position, normal;
        int shape;
    };
    const Vector3 down(0, -1, 0);
    const Case cases[] = {
        {"nearest body", {0, 0, 10}, {0, 0, -10}, 0xFFFFFFFF, false, false, false, "Near", {0, 0, 1}, {0, 0, 1}, 0},
        {"mask", {0, 0, 10}, {0, 0, -10}, 2, false, false, false, "Far", {0, 0, -4}, {0, 0, 1}, 0},
        {"exclude", {0, 0, 10}, {0, 0, -10}, 0xFFFFFFFF, true, false, false, "Far", {0, 0, -4}, {0, 0, 1}, 0},
        {"areas asked for", {0, 0, 10}, {0, 0, -10}, 0xFFFFFFFF, false, true, false, "Area", {0, 0, 6}, {0, 0, 1}, 0},
        {"start inside", {0, 0, 0}, {0, 0, -10}, 0xFFFFFFFF, false, false, false, "Far", {0, 0, -4}, {0, 0, 1}, 0},
        {"hit from inside", {0, 0.5f, 0}, {0, 0, -10}, 0xFFFFFFFF, false, false, true, "Near", {0, 0.5f, 0}, {}, 0},
        {"second shape", {2, 20, 0}, {2, 0, 0}, 0xFFFFFFFF, false, false, false, "Pair", {2, 11, 0}, -down, 1},
        {"first shape", {-2, 20, 0}, {-2, 0, 0}, 0xFFFFFFFF, false, false, false, "Pair", {-2, 10.5f, 0}, -down, 0},
    };
    for (const Case &c : cases) {
        TypedArray<RID> exclude;
        if (c.exclude_near) {
            exclude.push_back(near_box->get_rid());
        }
        Ref<PhysicsRayQueryParameters3D> query = PhysicsRayQueryParameters3D::create(c.from, c.to, c.mask, exclude);
        query->set_collide_with_areas(c.with_areas);
        query->set_hit_from_inside(c.from_inside);
        const Dictionary hit = cast(query);
        ASSERT_FALSE(hit.is_empty()) << c.what;
        Node *collider = Object::cast_to<Node>(hit["collider"]);
        ASSERT_NE(collider, nullptr) << c.what;
        EXPECT_EQ(name_of(collider), c.collider) << c.what;
        EXPECT_EQ(uint64_t(hit["collider_id"]), collider->get_instance_id()) << c.what;
        EXPECT_EQ(RID(hit["rid"]), Object::cast_to<CollisionObject3D>(collider)->get_rid()) << c.what;
        EXPECT_EQ(int(hit["shape"]), c.shape) << c.what;
        EXPECT_LT((as_vector3(hit["position"]) - c.position).length(), 2e-3f) << c.what;
        EXPECT_LT((as_vector3(hit["normal"]) - c.normal).length(), 2e-3f) << c.what;
    }
}

TEST_F(RayTest, IntersectRayMissGivesAnEmptyDictionary) {
    EXPECT_TRUE(cast(PhysicsRayQueryParameters3D::create(Vector3(20, 20, 20), Vector3(30, 30, 30))).is_empty());
    Ref<PhysicsRayQueryParameters3D> bodies_off = PhysicsRayQueryParameters3D::create(Vector3(0, 0, 10), Vector3());
    bodies_off->set_collide_with_bodies(false);
    EXPECT_TRUE(cast(bodies_off).is_empty());
}

TEST_F(RayTest, ShapeChangesReachQueriesAndDisabledShapesAreNotHit) {
    const auto top_hit = [this] {
        return as_vector3(cast(PhysicsRayQueryParameters3D::create(Vector3(0, 5, 0), Vector3(0, -5, 0)))["position"]);
    };
    CollisionShape3D *shape = Object::cast_to<CollisionShape3D>(near_box->get_node_or_null("Shape"));
    Ref<BoxShape3D>(shape->get_shape())->set_size(Vector3(2, 4, 2));
    EXPECT_NEAR(top_hit().y, 2, 2e-3f);
    shape->set_position(Vector3(0, 1, 0));
    EXPECT_NEAR(top_hit().y, 3, 2e-3f);
    shape->set_disabled(true);
    EXPECT_TRUE(cast(PhysicsRayQueryParameters3D::create(Vector3(0, 5, 0), Vector3(0, -5, 0))).is_empty());
}

} // namespace
