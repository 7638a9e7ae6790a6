#include "support/log_matchers.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/animation_player.hpp>
#include <godot_cpp/classes/curve3d.hpp>
#include <godot_cpp/classes/packed_scene.hpp>
#include <godot_cpp/classes/path3d.hpp>
#include <godot_cpp/classes/path_follow3d.hpp>
#include <godot_cpp/classes/resource_loader.hpp>
#include <godot_cpp/classes/timer.hpp>
#include <godot_cpp/classes/window.hpp>
#include <godot_cpp/core/class_db.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace godot;

namespace {

const real_t HALF_SQRT2 = real_t(std::sqrt(0.5));

void expect_near(const Vector3 &p_actual, const Vector3 &p_expected, real_t p_tolerance = 1e-4f) {
    EXPECT_NEAR(p_actual.x, p_expected.x, p_tolerance)
        << "x of " << p_actual.x << ", " << p_actual.y << ", " << p_actual.z;
    EXPECT_NEAR(p_actual.y, p_expected.y, p_tolerance) << "y";
    EXPECT_NEAR(p_actual.z, p_expected.z, p_tolerance) << "z";
}

// A curve through the points; with p_even each segment's handles sit at its thirds, so its baked points are evenly
// spaced and every sampling of a straight stretch is exact.
Ref<Curve3D> course(const std::vector<Vector3> &p_points, bool p_even) {
    Ref<Curve3D> curve;
    curve.instantiate();
    for (size_t i = 0; i < p_points.size(); i++) {
        const Vector3 in = i > 0 && p_even ? (p_points[i - 1] - p_points[i]) / 3 : Vector3();
        const Vector3 out = i + 1 < p_points.size() && p_even ? (p_points[i + 1] - p_points[i]) / 3 : Vector3();
        curve->add_point(p_points[i], in, out);
    }
    return curve;
}

// Counts the path's curve_changed signals.
class ChangeCounter : public Object {
public:
    int changes = 0;
    void on_changed() { changes++; }
};

// Path (at z = 5) with Follower and, one up on it, Rider.
class PathFollowTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
    Path3D *path = nullptr;
    PathFollow3D *follower = nullptr;
    Node3D *rider = nullptr;

    PathFollowTest() {
        runtime.set_echo(false);
        path = memnew(Path3D);
        path->set_position(Vector3(0, 0, 5));
        follower = memnew(PathFollow3D);
        rider = memnew(Node3D);
        rider->set_position(Vector3(0, 1, 0));
        follower->add_child(rider);
        path->add_child(follower);
    }

    ~PathFollowTest() override {
        if (!path->is_inside_tree()) {
            memdelete(path);
        }
    }

    void enter(const Ref<Curve3D> &p_curve) {
        path->set_curve(p_curve);
        runtime.root()->add_child(path);
    }
};

TEST_F(PathFollowTest, DefaultsAreTheEngines) {
    EXPECT_EQ(follower->get_progress(), 0.0);
    EXPECT_EQ(follower->get_h_offset(), 0.0);
    EXPECT_EQ(follower->get_v_offset(), 0.0);
    EXPECT_EQ(follower->get_rotation_mode(), PathFollow3D::ROTATION_XYZ);
    EXPECT_TRUE(follower->has_loop());
    EXPECT_TRUE(follower->get_cubic_interpolation());
    EXPECT_FALSE(follower->is_using_model_front());
    EXPECT_TRUE(follower->is_tilt_enabled());
    EXPECT_EQ(int(PathFollow3D::ROTATION_ORIENTED), 4);
    EXPECT_TRUE(path->get_curve().is_null());
}

