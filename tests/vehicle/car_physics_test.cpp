/*
 * Tests the car's handling, first as arithmetic and then as a body in a simulated world. Each test
 * builds a CarWorld, puts a WatchedCar in it, sets throttle, steering or handbrake, and advances
 * the runtime by frames. The car keeps two records: last_step, from its latest _integrate_forces,
 * and at_physics_process, a snapshot from _physics_process. Within a frame the forces come first
 * and the handling update second, so a new oversteer or understeer acts on speed, yaw and slide
 * one frame later. The CarPhysicsModel tests work out expected values step by step at 60 steps a
 * second, while the CarOnBullet tests cover landing, impact, sleep, leaving the ground and
 * re-entering the tree.
 */
#include "core/object/class_db_access.h"
#include "vehicle/car_world.h"

#include "support/log_matchers.h"

#include <godot_cpp/classes/ref_counted.hpp>
#include <godot_cpp/core/math.hpp>
#include <godot_cpp/variant/callable_method_pointer.hpp>
#include <godot_cpp/variant/rid.hpp>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace godot;
using rig::Touching;
using rig::WatchedCar;

namespace {

// Wide enough for expected values written with four decimals: -0.1633 stands for -0.16333, which
// is 0.00003 away.
const float TOLERANCE = 1e-4f;

// Compares axis by axis, so a failure names the component that is off and the tolerance applies to
// each one, not to the distance.
void expect_vector_near(const Vector3 &actual, const Vector3 &expected, float tolerance = TOLERANCE) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Property names and their order are what the inspector shows, and scenes store values under these
// names, so a rename would orphan saved settings.
TEST(CarPhysicsModel, HandlingPropertiesAreBoundInInspectorOrder) {
    CarWorld game;
    const char *const expected[] = {"oversteer_curve",
                                    "oversteer_curve_x_scale",
                                    "understeer_curve",
                                    "understeer_curve_x_scale",
                                    "acceleration",
                                    "engine_brake_force",
                                    "handbrake_force",
                                    "handbrake_oversteer",
                                    "traction_recovery_speed",
                                    "max_slide_speed",
                                    "slide_speed_acceleration",
                                    "oversteer_speed_penalty",
                                    "oversteer_brake_penalty",
                                    "oversteer_steering_speed",
                                    "slide_resistance",
                                    "steering_inward_speed"};
    const std::vector<PropertyInfo> list = engine::ClassDBAccess::get_property_list("CarPhysics", true);
    // Has to hold before the loop, which uses one index for both lists. It also shows that no
    // property of the base body is in the list.
    ASSERT_EQ(list.size(), std::size(expected));
    for (size_t i = 0; i < list.size(); i++) {
        const std::string name = expected[i];
        EXPECT_EQ(list[i].name, StringName(expected[i]));
        // The two curves are the only object properties; the rest are plain floats without a hint.
        const bool is_curve = name == "oversteer_curve" || name == "understeer_curve";
        EXPECT_EQ(list[i].type, is_curve ? Variant::OBJECT : Variant::FLOAT) << name;
        EXPECT_EQ(list[i].hint, uint32_t(is_curve ? PROPERTY_HINT_RESOURCE_TYPE : PROPERTY_HINT_NONE)) << name;
        EXPECT_EQ(list[i].hint_string, String(is_curve ? "Curve" : "")) << name;
        EXPECT_EQ(list[i].usage, uint32_t(PROPERTY_USAGE_DEFAULT)) << name;
        const engine::ClassDBAccess::PropertySetGet *property =
            engine::ClassDBAccess::get_property("CarPhysics", expected[i]);
        ASSERT_NE(property, nullptr);
        // Accessors follow the property's name, for example set_handbrake_force and
        // get_handbrake_force.
        EXPECT_EQ(property->setter, StringName(("set_" + name).c_str()));
        EXPECT_EQ(property->getter, StringName(("get_" + name).c_str()));
    }

    // Defaults read back through the bound getters; a setter writes through its name.
    CarPhysics *car = memnew(CarPhysics);
    EXPECT_FLOAT_EQ(float(car->get("oversteer_curve_x_scale")), 50.0f);
    EXPECT_FLOAT_EQ(float(car->get("slide_speed_acceleration")), 0.05f);
    EXPECT_FLOAT_EQ(float(car->get("steering_inward_speed")), 0.1f);
    car->set("handbrake_force", 12.5);
    EXPECT_FLOAT_EQ(car->get_handbrake_force(), 12.5f);
    // The car was never added to the world, so the test has to free it.
    memdelete(car);
}

TEST(CarPhysicsModel, OneStepFromRestWithFullThrottle) {
    CarWorld game;
    WatchedCar *car = game.add_car_at_rest_on_ground();
    car->set_throttle(40.0f);
    game.runtime.physics_frame();

    EXPECT_DOUBLE_EQ(car->last_step.step, 1.0 / 60.0);
    EXPECT_FLOAT_EQ(car->speed(), 1.0f / 3.0f) << "rate 20 for one step";
    EXPECT_EQ(car->slide(), 0.0f);
    // Column 2 of the basis is the car's forward axis. On the ground the velocity has a constant
    // 0.05 downwards, where a step of gravity would give 0.163.
    const Vector3 expected = car->last_step.basis.get_column(2) * (1.0f / 3.0f) + Vector3(0.0f, -0.05f, 0.0f);
    expect_vector_near(car->last_step.linear_velocity, expected, 1e-6f);
    expect_vector_near(car->last_step.angular_velocity, Vector3(), 1e-6f);
}

TEST(CarPhysicsModel, OneStepIntoATurnWithOversteer) {
    CarWorld game;
    WatchedCar *car = game.add_car_at_rest_on_ground();
    car->set_oversteer_curve(rig::flat_curve(0.5f));
    car->set_throttle(20.0f);
    // Reaching 20 at 20 per second takes 60 frames; the other 20 are spare.
    game.runtime.iterate(80);
    ASSERT_TRUE(car->is_on_ground());
    // Exact equality works because the speed stops on its target instead of approaching it.
    ASSERT_EQ(car->speed(), 20.0f);
    ASSERT_EQ(car->slide(), 0.0f);
    // The curve would give 0.5 already, but without steering the oversteer stays at 0.
    ASSERT_EQ(car->get_oversteer(), 0.0f);

    // _physics_process comes after _integrate_forces in a frame: with a fast recovery, oversteer reaches 0.5
    // at the end of the first steering frame, and the next frame's _integrate_forces works with it.
    car->set_traction_recovery_speed(60.0f);
    car->set_steering(0.7f);
    game.runtime.physics_frame();
    ASSERT_EQ(car->get_oversteer(), 0.5f);
    ASSERT_EQ(car->speed(), 20.0f) << "no oversteer penalty yet";
    // 0.07 is the steering of 0.7 times steering_inward_speed, 0.1 by default.
    ASSERT_NEAR(car->slide(), 0.07f, 1e-6f) << "onto steering_inward_speed, no drift yet";

    // Raising the throttle makes the next step accelerate, so both effects of oversteer on speed
    // show: a lower target and a lower rate.
    car->set_throttle(40.0f);
    game.runtime.physics_frame();
    EXPECT_EQ(car->get_oversteer(), 0.5f);
    EXPECT_EQ(car->get_understeer(), 0.0f);
    // The target is 40 - 0.5 * 5 = 37.5, and the rate of 20 is scaled by 1 - 0.5 to 10, which adds
    // 10 / 60 in one step.
    EXPECT_FLOAT_EQ(car->speed(), 20.0f + 1.0f / 6.0f) << "target 37.5 at rate 10";
    // The steering of 0.7 is scaled by 1 + 0.5, giving 1.05 about the car's own up axis.
    EXPECT_NEAR(car->last_step.yaw_rate(), 1.05f, 1e-6f);
    expect_vector_near(car->last_step.angular_velocity, car->last_step.basis.get_column(1) * 1.05f, 1e-6f);
    // The drift uses the speed after this step's acceleration: 20.1667 * 0.5 * 0.05 = 0.5042,
    // taken from 0.07, leaves -0.4342.
    EXPECT_NEAR(car->slide(), 0.07f - (20.0f + 1.0f / 6.0f) * 0.5f * 0.05f, 1e-6f) << "at 0.07, then the drift";
    EXPECT_NEAR(car->slide(), -0.4342f, TOLERANCE);
}

TEST(CarPhysicsModel, OneStepInTheAirFromRest) {
    CarWorld game;
    // No ground is added, so nothing can touch the wheels and gravity is the only thing that
    // changes the velocity.
    WatchedCar *car = game.add_car(Vector3(0.0f, 50.0f, 0.0f));
    game.runtime.physics_frame();
    ASSERT_EQ(car->last_step.count, 0) << "no _integrate_forces before the body's first step";
    game.runtime.physics_frame();
    ASSERT_EQ(car->last_step.count, 1);
    ASSERT_FALSE(car->is_on_ground());
    EXPECT_NEAR(car->last_step.linear_velocity.y, -0.1633f, TOLERANCE);
    // The product is worked out in double and rounded once to float, to match the model's result
    // to within a few units in the last place.
    EXPECT_FLOAT_EQ(car->last_step.linear_velocity.y, float(-9.8f * (1.0 / 60.0)));
    EXPECT_EQ(car->last_step.linear_velocity.x, 0.0f);
    EXPECT_EQ(car->last_step.linear_velocity.z, 0.0f);
}

// A curve through (0, start) and (1, end).
struct Ramp {
    float start;
    float end;
};

// Equal ends make a flat curve, so a Ramp of 0.5 and 0.5 reads 0.5 at whatever speed the car has.
// The exact comparison is fine, as both ends come from the same literal.
Ref<Curve> make_curve(const Ramp &ramp) {
    return ramp.start == ramp.end ? rig::flat_curve(ramp.start) : rig::ramp_curve(ramp.start, ramp.end);
}

// Requests held for some frames, and what the model shows after them.
struct Phase {
    int frames;
    // A target speed rather than a fraction of full power: 10 settles at speed 10, and a negative
    // value drives backwards.
    float throttle;
    float steering;
    bool handbrake = false;
    // An expectation left unset is not checked, so a phase can serve just to bring the car to a
    // state.
    std::optional<float> oversteer = std::nullopt;
    std::optional<float> understeer = std::nullopt;
    std::optional<float> speed = std::nullopt;
    std::optional<float> slide = std::nullopt;
    std::optional<float> yaw_rate = std::nullopt;

