/*
 * Steps small worlds frame by frame and checks nodes, signals and ray queries against worked-out
 * numbers: falling, resting, forces, freezing, sleep, filtering by layers, overlaps and contacts.
 * A frame first flushes the last step's results to nodes and signals, then runs the tree's physics
 * processing, then steps. A node therefore lags one step behind, and n frames after being added a
 * body shows n - 1 steps. The tests share the fixture's scene, runtime and log; those that reuse
 * one place for several rows delete the row's nodes before the next.
 */
#include "engine/physics_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

using namespace godot;
using namespace physics_fixture;

namespace {

constexpr double STEP = 1.0 / 60.0;
constexpr float GRAVITY = 9.8f;
// Per second: one step keeps 1 - 0.1 / 60 = 0.99833 of the velocity.
constexpr float DEFAULT_DAMP = 0.1f;

// Frees a node when it hears a signal, to free objects in the middle of a flush.
class Freer : public Object {
public:
    // Not owned until the signal comes; null afterwards, which also tells the test that the
    // handler ran.
    Node *target = nullptr;

    // The parameter is there to match body_entered, which passes the body. Clearing target makes a
    // second signal do nothing instead of deleting twice.
    void free_target(Node *) {
        if (target != nullptr) {
            memdelete(target);
            target = nullptr;
        }
    }
};

// The velocity after n steps of falling from rest: each step damps, then adds gravity.
float fallen_velocity(int p_steps, float p_gravity_scale) {
    // Closed form of the series g * STEP * (1 + keep + keep^2 + ...) with p_steps terms. One step
    // from rest gives -0.16333 m/s, two give -0.16333 * 1.99833 = -0.32639 m/s.
    const double keep = 1.0 - STEP * DEFAULT_DAMP;
    return float(-GRAVITY * p_gravity_scale * STEP * (1.0 - std::pow(keep, p_steps)) / (1.0 - keep));
}

// Each step moves the body by its new velocity.
float fallen_distance(int p_steps, float p_gravity_scale) {
    // Sums the velocity after each step, starting with step 1, since the body already moves by the
    // first step's new velocity. Two steps give (-0.16333 - 0.32639) / 60 = -0.00816 m.
    double distance = 0;
    for (int step = 1; step <= p_steps; step++) {
        distance += fallen_velocity(step, p_gravity_scale) * STEP;
    }
    return float(distance);
}

TEST_F(PhysicsTest, ClassesHaveTheEngineDefaultsAsStoredProperties) {
    struct Case {
        const char *class_name;
        const char *property;
        Variant expected;
    };
    // Reals are written as doubles and integers as int64_t, the types a Variant stores. The margin
    // is double(0.04f), because a float widened to double is not equal to the double 0.04.
    const Case cases[] = {
        {"RigidBody3D", "mass", 1.0},
        {"RigidBody3D", "gravity_scale", 1.0},
        {"RigidBody3D", "freeze", false},
        {"RigidBody3D", "freeze_mode", int64_t(RigidBody3D::FREEZE_MODE_STATIC)},
        {"RigidBody3D", "custom_integrator", false},
        {"RigidBody3D", "contact_monitor", false},
        {"RigidBody3D", "max_contacts_reported", int64_t(0)},
        {"RigidBody3D", "can_sleep", true},
        {"RigidBody3D", "sleeping", false},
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
        {"BoxShape3D", "margin", double(0.04f)},
        {"BoxShape3D", "custom_solver_bias", 0.0},
        {"ConcavePolygonShape3D", "data", PackedVector3Array()},
        {"ConcavePolygonShape3D", "backface_collision", false},
        {"ConvexPolygonShape3D", "points", PackedVector3Array()},
        {"HeightMapShape3D", "map_width", int64_t(2)},
        {"HeightMapShape3D", "map_depth", int64_t(2)},
        {"HeightMapShape3D", "map_data", flat_heights(4)},
        {"WorldBoundaryShape3D", "plane", Plane(0, 1, 0, 0)},
        {"SeparationRayShape3D", "length", 1.0},
        {"SeparationRayShape3D", "slide_on_slope", false},
        {"PhysicsMaterial", "friction", 1.0},
        {"PhysicsMaterial", "rough", false},
        {"PhysicsMaterial", "bounce", 0.0},
        {"PhysicsMaterial", "absorbent", false},
        {"StaticBody3D", "physics_material_override", Variant(static_cast<Object *>(nullptr))},
        {"StaticBody3D", "constant_linear_velocity", Vector3()},
        {"StaticBody3D", "constant_angular_velocity", Vector3()},
        {"RigidBody3D", "physics_material_override", Variant(static_cast<Object *>(nullptr))},
        {"AnimatableBody3D", "sync_to_physics", true},
        {"RayCast3D", "enabled", true},
        {"RayCast3D", "exclude_parent", true},
        {"RayCast3D", "target_position", Vector3(0, -1, 0)},
        {"RayCast3D", "collision_mask", int64_t(1)},
        {"RayCast3D", "hit_from_inside", false},
        {"RayCast3D", "hit_back_faces", true},
        {"RayCast3D", "collide_with_areas", false},
        {"RayCast3D", "collide_with_bodies", true},
        {"RayCast3D", "debug_shape_custom_color", Color(0, 0, 0, 1)},
        {"RayCast3D", "debug_shape_thickness", int64_t(2)},
        {"AnimatableBody3D", "physics_material_override", Variant(static_cast<Object *>(nullptr))},
    };
    for (const Case &c : cases) {
        // Has to outlive the raw pointer below: for a shape or material this Variant may hold the
        // sole reference.
        const Variant made = ClassDB::instantiate(c.class_name);
        Object *object = made;
        ASSERT_NE(object, nullptr) << c.class_name;
        EXPECT_EQ(object->get(c.property), c.expected) << c.class_name << "." << c.property;
        // Shapes and materials are reference counted and go with their last reference, so deleting
        // them by hand would free them twice. Nodes have no count and must be deleted here.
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
    // From the default radius of 0.5 and height of 2: a height of 0.4 leaves room for a radius of
    // 0.2 at most, so the radius gives way.
    capsule->set_height(0.4f);
    EXPECT_FLOAT_EQ(capsule->get_radius(), 0.2f);
    // Now the other way round: a radius of 1.5 needs a height of 3, so the height grows from 0.4.
    // The property set last wins.
    capsule->set_radius(1.5f);
    EXPECT_FLOAT_EQ(capsule->get_height(), 3.0f);
}

TEST_F(PhysicsTest, BodiesFallUnderScaledGravityWithTheDefaultDamping) {
    const float scales[] = {1.0f, 0.5f, 0.0f, -1.0f};
    std::vector<RigidBody3D *> bodies;
    // Balls 1 m across stand 5 m apart and start 50 m up, so nothing but gravity and damping acts
    // on them.
    for (size_t i = 0; i < std::size(scales); i++) {
        RigidBody3D *body = add(make_object<RigidBody3D>("Ball", Vector3(float(i) * 5, 50, 0), sphere(0.5f)));
        body->set_gravity_scale(scales[i]);
        bodies.push_back(body);
    }
    physics_frames(30);
    // The node shows the state synced at the 30th flush: after 29 steps, the 30th has run since.
    for (size_t i = 0; i < bodies.size(); i++) {
        const Vector3 velocity = bodies[i]->get_linear_velocity();
        // At scale 1 this is about -4.63 m/s, against -4.74 without damping, so the tolerance is
        // fine enough to notice a missing or misplaced damping step. Scale 0 has to stay at 0 and
        // scale -1 has to rise.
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
        // The radius times the node's scale: 0.5 and 1.0.
        EXPECT_NEAR(balls[i]->get_global_position().y, 0.5f * scales[i], 0.02f) << "scale " << scales[i];
        EXPECT_NEAR(balls[i]->get_global_position().x, float(i) * 5, 1e-3);
        EXPECT_LT(balls[i]->get_linear_velocity().length(), 0.05f);
        // The node's transform is written from the simulation while the ball falls; its scale must
        // survive that.
        EXPECT_TRUE(balls[i]->get_scale().is_equal_approx(Vector3(scales[i], scales[i], scales[i])));
    }
}

// What is not finite never reaches Bullet, so one body gone wrong leaves the others as they were; a body far
// off but finite is taken as it is, as the engine takes it.
TEST_F(PhysicsTest, ABodyGoneWrongLeavesTheOthersAlone) {
    const real_t nan = std::numeric_limits<real_t>::quiet_NaN();
    const real_t inf = std::numeric_limits<real_t>::infinity();
    const std::string transform_error = "A physics object's transform must be finite and invertible; it is ignored.";
    // spoil runs once on a body already in the simulation; errors is the full list of messages
    // that may follow.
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
        {"an infinite torque",
         [&](RigidBody3D *p_body) { p_body->apply_torque(Vector3(0, inf, 0)); },
         {"A body's torque must be finite; it is ignored."}},
        {"a torque impulse that is not a number",
         [&](RigidBody3D *p_body) { p_body->apply_torque_impulse(Vector3(nan, 0, 0)); },
         {"A body's torque impulse must be finite; it is ignored."}},
        {"a shape placed nowhere",
         [&](RigidBody3D *p_body) { Object::cast_to<Node3D>(p_body->get_child(0))->set_position(Vector3(nan, 0, 0)); },
         {transform_error}},
        {"a shape as large as can be",
         [](RigidBody3D *p_body) { add_shape(p_body, box(Vector3(1e30f, 1, 1)), "Huge"); },
         {"A collision shape's sizes must be finite and at most 1e6 m; the shape is left out."}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A row builds its own ground and bodies, so damage done by one row cannot show up in
        // another.
        add_ground();
        RigidBody3D *spoilt = add(make_object<RigidBody3D>("Spoilt", Vector3(-5, 0.5f, 0), box(Vector3(1, 1, 1))));
        // One witness rests on the body, in contact with it; the other meets the ground after the spoiling, so
        // Bullet must still find that pair.
        RigidBody3D *rider = add(make_object<RigidBody3D>("Rider", Vector3(-5, 1.5f, 0), sphere(0.5f)));
        RigidBody3D *faller = add(make_object<RigidBody3D>("Faller", Vector3(5, 3, 0), sphere(0.5f)));
        // Two frames put the bodies through their first steps, so the rider's contact exists
        // before the body under it is spoilt.
        physics_frames(2);
        c.spoil(spoilt);
        physics_frames(120);
        // Although 120 frames have passed, a refused value is expected to be reported once and not
        // again in each frame.
        EXPECT_EQ(error_texts(runtime), c.errors);
        // Dropped from 3 m, the ball reaches the ground in about 0.7 s, well within the 2 s, and
        // rests at its radius of 0.5.
        EXPECT_LT(faller->get_global_position().distance_to(Vector3(5, 0.5f, 0)), 0.02f);
        // A loose bound, because the rider's place depends on the row: it may still lie on the
        // body or have dropped to the ground, where its centre is at 0.5.
        EXPECT_TRUE(rider->get_global_position().is_finite() && rider->get_global_position().y > 0.45f);
        // This includes the spoilt body: even after a position that is not a number, its node must
        // show a finite transform again.
        for (RigidBody3D *body : {spoilt, rider, faller}) {
            EXPECT_TRUE(body->get_global_transform().is_finite()) << String(body->get_name()).utf8().get_data();
            EXPECT_TRUE(body->get_linear_velocity().is_finite()) << String(body->get_name()).utf8().get_data();
        }
        // Empties the log so that the next row's messages are compared from the start.
        runtime.clear_log();
        // The casts give the list one element type, Node *. The ground is looked up by name, which
        // works because a row leaves no other node of that name behind.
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
    // Without gravity the numbers stay simple. With a mass of 2, the impulse of 2 gives 1 m/s
    // along X, and the force of 120 gives 60 m/s2, or 1 m/s along Z in one step.
    body->set_gravity_scale(0);
    physics_frames(1);
    body->apply_central_impulse(Vector3(2, 0, 0));
    body->apply_central_force(Vector3(0, 0, 120));
    // Both go to the body in the server; the node learns of them at the next flush.
    EXPECT_EQ(body->get_linear_velocity(), Vector3());
    // This flush comes before the step, so it shows the undamped impulse and nothing of the force
    // yet.
    physics_frames(1);
    EXPECT_EQ(body->get_linear_velocity(), Vector3(1, 0, 0)) << "the impulse, before any step";
    const float keep = float(1 - STEP * DEFAULT_DAMP);
    physics_frames(1);
    EXPECT_NEAR(body->get_linear_velocity().x, keep, 1e-5);
    EXPECT_NEAR(body->get_linear_velocity().z, 1, 1e-5) << "the force, over one step";
    // Applied a second time, the force would bring Z close to 2; instead one more step of damping
    // leaves 0.99833.
    physics_frames(1);
    EXPECT_NEAR(body->get_linear_velocity().z, keep, 1e-5) << "and no more";
}

TEST_F(PhysicsTest, CustomIntegratorGetsTheStepAndNeitherGravityNorDamping) {
    ScriptedBody *body = add(make_object<ScriptedBody>("Scripted", Vector3(0, 10, 0), sphere(0.5f)));
    body->set_use_custom_integrator(true);
    // The fixture's body sets this velocity when it integrates, and records the step length,
    // velocity and position it found.
    body->velocity_to_set = Vector3(3, 0, 0);
    // No _integrate_forces before the body's first step.
    physics_frames(1);
    EXPECT_TRUE(body->steps.empty());
    physics_frames(2);
    ASSERT_EQ(body->steps.size(), 2u);
    EXPECT_DOUBLE_EQ(body->steps[0], STEP);
    // A step has already run by this call; with gravity in it, the velocity would be about -0.163
    // along Y.
    EXPECT_EQ(body->seen_velocities[0], Vector3());
    // The next call sees exactly what was set.
    EXPECT_EQ(body->seen_velocities[1], Vector3(3, 0, 0));
    // Set at the second flush, the velocity moves the body in that frame's step, and the third
    // flush shows it: 3 / 60 = 0.05 m.
    EXPECT_NEAR(body->get_global_position().x, float(3 * STEP), 1e-5);
    EXPECT_NEAR(body->get_global_position().y, 10, 1e-5);
}

TEST_F(PhysicsTest, WithoutCustomIntegratorTheStepDampsAndAddsGravityToWhatIntegrateForcesSets) {
    ScriptedBody *body = add(make_object<ScriptedBody>("Scripted", Vector3(0, 10, 0), sphere(0.5f)));
    body->velocity_to_set = Vector3(0, 5, 0);
    physics_frames(3);
    // Three frames give two calls, as the first flush comes before the body's first step.
    ASSERT_EQ(body->seen_velocities.size(), 2u);
    EXPECT_NEAR(body->seen_velocities[0].y, fallen_velocity(1, 1), 1e-5) << "one step from rest";
    // 5 * 0.99833 - 0.16333 = 4.82833: damping applies to the velocity that was set, and gravity
    // is added undamped.
    EXPECT_NEAR(body->seen_velocities[1].y, 5 * (1 - STEP * DEFAULT_DAMP) + fallen_velocity(1, 1), 1e-5);
}

TEST_F(PhysicsTest, OnePhysicsFrameRunsInTheEnginesOrder) {
    // The probe comes first in the tree, so any _physics_process could run before the physics callbacks.
    PhysicsProbe *probe = add_probe();
    StaticBody3D *ground = add_ground();
    ScriptedBody *resting = make_object<ScriptedBody>("Box", Vector3(0, 0.5f, 0), box(Vector3(1, 1, 1)));
    // The box, its signals and the probe write to one log, so the order of the lines is the order
    // of the calls.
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
    // The first "physics" is the whole of frame one; the rest belongs to frame two.
    EXPECT_EQ(log->lines, (std::vector<std::string>{"physics", "integrate Box", "entered Ground",
                                                    "shape_entered Ground 0 0 Shape", "physics"}));
    // The velocity set at a flush moves the body in the step of the same frame.
    ASSERT_EQ(mover->seen_positions.size(), 1u);
    physics_frames(1);
    ASSERT_EQ(mover->seen_positions.size(), 2u);
    EXPECT_NEAR(mover->seen_positions[1].x - mover->seen_positions[0].x, float(3 * STEP), 1e-5);

    // The ground goes at the end of the tree's physics processing, before the step: the box falls in that step.
    log->lines.clear();
    // queue_free leaves the ground in place until the frame's deletions run, so the flush and the
    // tree's processing still see it.
    probe->on_physics = [ground] { ground->queue_free(); };
    physics_frames(1);
    // The lambda keeps a plain pointer to the ground, which is gone now; another call would use it
    // after its end.
    probe->on_physics = nullptr;
    // The exit lines come after "physics" in the same frame: they are sent when the ground leaves,
    // not at the next flush.
    EXPECT_EQ(log->lines,
              (std::vector<std::string>{"integrate Box", "physics", "exited Ground", "shape_exited Ground 0 0 Shape"}));
    physics_frames(1);
    // Five frames, four calls. Index 2 is the flush before the ground went; index 3 follows the
    // one step without it.
    ASSERT_EQ(resting->seen_velocities.size(), 4u);
    EXPECT_NEAR(resting->seen_velocities[2].y, 0, 1e-3) << "resting on the ground";
    EXPECT_NEAR(resting->seen_velocities[3].y, fallen_velocity(1, 1), 1e-5) << "one step of falling";
}

TEST_F(PhysicsTest, ObjectsFreedByAHandlerDuringTheFlushAreNotCalled) {
    // Bodies: the first one synced frees the second before its turn.
    ScriptedBody *first = add(make_object<ScriptedBody>("First", Vector3(0, 10, 0), sphere(0.5f)));
    // Added after the first, so its turn in the flush comes later.
    ScriptedBody *second = add(make_object<ScriptedBody>("Second", Vector3(5, 10, 0), sphere(0.5f)));
    int second_calls = 0;
    second->on_integrate = [&second_calls] { second_calls++; };
    // Captures the pointer by reference so that the test sees it turn null. The check is needed
    // because the first body integrates twice in the three frames below.
    first->on_integrate = [&second] {
        if (second != nullptr) {
            memdelete(second);
            second = nullptr;
        }
    };
    // Areas: the first one to report a body frees the second, whose report of the same step is dropped.
    add(make_object<StaticBody3D>("Body", Vector3(20, 0, 0), box(Vector3(1, 1, 1))));
    // Both areas enclose the body, so the same step finds both overlaps and the second area has
    // its report waiting when the first one's handler deletes it.
    Area3D *reporting = add(make_object<Area3D>("Reporting", Vector3(20, 0, 0), box(Vector3(2, 2, 2))));
    Area3D *freed = add(make_object<Area3D>("Freed", Vector3(20, 0, 0), box(Vector3(2, 2, 2))));
    Freer *freer = memnew(Freer);
    freer->target = freed;
    reporting->connect("body_entered", callable_mp(freer, &Freer::free_target));
    // The reporting area is not watched, so an empty log speaks for the freed one alone.
    log->watch(freed);

    physics_frames(3);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(second_calls, 0);
    // The body that did the deleting goes on being called as usual.
    EXPECT_EQ(first->steps.size(), 2u);
    EXPECT_EQ(freer->target, nullptr);
    EXPECT_TRUE(log->lines.empty());
    // Freer is a plain Object outside the tree, so nothing else deletes it. It is the target of a
    // connection and must last until the frames are done.
    memdelete(freer);
}

TEST_F(PhysicsTest, FrozenBodiesStayPutAndSkipIntegrateForces) {
    for (RigidBody3D::FreezeMode mode : {RigidBody3D::FREEZE_MODE_STATIC, RigidBody3D::FREEZE_MODE_KINEMATIC}) {
        ScriptedBody *body = add(make_object<ScriptedBody>("Frozen", Vector3(0, 10, 0), sphere(0.5f)));
        body->set_freeze_mode(mode);
        body->set_freeze_enabled(true);
        physics_frames(10);
        EXPECT_TRUE(body->steps.empty()) << "mode " << mode;
        // Compared exactly: one step of gravity would already show at 10 m up with nothing below.
        EXPECT_EQ(body->get_global_position(), Vector3(0, 10, 0)) << "mode " << mode;
        // The deletion waits for the frame that follows, so the next mode starts without this body
        // in the same place.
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
    // Switches off the probe's own lines; it is used here for its hook.
    mover->log = nullptr;
    // 0.05 m in a frame is 3 m/s. Over 60 frames that is 3 m, from x = -2 to 1.
    mover->on_physics = [pusher] { pusher->global_translate(Vector3(0.05f, 0, 0)); };
    physics_frames(60);
    EXPECT_NEAR(pusher->get_global_position().x, 1.0f, 1e-4);
    // The tight tolerance shows that neither gravity nor the push against the ball moves the box.
    EXPECT_NEAR(pusher->get_global_position().y, 0.5f, 1e-6);
    // Pushed ahead of the box, which is where the box was placed, not where physics would have left it.
    EXPECT_GT(ball->get_global_position().x, 1.9f);
    // The ball must have taken speed from the box's motion. A box that merely jumped from place to
    // place would push it out of the overlap without carrying it along.
    EXPECT_GT(ball->get_linear_velocity().x, 1.0f);
}

// A kinematic body turned in one frame spins the short way round, as the engine reckons its angular velocity,
// so what it carries by friction is thrown along the turn. Bullet's own reckoning goes the long way for some
// turns of more than 120 degrees, backwards and faster.
TEST_F(PhysicsTest, AKinematicBodyTurnedAtOnceSpinsTheShortWay) {
    const float turns[] = {-150.0f, 150.0f, -100.0f, -170.0f, 170.0f};
    std::vector<std::pair<RigidBody3D *, RigidBody3D *>> tables_and_balls;
    for (size_t i = 0; i < std::size(turns); i++) {
        // The tables are 8 m wide and 30 m apart, so a ball thrown off one does not reach the
        // next.
        const float x = float(i) * 30;
        RigidBody3D *table = add(make_object<RigidBody3D>("Table", Vector3(x, -0.1f, 0), box(Vector3(8, 0.2f, 8))));
        table->set_freeze_mode(RigidBody3D::FREEZE_MODE_KINEMATIC);
        table->set_freeze_enabled(true);
        // The table's top is at 0 and the ball lies on it 2 m from the axis, where a turn drags it
        // sideways along Z.
        tables_and_balls.emplace_back(table, add(make_object<RigidBody3D>("Ball", Vector3(x + 2, 0.5f, 0), sphere(0.5f))));
    }
    // Lets the balls settle, so that any later sideways speed comes from the turn.
    physics_frames(30);
    PhysicsProbe *turner = add_probe();
    turner->log = nullptr;
    turner->on_physics = [&] {
        for (size_t i = 0; i < std::size(turns); i++) {
            // The tables stand unturned, so this sets the whole turn within one frame. For -150
            // degrees the short way is those 150 and the long way 210 in the other direction.
            tables_and_balls[i].first->set_global_basis(Basis(Vector3(0, 1, 0), Math::deg_to_rad(turns[i])));
        }
        turner->on_physics = nullptr;
    };
    // The first frame turns the tables and steps; the second one's flush brings the balls' new
    // velocity to their nodes.
    physics_frames(2);
    for (size_t i = 0; i < std::size(turns); i++) {
        // Turning by a negative angle round +Y moves the table's point under the ball, at +X, towards +Z.
        const float z = tables_and_balls[i].second->get_linear_velocity().z;
        // Friction of 1 can give the ball only about 9.8 / 60 = 0.16 m/s in a step, so 0.05 is
        // enough to tell the direction from noise.
        EXPECT_GT(turns[i] < 0 ? z : -z, 0.05f) << "a turn of " << turns[i] << " degrees threw the ball at " << z;
    }
}

TEST_F(PhysicsTest, ABodyAtRestFallsAsleepOnceAndIsLeftAloneWhileItSleeps) {
    add_ground();
    ScriptedBody *resting = add(make_object<ScriptedBody>("Box", Vector3(0, 0.5f, 0), box(Vector3(1, 1, 1))));
    resting->log = log;
    log->watch_sleep(resting);
    // Still from its first step on: the 31st step makes more than time_before_sleep (0.5 s) of rest.
    physics_frames(31);
    // 30 steps make exactly 0.5 s, which is not yet more; the 31st has just run, but the node
    // still shows the state from before it. Hence 30 calls and a body that looks awake.
    EXPECT_FALSE(resting->is_sleeping());
    EXPECT_EQ(log->lines, std::vector<std::string>(30, "integrate Box"));
    log->lines.clear();
    // The flush after that step still syncs the body, without _integrate_forces, whose setters would wake it.
    physics_frames(1);
    EXPECT_EQ(log->lines, std::vector<std::string>{"asleep Box"});
    EXPECT_TRUE(resting->is_sleeping());
    EXPECT_EQ(resting->get_linear_velocity(), Vector3());
    const Transform3D rested = resting->get_global_transform();
    log->lines.clear();
    physics_frames(120);
    EXPECT_TRUE(log->lines.empty());
    // Equal to the last bit: a sleeping body must not creep, not even by rounding.
    EXPECT_EQ(resting->get_global_transform(), rested);
}

TEST_F(PhysicsTest, ASleepingBodyWakesWhenSomethingChangesHowItMoves) {
    struct Case {
        const char *what;
        // Takes the ground as well, since two of the rows wake the body by what happens to the
        // ground.
        std::function<void(RigidBody3D *, StaticBody3D *)> wake;
    };
    const Case cases[] = {
        {"sleeping set false", [](RigidBody3D *p_body, StaticBody3D *) { p_body->set_sleeping(false); }},
        {"can_sleep set false", [](RigidBody3D *p_body, StaticBody3D *) { p_body->set_can_sleep(false); }},
        {"linear velocity", [](RigidBody3D *p_body, StaticBody3D *) { p_body->set_linear_velocity(Vector3(0, 0, 1)); }},
        {"angular velocity",
         [](RigidBody3D *p_body, StaticBody3D *) { p_body->set_angular_velocity(Vector3(0, 1, 0)); }},
        {"moved", [](RigidBody3D *p_body, StaticBody3D *) { p_body->global_translate(Vector3(0, 0, 2)); }},
        {"impulse", [](RigidBody3D *p_body, StaticBody3D *) { p_body->apply_central_impulse(Vector3(0, 0, 1)); }},
        {"force", [](RigidBody3D *p_body, StaticBody3D *) { p_body->apply_central_force(Vector3(0, 0, 60)); }},
        {"torque impulse", [](RigidBody3D *p_body, StaticBody3D *) { p_body->apply_torque_impulse(Vector3(0, 1, 0)); }},
        {"torque", [](RigidBody3D *p_body, StaticBody3D *) { p_body->apply_torque(Vector3(0, 60, 0)); }},
        {"frozen and thawed",
         [](RigidBody3D *p_body, StaticBody3D *) {
             // Both happen between two frames, so no step sees the body frozen; the change alone
             // has to wake it.
             p_body->set_freeze_enabled(true);
             p_body->set_freeze_enabled(false);
         }},
        {"freeze mode set",
         [](RigidBody3D *p_body, StaticBody3D *) { p_body->set_freeze_mode(RigidBody3D::FREEZE_MODE_KINEMATIC); }},
        {"its ground moved away",
         [](RigidBody3D *, StaticBody3D *p_ground) { p_ground->global_translate(Vector3(0, -5, 0)); }},
        {"its ground freed", [](RigidBody3D *, StaticBody3D *p_ground) { p_ground->queue_free(); }},
        {"a kinematic body pushing it",
         [this](RigidBody3D *p_body, StaticBody3D *) {
             // The pusher's front starts 0.5 m short of the box. At 0.05 m a frame it arrives
             // after about 10 frames, inside the 20 that the test waits.
             RigidBody3D *pusher = add(make_object<RigidBody3D>(
                 "Pusher", p_body->get_global_position() + Vector3(-1.5f, 0, 0), box(Vector3(1, 1, 1))));
             pusher->set_freeze_mode(RigidBody3D::FREEZE_MODE_KINEMATIC);
             pusher->set_freeze_enabled(true);
             add_probe()->on_physics = [pusher] { pusher->global_translate(Vector3(0.05f, 0, 0)); };
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        StaticBody3D *ground = add_ground();
        ScriptedBody *body = add(make_object<ScriptedBody>("Box", Vector3(0, 0.5f, 0), box(Vector3(1, 1, 1))));
        // Sleep shows at the 32nd flush at the earliest, so 40 frames leave a few to spare.
        physics_frames(40);
        ASSERT_TRUE(body->is_sleeping());
        // Kept because being awake is not enough: the calls of _integrate_forces must start again
        // too.
        const size_t integrated = body->steps.size();
        c.wake(body, ground);
        // Woken outside a frame, it is stepped in the next one and synced at the flush after; a woken body
        // stays awake for time_before_sleep at least.
        physics_frames(20);
        // 20 frames are 0.33 s, less than the 0.5 s of rest a body needs, so one that was woken
        // cannot have dozed off again.
        EXPECT_FALSE(body->is_sleeping());
        EXPECT_GT(body->steps.size(), integrated);
        // Counts down because deleting a child moves the later ones forward. Everything goes,
        // including the pusher and probe that one row adds; the probe, added last, goes before the
        // pusher its hook refers to.
        for (int32_t i = scene->get_child_count() - 1; i >= 0; i--) {
            memdelete(scene->get_child(i));
        }
    }
}

TEST_F(PhysicsTest, TouchingBodiesSleepOnlyTogetherAndWakeTogether) {
    add_ground();
    RigidBody3D *base = add(make_object<RigidBody3D>("Base", Vector3(0, 0.5f, 0), box(Vector3(1, 1, 1))));
    RigidBody3D *ball = add(make_object<RigidBody3D>("Ball", Vector3(0, 1.5f, 0), sphere(0.5f)));
    RigidBody3D *alone = add(make_object<RigidBody3D>("Alone", Vector3(5, 0.5f, 0), box(Vector3(1, 1, 1))));
    // Holds the ball awake, and through the contact the base with it.
    ball->set_can_sleep(false);
    // 2 s, four times the rest a body needs, so the lone box is asleep and the base would be as
    // well if it stood alone.
    physics_frames(120);
    EXPECT_TRUE(alone->is_sleeping());
    EXPECT_FALSE(base->is_sleeping()) << "held awake by the ball resting on it";

    ball->set_can_sleep(true);
    int frames = 0;
    // Steps one frame at a time so that the two are compared after each. The limit ends the loop
    // if they do not fall asleep, and the expectation below then fails.
    for (; frames < 60 && !base->is_sleeping(); frames++) {
        physics_frames(1);
        ASSERT_EQ(ball->is_sleeping(), base->is_sleeping()) << "after " << frames << " frames";
    }
    EXPECT_TRUE(base->is_sleeping());
    EXPECT_NEAR(ball->get_global_position().y, 1.5f, 0.01f);

    // Waking one wakes the other, before any step.
    ball->apply_central_impulse(Vector3(0.1f, 0, 0));
    // Two frames are enough for the nodes to learn of it: the wake-up reaches them with a flush.
    physics_frames(2);
    EXPECT_FALSE(ball->is_sleeping());
    EXPECT_FALSE(base->is_sleeping());
    // It touches neither of the two, so it has no part in their waking.
    EXPECT_TRUE(alone->is_sleeping());
}

TEST_F(PhysicsTest, ABodyLandingOnASleepingOneWakesIt) {
    add_ground();
    RigidBody3D *base = add(make_object<RigidBody3D>("Base", Vector3(0, 0.5f, 0), box(Vector3(1, 1, 1))));
    // Watched from the start, so the log tells the base's whole story, its first falling asleep
    // included.
    log->watch_sleep(base);
    physics_frames(40);
    ASSERT_TRUE(base->is_sleeping());
    RigidBody3D *ball = add(make_object<RigidBody3D>("Ball", Vector3(0, 3, 0), sphere(0.5f)));
    log->watch_sleep(ball);
    int frames = 0;
    // The ball falls 1.5 m until it touches, about 0.55 s or 33 frames, so 60 are enough. The loop
    // ends in the frame that shows the base awake.
    for (; frames < 60 && base->is_sleeping(); frames++) {
        physics_frames(1);
    }
    EXPECT_FALSE(base->is_sleeping());
    // The ball touches with its centre at 1.5, so a height under 1.6 rules out that the base woke
    // merely because a body was added or came near.
    EXPECT_LT(ball->get_global_position().y, 1.6f) << "woken when the ball reached it, after " << frames << " frames";
    // It arrives at about 5.4 m/s; a speed this small means the contact has taken it up.
    EXPECT_GT(ball->get_linear_velocity().y, -0.5f) << "and the ball stopped on it";
    physics_frames(120);
    // The ball has no "awake" line because it was awake when added. Both fall asleep in the end,
    // the base reported first.
    EXPECT_EQ(log->lines, (std::vector<std::string>{"asleep Base", "awake Base", "asleep Base", "asleep Ball"}));
}

TEST_F(PhysicsTest, ABodyMadeAsleepEntersItsSpaceAsleepAndOneThatComesBackWakes) {
    RigidBody3D *hanging = make_object<RigidBody3D>("Hanging", Vector3(0, 5, 0), sphere(0.5f));
    // Set before the body has a space, so the state must be kept and handed over on entering.
    hanging->set_sleeping(true);
    add(hanging);
    physics_frames(30);
    EXPECT_TRUE(hanging->is_sleeping());
    // Exactly where it was placed: not even one step of gravity has run on it.
    EXPECT_EQ(hanging->get_global_position(), Vector3(0, 5, 0));
    // Wherever it is put back, it moves from there.
    scene->remove_child(hanging);
    add(hanging);
    physics_frames(30);
    EXPECT_FALSE(hanging->is_sleeping());
    // The steps shown after 30 frames cover about 1.2 m, so a body that woke is well below 4.5.
    EXPECT_LT(hanging->get_global_position().y, 4.5f);
}

TEST_F(PhysicsTest, LayersAndMasksDecideWhoCollides) {
    // Two bodies collide when either one's mask has a bit of the other's layer. In {4, 0, 2, 4}
    // the ball's mask 4 meets the ground's layer 4, although the ground's mask is 0. In {1, 2, 1,
    // 2} both masks ask for layer 2 and both bodies are on 1, so neither sees the other.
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
        // After 60 frames a ball that was stopped lies at 0.5, while one that was not is more than
        // 3 m under the ground, so the narrow band decides clearly.
        const bool rests = std::abs(ball->get_global_position().y - 0.5f) < 0.05f;
        EXPECT_EQ(rests, c.collide) << "case " << i << " at height " << ball->get_global_position().y;
    }
}

TEST_F(PhysicsTest, AnAreaSeesTheBodiesOnItsMasksLayers) {
    // Unlike two bodies, an area goes by its own mask alone: {0, 2, 2, 0} is seen although the
    // area is on no layer and the body's mask is empty.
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
        // The first frame's step finds the overlap, and the second frame's flush brings it to the
        // area.
        physics_frames(2);
        EXPECT_EQ(area->overlaps_body(body), c.seen) << "case " << i;
        EXPECT_EQ(area->has_overlapping_bodies(), c.seen) << "case " << i;
    }
}

// By the shapes themselves, not their bounds: every row's bounds overlap.
TEST_F(PhysicsTest, AnAreaSeesABodyWhoseShapeTouchesItsShape) {
    // Turned by 45 degrees, a box of 1 m reaches 0.707 m along X instead of 0.5. At 1.65 its edge
    // is at 0.943, inside the ball of radius 1; unturned, its face would be at 1.15.
    const Basis turned(Vector3(0, 1, 0), float(Math_PI / 4.0));
    // Offsets sit close to the point of contact. Ball and box at (1.2, 1.2) have the box's edge at
    // (0.7, 0.7), 0.99 from the centre; at (1.3, 1.3) it is 1.13 away. The turned box at (1.3, 0,
    // 1.3) is 1.84 away along its own face normal, which leaves 1.34 to the face, though its
    // bounds start at 0.593 on both axes.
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
        {"ball, turned box's bounds reaching in, not the box", sphere(1), box(Vector3(1, 1, 1)), Vector3(1.3f, 0, 1.3f),
         turned, false},
        {"ball all around a box", sphere(3), box(Vector3(1, 1, 1)), Vector3(0.5f, 0, 0), Basis(), true},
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
        {"ball, hull face inside", sphere(1), convex(cube_corners(0.5f)), Vector3(1.49f, 0, 0), Basis(), true},
        {"ball, hull face outside", sphere(1), convex(cube_corners(0.5f)), Vector3(1.51f, 0, 0), Basis(), false},
        {"box, hull inside", box(Vector3(2, 2, 2)), convex(cube_corners(0.5f)), Vector3(1.49f, 0, 0), Basis(), true},
        {"box, hull outside", box(Vector3(2, 2, 2)), convex(cube_corners(0.5f)), Vector3(1.52f, 0, 0), Basis(), false},
        {"ball, triangles just inside", sphere(1), floor_mesh(1, 4), Vector3(0, -0.99f, 0), Basis(), true},
        {"ball, triangles just outside", sphere(1), floor_mesh(1, 4), Vector3(0, -1.01f, 0), Basis(), false},
        {"box, triangles inside", box(Vector3(2, 2, 2)), floor_mesh(1, 4), Vector3(0.5f, -0.99f, 0), Basis(), true},
        {"box, triangles outside", box(Vector3(2, 2, 2)), floor_mesh(1, 4), Vector3(0.5f, -1.02f, 0), Basis(), false},
        {"ball, height map inside", sphere(1), height_map(3), Vector3(0.5f, -0.99f, 0), Basis(), true},
        {"ball, height map outside", sphere(1), height_map(3), Vector3(0.5f, -1.01f, 0), Basis(), false},
        {"box, boundary inside", box(Vector3(2, 2, 2)), boundary(Plane(0, 1, 0, 0)), Vector3(0, -0.99f, 0), Basis(),
         true},
        {"box, boundary outside", box(Vector3(2, 2, 2)), boundary(Plane(0, 1, 0, 0)), Vector3(0, -1.02f, 0), Basis(),
         false},
    };
    for (size_t i = 0; i < std::size(cases); i++) {
        const auto &c = cases[i];
        SCOPED_TRACE(c.name);
        const Vector3 place(float(i) * 10, 0, 0);
        Area3D *area = add(make_object<Area3D>("Area", place, c.area_shape));
        StaticBody3D *body = add(make_object<StaticBody3D>("Body", place + c.offset, c.body_shape));
        // Set before the first step, so the overlap is first looked for with the body already
        // turned.
        body->set_basis(c.body_basis);
        physics_frames(2);
        // Asks about this row's body by name of its node pointer and not whether anything
        // overlaps: boundaries have no edges and stay in the scene, so the one from the row before
        // reaches under the last row's area.
        EXPECT_EQ(area->overlaps_body(body), c.seen);
    }
}

TEST_F(PhysicsTest, AreaReportsBodiesEnteringAndLeaving) {
    Area3D *area = add(make_object<Area3D>("Area", Vector3(), box(Vector3(2, 2, 2))));
    // Its near face is at 4.5 and the area ends at 1, so nothing is reported at first.
    StaticBody3D *body = add(make_object<StaticBody3D>("Body", Vector3(5, 0, 0), box(Vector3(1, 1, 1))));
    log->watch(area);
    physics_frames(3);
    EXPECT_TRUE(log->lines.empty());

    body->set_global_position(Vector3(0.5f, 0, 0));
    physics_frames(3);
    // For an area, too, the numbers are the other body's shape and then its own; the body's entry
    // comes before that of its shape.
    EXPECT_EQ(log->lines, (std::vector<std::string>{"entered Body", "shape_entered Body 0 0 Shape"}));
    const TypedArray<Node3D> overlapping = area->get_overlapping_bodies();
    ASSERT_EQ(overlapping.size(), 1);
    EXPECT_EQ(Object::cast_to<Node3D>(overlapping[0]), body);

    log->lines.clear();
    body->set_global_position(Vector3(5, 0, 0));
    physics_frames(3);
    // Leaving keeps the same order, body first and then shape.
    EXPECT_EQ(log->lines, (std::vector<std::string>{"exited Body", "shape_exited Body 0 0 Shape"}));
    EXPECT_FALSE(area->has_overlapping_bodies());
}

TEST_F(PhysicsTest, BodyInsideANewAreaIsReportedAtTheFlushAfterTheFirstStep) {
    add(make_object<StaticBody3D>("Body", Vector3(), box(Vector3(1, 1, 1))));
    add_probe();
    Area3D *area = make_object<Area3D>("Area", Vector3(), box(Vector3(2, 2, 2)));
    // Watched before it enters the tree, so a report sent on entering would be caught by the check
    // that follows.
    log->watch(area);
    add(area);
    EXPECT_TRUE(log->lines.empty());
    // The first step finds the overlap; the next frame reports it before _physics_process.
    physics_frames(1);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"physics"}));
    physics_frames(1);
    // The log is not cleared in between: the first "physics" is still that of frame one.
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