// 20 m: 10 along X, then 10 along -Z.
TEST_F(PathFollowTest, ProgressWrapsWithLoopAndIsClampedWithout) {
    enter(course({Vector3(0, 0, 0), Vector3(10, 0, 0), Vector3(10, 0, -10)}, true));
    struct Case {
        double set;
        bool loop;
        double progress;
        Vector3 position;
    };
    const std::vector<Case> cases = {
        {5, true, 5, Vector3(5, 0, 0)},
        {25, true, 5, Vector3(5, 0, 0)},
        {-5, true, 15, Vector3(10, 0, -5)},
        {20, true, 20, Vector3(10, 0, -10)},
        {40, true, 20, Vector3(10, 0, -10)},
        {0, true, 0, Vector3(0, 0, 0)},
        {25, false, 20, Vector3(10, 0, -10)},
        {-5, false, 0, Vector3(0, 0, 0)},
        {12.5, false, 12.5, Vector3(10, 0, -2.5)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.set) + (c.loop ? " with loop" : " without loop"));
        follower->set_loop(c.loop);
        follower->set_progress(c.set);
        EXPECT_NEAR(follower->get_progress(), c.progress, 1e-4);
        expect_near(follower->get_position(), c.position);
        // Its children go with it, placed in its frame.
        expect_near(rider->get_global_position(), c.position + Vector3(0, 1, 5));
        EXPECT_NEAR(follower->get_progress_ratio(), c.progress / 20, 1e-5);
    }
    follower->set_progress_ratio(0.25);
    EXPECT_NEAR(follower->get_progress(), 5.0, 1e-4);
    expect_near(follower->get_global_position(), Vector3(5, 0, 5));
    EXPECT_TRUE(error_texts(runtime).empty());
}

// Up 5, along +Z 5, then up and along +Z at 45 degrees. The first up vector is X, as the curve starts vertical,
// and turning about X keeps it: the curve's own frame lies on its side, roll that only XYZ keeps.
TEST_F(PathFollowTest, RotationModesLockWhatTheyDoNotAllow) {
    enter(course({Vector3(0, 0, 0), Vector3(0, 5, 0), Vector3(0, 5, 5), Vector3(0, 10, 10)}, false));
    const Vector3 climb(0, HALF_SQRT2, HALF_SQRT2);
    struct Case {
        PathFollow3D::RotationMode mode;
        double progress;
        Vector3 forward;
        Vector3 up;
    };
    const std::vector<Case> cases = {
        {PathFollow3D::ROTATION_XYZ, 7.5, Vector3(0, 0, 1), Vector3(1, 0, 0)},
        {PathFollow3D::ROTATION_XY, 7.5, Vector3(0, 0, 1), Vector3(0, 1, 0)},
        {PathFollow3D::ROTATION_Y, 7.5, Vector3(0, 0, 1), Vector3(0, 1, 0)},
        {PathFollow3D::ROTATION_ORIENTED, 7.5, Vector3(0, 0, 1), Vector3(0, 1, 0)},
        {PathFollow3D::ROTATION_NONE, 7.5, Vector3(0, 0, -1), Vector3(0, 1, 0)},
        {PathFollow3D::ROTATION_XYZ, 13, climb, Vector3(1, 0, 0)},
        {PathFollow3D::ROTATION_XY, 13, climb, Vector3(0, HALF_SQRT2, -HALF_SQRT2)},
        {PathFollow3D::ROTATION_Y, 13, Vector3(0, 0, 1), Vector3(0, 1, 0)},
        {PathFollow3D::ROTATION_ORIENTED, 13, climb, Vector3(0, HALF_SQRT2, -HALF_SQRT2)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(int(c.mode)) + " at " + std::to_string(c.progress));
        follower->set_rotation_mode(c.mode);
        follower->set_progress(c.progress);
        const Basis basis = follower->get_basis();
        expect_near(-basis.get_column(2), c.forward);
        expect_near(basis.get_column(1), c.up);
        expect_near(PathFollow3D::correct_posture(path->get_curve()->sample_baked_with_rotation(c.progress), c.mode)
                        .basis.get_column(1),
                    c.up);
    }
    EXPECT_TRUE(error_texts(runtime).empty());
}