    // Returns the same object so that calls can be chained on a temporary. The chain's result must
    // be copied before the full expression ends, as the rule table does; a kept reference would
    // dangle.
    Phase &braking() {
        handbrake = true;
        return *this;
    }
    Phase &expect_oversteer(float value) {
        oversteer = value;
        return *this;
    }
    Phase &expect_understeer(float value) {
        understeer = value;
        return *this;
    }
    Phase &expect_speed(float value) {
        speed = value;
        return *this;
    }
    Phase &expect_slide(float value) {
        slide = value;
        return *this;
    }
    Phase &expect_yaw_rate(float value) {
        yaw_rate = value;
        return *this;
    }
};

struct Rule {
    const char *name;
    // Chooses the starting place, and on the ground also demands that the car stays there in each
    // frame.
    bool on_ground;
    // Left unset, the car gets no curve at all, which is a case of its own and not the same as a
    // flat curve at 0.
    std::optional<Ramp> oversteer_curve;
    std::optional<Ramp> understeer_curve;
    // Phases run one after another on the same car, so each starts from the state the one before
    // it left.
    std::vector<Phase> phases;
    // These two come last and have defaults, so a row can leave them out.
    float curve_x_scale = 50.0f;
    float max_slide_speed = 20.0f;
};

void expect_if_given(const char *what, const std::optional<float> &expected, float actual) {
    if (expected) {
        EXPECT_NEAR(actual, *expected, TOLERANCE) << what;
    }
}

// Plays one rule in a world of its own, so no speed, slide or oversteer carries over from another
// rule. A failed ASSERT leaves only this function, and the caller goes on with the next rule.
void check_rule(const Rule &rule) {
    SCOPED_TRACE(rule.name);
    CarWorld game;
    WatchedCar *car = rule.on_ground ? game.add_car_at_rest_on_ground() : game.add_car(Vector3(0.0f, 50.0f, 0.0f));
    if (rule.oversteer_curve) {
        car->set_oversteer_curve(make_curve(*rule.oversteer_curve));
    }
    if (rule.understeer_curve) {
        car->set_understeer_curve(make_curve(*rule.understeer_curve));
    }
    car->set_oversteer_curve_x_scale(rule.curve_x_scale);
    car->set_understeer_curve_x_scale(rule.curve_x_scale);
    car->set_max_slide_speed(rule.max_slide_speed);
    for (size_t i = 0; i < rule.phases.size(); i++) {
        SCOPED_TRACE("phase " + std::to_string(i + 1));
        const Phase &phase = rule.phases[i];
        car->set_throttle(phase.throttle);
        car->set_steering(phase.steering);
        car->set_handbrake(phase.handbrake);
        // Frames are run one at a time so that ground contact and the slide limit are checked in
        // each of them, not just at the end of the phase.
        for (int frame = 0; frame < phase.frames; frame++) {
            game.runtime.iterate();
            if (rule.on_ground) {
                ASSERT_TRUE(car->is_on_ground());
            }
            ASSERT_LE(Math::abs(car->slide()), rule.max_slide_speed);
        }
        expect_if_given("oversteer", phase.oversteer, car->get_oversteer());
        expect_if_given("understeer", phase.understeer, car->get_understeer());
        expect_if_given("speed", phase.speed, car->speed());
        expect_if_given("slide", phase.slide, car->slide());
        // The yaw rate comes from _integrate_forces, which ran before this frame's handling
        // update. In a phase of one frame it therefore belongs to the oversteer of the frame
        // before, while the oversteer read above is already the new one.
        expect_if_given("yaw rate", phase.yaw_rate, car->last_step.yaw_rate());
    }
    EXPECT_TRUE(error_texts(game.runtime).empty());
}

TEST(CarPhysicsModel, HandlingRules) {
    // The length of a step, and also how far oversteer or understeer moves in one step at the
    // default recovery rate of 1 per second. That is why it appears as an oversteer value below.
    const float frame = 1.0f / 60.0f;
    const bool air = false;
    const bool ground = true;
    // Flat, so the oversteer target while steering is 0.5 at any speed.
    const Ramp half{0.5f, 0.5f};
    // Speed changes per step: accelerating 20 / 60, engine braking 30 / 60 = 0.5, handbrake 40 /
    // 60, so three handbraked frames take 10 to 8. Oversteer of 0.5 weakens engine braking to (1 -
    // 0.5 * 0.25) * 30 = 26.25. For the turn to the right, speed is 20 - 0.0833 - 0.875 = 19.0417
    // and slide -0.07 + 19.0417 * 0.5 * 0.05 = 0.406. In reverse at oversteer 0.5, the driver's
    // yaw is -0.7 and the oversteer's part +0.35, together -0.35. The warm-up phases run longer
    // than the speed needs.
    const std::vector<Rule> rules = {
        {"oversteer leaves 0 at the recovery rate, then takes a larger target of its sign at once",
         air,
         half,
         {},
         {Phase{1, 0.0f, 0.7f}.expect_oversteer(frame), Phase{1, 0.0f, 0.7f}.expect_oversteer(0.5f)}},
        {"oversteer falls back at the recovery rate once steering stops",
         air,
         half,
         {},
         {Phase{2, 0.0f, 0.7f}.expect_oversteer(0.5f), Phase{3, 0.0f, 0.0f}.expect_oversteer(0.5f - 3 * frame)}},
        {"oversteer changes sign only at the recovery rate",
         air,
         half,
         {},
         {Phase{2, 0.0f, -0.7f}.expect_oversteer(-0.5f), Phase{1, 0.0f, 0.7f}.expect_oversteer(-0.5f + frame)}},
        {"the handbrake adds handbrake_oversteer to the target while steering",
         air,
         half,
         {},
         {Phase{1, 0.0f, 0.7f}.braking().expect_oversteer(frame), Phase{1, 0.0f, 0.7f}.braking().expect_oversteer(1.5f),
          Phase{1, 0.0f, 0.7f}.expect_oversteer(1.5f - frame)}},
        {"understeer takes a larger target at once and falls at the recovery rate",
         air,
         {},
         Ramp{0.3f, 0.3f},
         {Phase{1, 0.0f, 0.7f}.expect_understeer(0.3f), Phase{2, 0.0f, 0.0f}.expect_understeer(0.3f - 2 * frame)}},
        {"unset curves read 0 while steering",
         ground,
         {},
         {},
         {Phase{40, 10.0f, 0.0f}.expect_speed(10.0f),
          Phase{1, 10.0f, 0.7f}.expect_oversteer(0.0f).expect_understeer(0.0f).expect_yaw_rate(0.7f)}},
        {"a curve scale of 0 reads the curves at their start",
         ground,
         Ramp{0.2f, 0.9f},
         Ramp{0.1f, 0.6f},
         {Phase{70, 20.0f, 0.0f}.expect_speed(20.0f),
          Phase{2, 20.0f, 0.7f}.expect_oversteer(0.2f).expect_understeer(0.1f)},
         0.0f},
        {"throttle rises at acceleration, release falls at engine braking",
         ground,
         {},
         {},
         {Phase{30, 40.0f, 0.0f}.expect_speed(10.0f), Phase{2, 0.0f, 0.0f}.expect_speed(9.0f)}},
        {"the handbrake stops at handbrake_force whatever the throttle",
         ground,
         {},
         {},
         {Phase{30, 40.0f, 0.0f}.expect_speed(10.0f), Phase{3, 40.0f, 0.0f}.braking().expect_speed(8.0f)}},
        // In each frame _integrate_forces works with the oversteer and understeer of the frame before.
        {"understeer weakens the turn and costs target speed",
         ground,
         {},
         Ramp{0.5f, 0.5f},
         {Phase{70, 20.0f, 0.0f}.expect_speed(20.0f),
          Phase{1, 20.0f, 0.7f}.expect_understeer(0.5f).expect_speed(20.0f).expect_yaw_rate(0.7f),
          Phase{1, 20.0f, 0.7f}.expect_understeer(0.5f).expect_speed(19.5f).expect_yaw_rate(0.35f)}},
        {"oversteer costs target speed and weakens engine braking",
         ground,
         half,
         {},
         {Phase{70, 20.0f, 0.0f}.expect_speed(20.0f), Phase{1, 20.0f, 0.7f}.expect_oversteer(frame).expect_speed(20.0f),
          Phase{1, 20.0f, 0.7f}.expect_oversteer(0.5f).expect_speed(20.0f - frame * 5.0f),
          Phase{1, 0.0f, 0.7f}.expect_oversteer(0.5f).expect_speed(20.0f - frame * 5.0f -
                                                                   (1.0f - 0.5f * 0.25f) * 30.0f * frame)}},
        // Braking starts a frame after the steering: two steps at -0.5 come after one without oversteer
        // and one at -1/60.
        {"oversteering to the right lets the slide relax faster",
         ground,
         half,
         {},
         {Phase{70, 20.0f, 0.0f}.expect_speed(20.0f),
          Phase{4, 20.0f, -0.7f}
              .expect_oversteer(-0.5f)
              .expect_speed(20.0f - 5.0f * frame - 2.0f * 26.25f * frame)
              .expect_slide(-0.07f + (20.0f - 5.0f * frame - 2.0f * 26.25f * frame) * 0.5f * 0.05f)}},
        {"at oversteer 1 the speed does not rise",
         ground,
         Ramp{1.0f, 1.0f},
         {},
         {Phase{1, 0.0f, 0.7f}, Phase{1, 0.0f, 0.7f}.expect_oversteer(1.0f), Phase{3, 40.0f, 0.7f}.expect_speed(0.0f)}},
        {"reversing mirrors the driver's yaw, not the oversteer's",
         ground,
         half,
         {},
         {Phase{40, -10.0f, 0.0f}.expect_speed(-10.0f),
          Phase{1, -10.0f, 0.7f}.expect_oversteer(frame).expect_yaw_rate(-0.7f),
          Phase{1, -10.0f, 0.7f}.expect_oversteer(0.5f).expect_yaw_rate(-0.7f + frame * 0.7f),
          Phase{1, -10.0f, 0.7f}.expect_yaw_rate(-0.35f).expect_speed(-10.0f)}},
        {"standing still there is no yaw and the slide relaxes, whatever the steering",
         ground,
         half,
         {},
         {Phase{2, 0.0f, 0.7f}.expect_speed(0.0f).expect_yaw_rate(0.0f).expect_slide(0.0f)}},
        {"the slide never leaves the max_slide_speed range",
         ground,
         Ramp{1.0f, 1.0f},
         {},
         {Phase{70, 20.0f, 0.0f}.expect_speed(20.0f), Phase{3, 20.0f, 0.7f}.expect_slide(-0.2f)},
         50.0f,
         0.2f},
    };
    for (const Rule &rule : rules) {
        check_rule(rule);
    }
}

// Counts the car's contact signals by shape name.
class ContactLog : public RefCounted {
    GDCLASS(ContactLog, RefCounted)

public:
    // One entry per signal, repeats included, in the order they arrive.
    std::vector<std::string> entered_shapes;