    // No frame runs between this call and the check, so the signals must come from within
    // remove_child. The body now belongs to the test until it is added again.
    scene->remove_child(body);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"exited Body", "shape_exited Body 0 0 Shape"}));
    EXPECT_FALSE(area->overlaps_body(body));
    physics_frames(3);
    // Still the same two lines: the later flushes must not report the exit again.
    EXPECT_EQ(log->lines.size(), 2u);

    // Back in the tree it is found again, once.
    log->lines.clear();
    scene->add_child(body);
    physics_frames(3);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"entered Body", "shape_entered Body 0 0 Shape"}));

    log->lines.clear();
    body->queue_free();
    // The deletion happens within this frame, and with it the report, so one frame is enough.
    physics_frames(1);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"exited Body", "shape_exited Body 0 0 Shape"}));
}

// A body with a wide wheel shape below and a roof shape above, dropped onto the ground.
struct DroppedCar {
    // Plain pointers to nodes that the scene owns; they are no longer valid once a test deletes
    // the body or one of its shapes.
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
        // The roof is added first and so has shape index 0, the wheels 1. The wheels' underside is
        // 0.75 m below the body's origin, so the car drops 1.25 m and rests with its origin at
        // 0.75.
        CollisionShape3D *roof = add_shape(body, box(Vector3(1, 0.5f, 1)), "Roof", Vector3(0, 0.5f, 0));
        CollisionShape3D *wheels = add_shape(body, box(Vector3(2, 0.5f, 2)), "Wheels", Vector3(0, -0.5f, 0));
        body->set_contact_monitor(p_monitor);
        body->set_max_contacts_reported(p_max_contacts);
        // Before the car enters the tree, so that no report can be missed.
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
    // Without gravity the car stays where it is lifted to, with no way back to the ground.
    car.body->set_gravity_scale(0);
    car.body->set_global_position(Vector3(0, 5, 0));
    physics_frames(3);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"exited Ground", "shape_exited Ground 0 1 Wheels"}));
    EXPECT_EQ(car.body->get_contact_count(), 0);
}