TEST_F(PathFollowTest, OffsetsModelFrontAndTiltActInTheFollowersFrame) {
    Ref<Curve3D> curve = course({Vector3(0, 0, 0), Vector3(10, 0, 0)}, true);
    enter(curve);
    follower->set_progress(5);
    // Heading +X, its X (sideways) is +Z.
    follower->set_h_offset(2);
    follower->set_v_offset(1);
    expect_near(follower->get_position(), Vector3(5, 1, 2));
    follower->set_use_model_front(true);
    expect_near(follower->get_basis().get_column(2), Vector3(1, 0, 0));
    expect_near(follower->get_basis().get_column(0), Vector3(0, 0, -1));
    expect_near(follower->get_position(), Vector3(5, 1, -2));
    follower->set_use_model_front(false);
    follower->set_rotation_mode(PathFollow3D::ROTATION_NONE);
    expect_near(follower->get_position(), Vector3(7, 1, 0));
    follower->set_rotation_mode(PathFollow3D::ROTATION_XYZ);
    follower->set_h_offset(0);
    follower->set_v_offset(0);

    // A quarter turn of tilt rolls it about the direction when tilting is on.
    curve->set_point_tilt(0, Math_PI / 2);
    curve->set_point_tilt(1, Math_PI / 2);
    follower->set_progress(5);
    expect_near(follower->get_basis().get_column(1), Vector3(0, 0, 1));
    follower->set_tilt_enabled(false);
    expect_near(follower->get_basis().get_column(1), Vector3(0, 1, 0));
    EXPECT_TRUE(error_texts(runtime).empty());
}

TEST_F(PathFollowTest, ACurveChangeIsSignalledAndTheFollowerMovesAtItsNextProgress) {
    ChangeCounter counter;
    path->connect("curve_changed", callable_mp(&counter, &ChangeCounter::on_changed));
    Ref<Curve3D> curve = course({Vector3(0, 0, 0), Vector3(10, 0, 0)}, true);
    // Not in the tree yet: nothing is signalled, and the follower waits to be placed.
    path->set_curve(curve);
    curve->set_point_position(1, Vector3(20, 0, 0));
    follower->set_progress(4);
    EXPECT_EQ(counter.changes, 0);
    expect_near(follower->get_position(), Vector3());
    runtime.root()->add_child(path);
    const Vector3 placed = curve->sample_baked(4, true);
    expect_near(follower->get_position(), placed);

    // As in the engine, the follower stays where it was until its progress is set again.
    curve->set_point_position(0, Vector3(0, 2, 0));
    EXPECT_EQ(counter.changes, 1);
    expect_near(follower->get_position(), placed);
    follower->set_progress(4);
    EXPECT_GT(follower->get_position().y, 0.5f);
    expect_near(follower->get_position(), curve->sample_baked(4, true));
    path->set_curve(Ref<Curve3D>());
    EXPECT_EQ(counter.changes, 2);
    // The old curve no longer reaches the path.
    curve->set_point_position(0, Vector3());
    EXPECT_EQ(counter.changes, 2);
    EXPECT_TRUE(error_texts(runtime).empty());

    // Without a curve of some length the ratio cannot be set.
    follower->set_progress_ratio(0.5);
    path->set_curve(course({Vector3(1, 1, 1)}, false));
    follower->set_progress_ratio(0.5);
    EXPECT_EQ(follower->get_progress_ratio(), 0.0);
    runtime.root()->remove_child(path);
    follower->set_progress_ratio(0.5);
    EXPECT_EQ(error_texts(runtime),
              (std::vector<std::string>{
                  "Can't set progress ratio on a PathFollow3D that does not have a Curve.",
                  "Can't set progress ratio on a PathFollow3D that has a 0 length curve.",
                  "Can only set progress ratio on a PathFollow3D that is the child of a Path3D which is itself part "
                  "of the scene tree."}));
}