    // Keeps a plain pointer to the body without owning it, so the body must outlive the signals it
    // sends here.
    void listen(CollisionObject3D *body) {
        watched = body;
        body->connect("body_shape_entered", callable_mp(this, &ContactLog::on_entered));
    }

protected:
    static void _bind_methods() {}

private:
    CollisionObject3D *watched = nullptr;

    void on_entered(const RID &, Node *, int32_t, int32_t local_shape_index) {
        // The signal gives a shape index, not a node. The index leads to its shape owner, and the
        // owner to the collision shape node, whose name says which part touched.
        Object *owner = watched->shape_owner_get_owner(watched->shape_find_owner(local_shape_index));
        entered_shapes.push_back(std::string(String(Object::cast_to<Node>(owner)->get_name()).utf8().get_data()));
    }
};

TEST(CarOnBullet, LandingTakesTheRealVelocityWithoutItsVerticalPart) {
    CarWorld game;
    rig::add_ground(game.world);
    // Nose down and turned: the velocity has parts along all three of the car's axes.
    const Basis attitude = Basis(Vector3(0.0f, 1.0f, 0.0f), 0.5f) * Basis(Vector3(1.0f, 0.0f, 0.0f), 0.2f);
    WatchedCar *car = game.add_car(Vector3(0.0f, 3.0f, 0.0f), Touching::Wheels, attitude);
    car->set_linear_velocity(Vector3(4.0f, 0.0f, 1.0f));

    // A fall of 3 metres takes about 47 frames, well inside the limit of 120.
    ASSERT_TRUE(game.iterate_until([&] { return car->at_physics_process.on_ground; }, 120));
    const rig::Snapshot &landing = car->at_physics_process;
    const Vector3 v = landing.body_velocity;
    const Basis &b = landing.basis;
    // Without a clear vertical part, the zero expected in the middle component below would prove
    // nothing.
    ASSERT_GT(Math::abs(b.get_column(1).dot(v)), 0.5f) << "a vertical part to drop";
    // The car takes over the body's velocity measured along its own side and forward axes, with
    // the part along its up axis set to 0.
    expect_vector_near(landing.local_velocity, Vector3(b.get_column(0).dot(v), 0.0f, b.get_column(2).dot(v)), 1e-5f);
    // These two checks make sure that the kept components are not near zero, where a lost or
    // swapped one could go unnoticed.
    EXPECT_GT(Math::abs(landing.local_velocity.x), 0.5f);
    EXPECT_GT(Math::abs(landing.local_velocity.z), 0.5f);
    EXPECT_TRUE(error_texts(game.runtime).empty());
}

TEST(CarOnBullet, DrivesAtFullThrottleAndStopsDeadAtAWall) {
    CarWorld game;
    WatchedCar *car = game.add_car_at_rest_on_ground();
    // The wall is 2 deep and centred at z = 150, so the face the car meets is at z = 149.
    rig::add_static_box(game.world, "Wall", Vector3(40.0f, 4.0f, 2.0f), Vector3(0.0f, 2.0f, 150.0f));
    car->set_throttle(40.0f);
    // Full speed takes 40 / 20 = 2 seconds, or 120 frames.
    game.runtime.iterate(130);
    ASSERT_TRUE(car->is_on_ground());
    EXPECT_EQ(car->speed(), 40.0f);
    expect_vector_near(car->get_car_velocity(), car->get_global_basis().get_column(2) * 40.0f, 1e-3f);
    const Vector3 start = car->get_global_position();
    game.runtime.iterate(30);
    EXPECT_NEAR(car->get_global_position().distance_to(start), 20.0f, 0.5f) << "half a second at 40 m/s";

    float speed_before_impact = 0.0f;
    // Remembers the last speed of at least 1 and stops at the first frame below it. That the
    // remembered value is still 40 shows the car lost its speed within one frame, not gradually.
    ASSERT_TRUE(game.iterate_until(
        [&] {
            if (car->speed() >= 1.0f) {
                speed_before_impact = car->speed();
                return false;
            }
            return true;
        },
        300));
    EXPECT_EQ(speed_before_impact, 40.0f);
    EXPECT_FLOAT_EQ(car->speed(), 1.0f / 3.0f) << "stopped, then one step of acceleration";
    // The car's origin has to stay on the near side of the wall's face, so it did not pass
    // through.
    EXPECT_LT(car->get_global_position().z, 149.0f);
}

TEST(CarOnBullet, LeftStandingItFallsAsleepAndIgnoresItsThrottle) {
    CarWorld game;
    WatchedCar *car = game.add_car_at_rest_on_ground();
    ASSERT_TRUE(car->is_able_to_sleep());
    game.runtime.iterate(180);
    ASSERT_TRUE(car->is_sleeping());
    // The throttle is read only in _integrate_forces, which a sleeping body does not get.
    const int integrated = car->last_step.count;
    const Vector3 parked = car->get_global_position();
    // Setting the throttle only stores the request; it does not wake the body.
    car->set_throttle(40.0f);
    game.runtime.iterate(60);
    EXPECT_TRUE(car->is_sleeping());
    // An unchanged count proves that not one step was integrated in the 60 frames, which the
    // unmoved position alone would not.
    EXPECT_EQ(car->last_step.count, integrated);
    EXPECT_EQ(car->get_global_position(), parked);
    EXPECT_EQ(car->get_local_velocity(), Vector3());
}

TEST(CarOnBullet, AParkedCarAsleepWakesWhenAnotherDrivesIntoIt) {
    CarWorld game;
    WatchedCar *parked = game.add_car_at_rest_on_ground();
    // Straight ahead of the second car, which will start at z = 0 and drive towards +z.
    parked->set_global_position(Vector3(0.0f, 0.0f, 12.0f));
    game.runtime.iterate(60);
    // Has to hold before the second car is added, or the waking below would show nothing.
    ASSERT_TRUE(parked->is_sleeping());
    const Vector3 parked_at = parked->get_global_position();
    WatchedCar *rammer = game.add_car(Vector3(0.0f, 0.02f, 0.0f));
    rammer->set_throttle(20.0f);
    ASSERT_TRUE(game.iterate_until([&] { return !parked->is_sleeping(); }, 120));
    // Rules out that the parked car woke when the other one was added or began to move.
    EXPECT_GT(rammer->get_global_position().z, 7.0f) << "woken by the hit, not before";
    game.runtime.iterate(10);
    EXPECT_GT(parked->get_global_position().z, parked_at.z + 0.1f);
}

// The drive state at each _physics_process (after the flush) of a car driving a gentle curve over z = 30.
std::vector<Vector3> drive_over(bool ground_split_at_30) {
    CarWorld game;
    if (ground_split_at_30) {
        // The near box covers z = -20 to 30 and the far one 30 to 130, with their tops both at y =
        // 0.
        rig::add_static_box(game.world, "Near", Vector3(40.0f, 1.0f, 50.0f), Vector3(0.0f, -0.5f, 5.0f));
        rig::add_static_box(game.world, "Far", Vector3(40.0f, 1.0f, 100.0f), Vector3(0.0f, -0.5f, 80.0f));
    } else {
        // One box over the same stretch, z = -20 to 130, so the only difference is the seam.
        rig::add_static_box(game.world, "Ground", Vector3(40.0f, 1.0f, 150.0f), Vector3(0.0f, -0.5f, 55.0f));
    }
    WatchedCar *car = game.add_car(Vector3(0.0f, 0.02f, 0.0f));
    game.runtime.iterate(30);
    car->set_throttle(20.0f);
    car->set_steering(0.05f);
    std::vector<Vector3> states;
    // One second to reach 20 covers about 10 metres, and the remaining 90 frames another 30, which
    // brings the car past the seam.
    for (int frame = 0; frame < 150; frame++) {
        game.runtime.iterate();
        // The function returns a value, so the fatal ASSERT form cannot be used in it.
        EXPECT_TRUE(car->is_on_ground()) << "frame " << frame;
        states.push_back(car->at_physics_process.local_velocity);
    }
    EXPECT_GT(car->get_global_position().z, 35.0f);
    return states;
}

TEST(CarOnBullet, MoreGroundUnderTheWheelsChangesNothingButTheContacts) {
    // While turning, a landing reset would show: the body has turned since its velocity was set.
    const std::vector<Vector3> one_ground = drive_over(false);
    const std::vector<Vector3> two_grounds = drive_over(true);
    ASSERT_EQ(one_ground.size(), two_grounds.size());
    // Both runs start alike, so frames can be compared by index. A contact with the second box
    // must not be handled as a new landing, which would take the velocity from the body again.
    for (size_t frame = 0; frame < one_ground.size(); frame++) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        expect_vector_near(two_grounds[frame], one_ground[frame], 1e-6f);
    }
}