TEST_F(ContactMonitorTest, ShapeIndicesFollowTheOwnersWhenOneGoes) {
    const DroppedCar car = drop_car(true, 8);
    // The owners' numbers match the shape indices as long as no owner has gone.
    ASSERT_EQ(car.body->shape_find_owner(0), 0u);
    ASSERT_EQ(car.body->shape_find_owner(1), 1u);
    car.body->remove_child(car.roof);
    memdelete(car.roof);
    // Index 0 now leads to the wheels: the indices close up after the roof, and the owner has to
    // be looked up again rather than remembered by index.
    EXPECT_EQ(car.body->shape_owner_get_owner(car.body->shape_find_owner(0)), car.wheels);
    physics_frames(120);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"entered Ground", "shape_entered Ground 0 0 Wheels"}));
}

TEST_F(ContactMonitorTest, ReportsNothingUnlessMonitoringWithRoomForContacts) {
    // Each row meets one of the two conditions and fails the other, so both are shown to be
    // needed.
    struct Case {
        bool monitor;
        int32_t max_contacts;
    };
    for (const Case &c : {Case{false, 8}, Case{true, 0}}) {
        const DroppedCar car = drop_car(c.monitor, c.max_contacts);
        physics_frames(120);
        EXPECT_TRUE(log->lines.empty()) << "monitor " << c.monitor << ", max " << c.max_contacts;
        EXPECT_EQ(car.body->get_colliding_bodies().size(), 0);
        // The next row drops its car at the same spot and looks its ground up by the same name, so
        // both must be gone.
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
    // Contacts of a body keep the same timing as the overlaps of an area: found in one frame's
    // step, reported in the next before the tree's processing.
    EXPECT_EQ(log->lines,
              (std::vector<std::string>{"physics", "entered Ground", "shape_entered Ground 0 0 Shape", "physics"}));
}

TEST_F(ContactMonitorTest, OtherBodyLeavingTheTreeIsReportedAsExitedAtOnce) {
    const DroppedCar car = drop_car(true, 8);
    physics_frames(120);
    log->lines.clear();
    // Keeps the car in place when its support goes, so the exit is due to the ground leaving and
    // not to the car moving.
    car.body->set_gravity_scale(0);
    scene->get_node_or_null("Ground")->queue_free();
    physics_frames(1);
    EXPECT_EQ(log->lines, (std::vector<std::string>{"exited Ground", "shape_exited Ground 0 1 Wheels"}));
}

TEST_F(ContactMonitorTest, BodyLeavingTheTreeKeepsItsContactsUntilItsFirstFlushBack) {
    struct Case {
        const char *what;
        float lift;
        // With no lift the old contact is found again, so nothing is reported; 5 m up it is
        // missing, and its end is reported then.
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
        // The opposite of what happens when the other body leaves: the car's own leaving sends no
        // signal, and its list still holds the ground.
        EXPECT_TRUE(log->lines.empty()) << c.what;
        EXPECT_EQ(car.body->get_colliding_bodies().size(), 1) << c.what;

        // No gravity and no speed left over, so the car is stepped exactly where the row puts it.
        car.body->set_gravity_scale(0);
        car.body->set_linear_velocity(Vector3());
        car.body->set_position(resting_at + Vector3(0, c.lift, 0));
        scene->add_child(car.body);
        // The first flush after re-entry comes after the body's first step back.
        physics_frames(1);
        // At this flush there is no new step to compare with yet, so the contacts from before are
        // left untouched.
        EXPECT_TRUE(log->lines.empty()) << c.what;
        physics_frames(1);
        EXPECT_EQ(log->lines, c.after_first_step_back) << c.what;
        // A few frames more, to show that the outcome is reported once and then stays.
        physics_frames(3);
        EXPECT_EQ(log->lines, c.after_first_step_back) << c.what;
        // The list must agree with the signals: one body if no exit was sent, none if it was.
        EXPECT_EQ(car.body->get_colliding_bodies().size(), c.after_first_step_back.empty() ? 1 : 0) << c.what;
        memdelete(scene->get_node_or_null("Ground"));
        memdelete(car.body);
        log->lines.clear();
    }
}

class RayTest : public PhysicsTest {
protected:
    // Near and Far lie one behind the other along Z with an area in front, and the pair stands
    // apart at y = 10. The row "nearest body" passes through the area and stops at Near's face at
    // z = 1.
    StaticBody3D *near_box = nullptr;
    StaticBody3D *far_box = nullptr;
    StaticBody3D *pair = nullptr;

    RayTest() {
        near_box = add(make_object<StaticBody3D>("Near", Vector3(0, 0, 0), box(Vector3(2, 2, 2))));
        far_box = add(make_object<StaticBody3D>("Far", Vector3(0, 0, -5), box(Vector3(2, 2, 2))));
        // Puts Far on the layer of bit 2, so a mask of 2 finds it and passes over Near, which
        // stays on layer 1.
        far_box->set_collision_layer(2);
        add(make_object<Area3D>("Area", Vector3(0, 0, 5), box(Vector3(2, 2, 2))));
        // Built by hand because it carries two shapes: the box gets index 0 and the ball index 1,
        // which the rows for the first and second shape tell apart.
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
    // Positions follow from the layout: Far's front is at -5 + 1 = -4, the pair's ball tops out at
    // 10 + 1 = 11 and its box at 10 + 0.5 = 10.5. A ray that starts inside Near goes on to Far,
    // unless hits from inside are asked for; then the start itself is the hit, with a zero normal.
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
            // Queries know bodies by their RID, so the node itself cannot be given.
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
        // The node, its instance id and its RID are stored under separate keys; all three must
        // lead to the same object.
        EXPECT_EQ(uint64_t(hit["collider_id"]), collider->get_instance_id()) << c.what;
        EXPECT_EQ(RID(hit["rid"]), Object::cast_to<CollisionObject3D>(collider)->get_rid()) << c.what;
        EXPECT_EQ(int(hit["shape"]), c.shape) << c.what;
        EXPECT_LT((as_vector3(hit["position"]) - c.position).length(), 2e-3f) << c.what;
        EXPECT_LT((as_vector3(hit["normal"]) - c.normal).length(), 2e-3f) << c.what;
    }
}

TEST_F(RayTest, IntersectRayMissGivesAnEmptyDictionary) {
    EXPECT_TRUE(cast(PhysicsRayQueryParameters3D::create(Vector3(20, 20, 20), Vector3(30, 30, 30))).is_empty());
    // This ray crosses the area and ends inside Near. With bodies switched off and areas off by
    // default, nothing is left to hit.
    Ref<PhysicsRayQueryParameters3D> bodies_off = PhysicsRayQueryParameters3D::create(Vector3(0, 0, 10), Vector3());
    bodies_off->set_collide_with_bodies(false);
    EXPECT_TRUE(cast(bodies_off).is_empty());
}

TEST_F(RayTest, ShapeChangesReachQueriesAndDisabledShapesAreNotHit) {
    // Looks straight down on Near and gives the hit's position. No frame runs between the changes
    // below, so each one must reach the queries at once.
    const auto top_hit = [this] {
        return as_vector3(cast(PhysicsRayQueryParameters3D::create(Vector3(0, 5, 0), Vector3(0, -5, 0)))["position"]);
    };
    CollisionShape3D *shape = Object::cast_to<CollisionShape3D>(near_box->get_node_or_null("Shape"));
    // Changes the shape resource, not the node: a height of 4 puts the top at 2.
    Ref<BoxShape3D>(shape->get_shape())->set_size(Vector3(2, 4, 2));
    EXPECT_NEAR(top_hit().y, 2, 2e-3f);
    // Moves the shape within its body: the top goes up by 1 to 3.
    shape->set_position(Vector3(0, 1, 0));
    EXPECT_NEAR(top_hit().y, 3, 2e-3f);
    shape->set_disabled(true);
    // The ray is cast directly, since a miss has no position to read. It starts below the pair at
    // y = 10, so Near was the only thing in its way.
    EXPECT_TRUE(cast(PhysicsRayQueryParameters3D::create(Vector3(0, 5, 0), Vector3(0, -5, 0))).is_empty());
}

} // namespace