// The editor's scene: a 14 m track (8 along X, 6 along -Z) whose cart an animation drives 7 m a second, until a
// timer pauses the animation at 1.5 s.
TEST(PathScene, AnAnimationDrivesTheFollowerAlongTheCurveUntilATimerPausesIt) {
    engine::RuntimeOptions options;
    options.project_root = std::string(ROVANEL_TEST_DATA) + "/paths";
    engine::Runtime runtime(options);
    runtime.set_echo(false);
    const Ref<PackedScene> scene = ResourceLoader::get_singleton()->load("res://patrol.tscn");
    ASSERT_TRUE(scene.is_valid());
    Node *patrol = scene->instantiate();
    ASSERT_NE(patrol, nullptr);
    runtime.root()->add_child(patrol);
    ASSERT_TRUE(error_texts(runtime).empty()) << error_texts(runtime).front();
    EXPECT_TRUE(log_texts(runtime, engine::LogLine::Kind::Warning).empty());

    const Ref<Curve3D> curve = patrol->get_node<Path3D>("Track")->get_curve();
    ASSERT_TRUE(curve.is_valid());
    EXPECT_EQ(curve->get_point_count(), 3);
    EXPECT_FLOAT_EQ(float(curve->get_bake_interval()), 0.1f);
    EXPECT_NEAR(curve->get_baked_length(), 14.0, 1e-4);
    PathFollow3D *cart = patrol->get_node<PathFollow3D>("Track/Cart");
    ASSERT_NE(cart, nullptr);
    EXPECT_EQ(cart->get_rotation_mode(), PathFollow3D::ROTATION_Y);
    EXPECT_FALSE(cart->has_loop());
    Timer *timer = patrol->get_node<Timer>("StopTimer");
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->get_timer_process_callback(), Timer::TIMER_PROCESS_PHYSICS);
    EXPECT_FALSE(timer->is_stopped());
    AnimationPlayer *player = patrol->get_node<AnimationPlayer>("Player");
    Node3D *crate = patrol->get_node<Node3D>("Track/Cart/Crate");

    // Heading +X at the start, so the cart's sideways X is +Z.
    expect_near(crate->get_global_position(), Vector3(0, 0.5f, 3));
    expect_near(cart->get_basis().get_column(0), Vector3(0, 0, 1));

    runtime.iterate(60);
    EXPECT_NEAR(cart->get_progress(), 7.0, 1e-3);
    EXPECT_NEAR(cart->get_progress(), 7 * player->get_current_animation_position(), 1e-3);
    expect_near(crate->get_global_position(), Vector3(7, 0.5f, 3), 1e-3);

    // The timer fires in the physics frame of the 91st iteration, after 90 idle frames of animation.
    runtime.iterate(200);
    EXPECT_TRUE(timer->is_stopped());
    EXPECT_FALSE(player->is_playing());
    EXPECT_NEAR(player->get_current_animation_position(), 1.5, 1e-9);
    EXPECT_NEAR(cart->get_progress(), 10.5, 1e-3);
    EXPECT_NEAR(cart->get_progress_ratio(), 0.75, 1e-4);
    // Round the corner, heading -Z, which leaves the cart unturned.
    expect_near(crate->get_global_position(), Vector3(8, 0.5f, 0.5f), 1e-3);
    expect_near(cart->get_basis().get_column(2), Vector3(0, 0, 1));

    // A track on the ratio drives it too, back from the end to the start over a second: the first frame after
    // play applies the start, 30 more bring it half way.
    player->play("sweep");
    runtime.iterate(1);
    EXPECT_NEAR(cart->get_progress(), 14.0, 1e-4);
    runtime.iterate(30);
    EXPECT_NEAR(cart->get_progress_ratio(), 0.5, 1e-4);
    expect_near(crate->get_global_position(), Vector3(7, 0.5f, 3), 1e-3);
    EXPECT_TRUE(error_texts(runtime).empty());
}

} // namespace