TEST(CarOnBullet, ReenteringTheTreeKeepsOneConnectionPerHandler) {
    CarWorld game;
    WatchedCar *car = game.add_car_at_rest_on_ground();
    // The car leaves the tree but is not freed, so the same object, with the connections it has
    // made, goes back in below.
    game.world->remove_child(car);
    game.runtime.iterate();
    car->set_position(Vector3(0.0f, 1.0f, 0.0f));
    game.world->add_child(car);
    ASSERT_TRUE(game.iterate_until([&] { return car->is_on_ground(); }, 60)) << "lands again";
    // Connecting a handler to the same signal twice is reported as an error, so an empty log shows
    // it was not done on the second entry.
    EXPECT_TRUE(error_texts(game.runtime).empty());
}

TEST(CarOnBullet, PutBackInTheAirItFallsAndLandsAgain) {
    CarWorld game;
    WatchedCar *car = game.add_car_at_rest_on_ground();
    game.world->remove_child(car);
    game.runtime.iterate();
    car->set_position(Vector3(0.0f, 5.0f, 0.0f));
    game.world->add_child(car);
    // The ground it left is reported as gone at its first flush after a step back in the world.
    ASSERT_TRUE(game.iterate_until([&] { return !car->is_on_ground(); }, 2)) << "still on the ground it left";
    float fastest_fall = 0.0f;
    ASSERT_TRUE(game.iterate_until(
        [&] {
            // Recorded before the landing check, so the frame that ends the loop is counted too.
            fastest_fall = Math::min(fastest_fall, car->get_linear_velocity().y);
            return car->is_on_ground();
        },
        120))
        << "lands again";
    // Five metres of free fall give sqrt(2 * 9.8 * 5) = 9.9 metres per second, and a car that
    // still believed it was on the ground would sink at 0.05.
    EXPECT_LT(fastest_fall, -9.0f) << "five metres of falling";
    EXPECT_NEAR(car->get_global_position().y, 0.0f, 0.05f);
    // Ten more frames show that a late report about the earlier contact does not take the car off
    // the ground again.
    game.runtime.iterate(10);
    EXPECT_TRUE(car->is_on_ground());
    EXPECT_TRUE(error_texts(game.runtime).empty());
}

TEST(CarOnBullet, InTheEditorOnlyTheBodySetUpRuns) {
    CarWorld game;
    // Set before the car is added, so that it already holds when the car enters the tree.
    game.runtime.set_editor_hint(true);
    rig::add_ground(game.world);
    WatchedCar *car = game.add_car(Vector3(0.0f, 0.02f, 0.0f));
    car->set_oversteer_curve(rig::flat_curve(0.5f));
    car->set_steering(0.7f);
    game.runtime.iterate(20);
    // The integrator, contact monitor and contact limit are still set in the editor; the checks
    // after them show what is left out.
    EXPECT_TRUE(car->is_using_custom_integrator());
    EXPECT_TRUE(car->is_contact_monitor_enabled());
    EXPECT_EQ(car->get_max_contacts_reported(), 128);
    EXPECT_FALSE(car->is_on_ground()) << "no contact handlers in the editor";
    // With this curve and steering, a running game would have reached 0.5 after two frames.
    EXPECT_EQ(car->get_oversteer(), 0.0f) << "no handling updates in the editor";
    EXPECT_TRUE(error_texts(game.runtime).empty());
}

TEST(CarOnBullet, FallsUnderGravityOnceItLeavesTheGround) {
    CarWorld game;
    rig::add_ground(game.world, 60.0f);
    WatchedCar *car = game.add_car(Vector3(0.0f, 0.02f, 0.0f));
    game.runtime.iterate(30);
    car->set_throttle(40.0f);
    // Being off the ground is not enough: the position also has to be past 45, so a brief loss of
    // contact nearer the start does not end the wait.
    ASSERT_TRUE(game.iterate_until(
        [&] { return !car->at_physics_process.on_ground && car->get_global_position().z > 45.0f; }, 300));
    // Lets the last frames with ground contact drop out, so that both records compared below come
    // from steps in the air.
    game.runtime.iterate(2);

    const float gravity_step = float(-9.8f * (1.0 / 60.0));
    // A copy, because the car overwrites last_step in each step.
    rig::StepRecord previous = car->last_step;
    for (int frame = 0; frame < 10; frame++) {
        game.runtime.iterate();
        ASSERT_FALSE(car->is_on_ground());
        // Compares neighbouring steps: each adds 9.8 / 60 = 0.1633 downwards, while the horizontal
        // velocity and the spin carry on unchanged, with throttle still at 40.
        EXPECT_NEAR(car->last_step.linear_velocity.y - previous.linear_velocity.y, gravity_step, 1e-4f);
        EXPECT_NEAR(car->last_step.linear_velocity.x, previous.linear_velocity.x, 1e-4f);
        EXPECT_NEAR(car->last_step.linear_velocity.z, previous.linear_velocity.z, 1e-4f);
        expect_vector_near(car->last_step.angular_velocity, previous.angular_velocity, 1e-5f);
        previous = car->last_step;
    }
    EXPECT_GT(previous.linear_velocity.z, 30.0f) << "it keeps going forward";
}

TEST(CarOnBullet, OnlyTheWheelShapesCountAsGround) {
    CarWorld game;
    // The class has to be registered before an instance is made.
    register_once<ContactLog>();
    rig::add_ground(game.world);
    WatchedCar *car = game.add_car(Vector3(0.0f, 0.5f, 0.0f), Touching::Body);
    Ref<ContactLog> contacts;
    contacts.instantiate();
    // Connected before the first frame, so the first touch is recorded as well.
    contacts->listen(car);

    for (int frame = 0; frame < 60; frame++) {
        game.runtime.iterate();
        // Checked in each frame, since a wrong landing could last only a moment.
        ASSERT_FALSE(car->is_on_ground()) << "frame " << frame;
    }
    // Without any contact, the loop below would pass without checking anything.
    ASSERT_FALSE(contacts->entered_shapes.empty()) << "the body did touch the ground";
    for (const std::string &shape : contacts->entered_shapes) {
        EXPECT_EQ(shape, "Body");
    }
    EXPECT_NEAR(car->get_global_position().y, 0.0f, 0.05f) << "resting on its body";
}

TEST(CarOnBullet, MissingWheelShapesAreReportedByTheLookup) {
    struct Case {
        std::vector<const char *> missing;
        bool lands;
    };
    // One pair of wheels is enough to land. With both missing, the car never counts as on the
    // ground.
    const std::vector<Case> cases = {
        {{"FrontWheels"}, true},
        {{"BackWheels"}, true},
        {{"FrontWheels", "BackWheels"}, false},
    };
    for (const Case &c : cases) {
        CarWorld game;
        rig::add_ground(game.world);
        // Built by hand instead of through add_car, so that wheel shapes can be removed before the
        // car enters the tree.
        WatchedCar *car = memnew(WatchedCar);
        car->set_name("Car");
        rig::add_car_shapes(car);
        std::vector<std::string> expected_errors;
        for (const char *name : c.missing) {
            memdelete(car->get_node<Node>(NodePath(name)));
            // The path in the message comes from the node names, so renaming the world or the car
            // changes the expected text.
            expected_errors.push_back(std::string("Node not found: \"") + name +
                                      "\" (relative to \"/root/World/Car\").");
        }
        // Each case has at least one missing shape, so there is a last element to read.
        SCOPED_TRACE(expected_errors.back());
        car->set_position(Vector3(0.0f, 0.3f, 0.0f));
        game.world->add_child(car);
        // Steering keeps the handling update busy, so an error raised there by a missing shape
        // would reach the log.
        car->set_steering(0.7f);
        game.runtime.iterate(40);
        EXPECT_EQ(car->is_on_ground(), c.lands);
        // The whole log is compared: one error per missing shape, in this order, and none repeated
        // over the 40 frames.
        EXPECT_EQ(error_texts(game.runtime), expected_errors);
    }
}

} // namespace
