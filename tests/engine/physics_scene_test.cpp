/*
 * Loads level scenes from disk into a runtime, iterates it for a fixed number of frames and checks
 * where the bodies end up. Each test calls instance(), which loads the scene, instantiates it and
 * puts it under the runtime's root; the test then looks nodes up by path and reads them between
 * calls of iterate. The runtime belongs to the fixture, so every test starts with a new one, and
 * one line left in its log fails the test when the fixture goes.
 */
#include "support/log_matchers.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/animatable_body3d.hpp>
#include <godot_cpp/classes/packed_scene.hpp>
#include <godot_cpp/classes/ray_cast3d.hpp>
#include <godot_cpp/classes/resource_loader.hpp>
#include <godot_cpp/classes/rigid_body3d.hpp>
#include <godot_cpp/classes/static_body3d.hpp>
#include <godot_cpp/classes/window.hpp>

#include <gtest/gtest.h>

#include <string>

using namespace godot;

namespace {

// Level scenes as the editor writes them, under tests/engine/data/physics.
class PhysicsScene : public ::testing::Test {
protected:
    engine::Runtime runtime{project()};

    PhysicsScene() { runtime.set_echo(false); }

    // front() is evaluated only when the expectation fails, that is when the log has at least one
    // line, so it is not called on an empty log.
    ~PhysicsScene() override { EXPECT_TRUE(runtime.log().empty()) << runtime.log().front().text; }

    Node *instance(const char *p_path) {
        const Ref<PackedScene> scene = ResourceLoader::get_singleton()->load(p_path);
        EXPECT_TRUE(scene.is_valid()) << p_path;
        // An ASSERT macro cannot stand in a function that returns a value, so a failed load is
        // recorded above and the null is passed on for the test's own ASSERT_NE.
        if (scene.is_null()) {
            return nullptr;
        }
        Node *level = scene->instantiate();
        runtime.root()->add_child(level);
        return level;
    }

private:
    // Static because it runs while the member runtime is being initialized, before the fixture's
    // constructor body.
    static engine::RuntimeOptions project() {
        engine::RuntimeOptions options;
        options.project_root = std::string(ROVANEL_TEST_DATA) + "/physics";
        return options;
    }
};

TEST_F(PhysicsScene, ShapesMaterialsAndRaysActAsTheFileDescribesThem) {
    Node *level = instance("res://surfaces.tscn");
    ASSERT_NE(level, nullptr);
    auto *crate = level->get_node<RigidBody3D>("Crate");
    auto *lookout = level->get_node<RayCast3D>("Lookout");
    runtime.iterate(60);
    // The hull rests on the triangles; its separation ray pokes into them and changes nothing.
    EXPECT_NEAR(crate->get_position().y, 0.5f, 0.01f);
    ASSERT_TRUE(lookout->is_colliding());
    EXPECT_EQ(lookout->get_collider(), level->get_node<StaticBody3D>("Hill"));
    EXPECT_NEAR(lookout->get_collision_point().y, 1, 1e-3);

    // The rubber is rough: it grips even on the ice, where a crate would slide 9 m.
    crate->set_linear_velocity(Vector3(3, 0, 0));
    // At a friction of 1, for example, 3 m/s is gone after 0.31 s and 0.46 m, well inside these 60
    // frames and the 1 m allowed.
    runtime.iterate(60);
    EXPECT_LT(crate->get_linear_velocity().length(), 0.05f);
    EXPECT_LT(crate->get_position().x, 1.0f);
}

TEST_F(PhysicsScene, AnAnimatedPlatformPushesOneCrateAndCarriesAnother) {
    Node *level = instance("res://moving_platform.tscn");
    ASSERT_NE(level, nullptr);
    auto *platform = level->get_node<AnimatableBody3D>("Platform");
    auto *rider = level->get_node<RigidBody3D>("Rider");
    auto *pushed = level->get_node<RigidBody3D>("Pushed");
    ASSERT_NE(platform, nullptr);

    // Half way, the rider goes along at the platform's 2 m/s.
    runtime.iterate(60);
    EXPECT_NEAR(platform->get_position().x, 2, 0.1f);
    EXPECT_NEAR(rider->get_linear_velocity().x, 2, 0.1f);
    EXPECT_NEAR(rider->get_position().x - platform->get_position().x, 0, 0.3f);

    // 150 frames by now, or 2.5 s: at 2 m/s the 4 m take 120 frames, so the last 30 show that
    // platform and rider stay put at the end.
    runtime.iterate(90);
    EXPECT_NEAR(platform->get_position().x, 4, 1e-4);
    EXPECT_NEAR(platform->get_position().y, 0.25f, 1e-4);
    EXPECT_NEAR(rider->get_position().x, 4, 0.4f);
    EXPECT_NEAR(rider->get_position().y, 1, 0.02f);
    // Pushed ahead of the platform's front, which ends at x = 6.
    EXPECT_GT(pushed->get_position().x, 6.45f);
    EXPECT_NEAR(pushed->get_position().y, 0.5f, 0.02f);
}

TEST_F(PhysicsScene, APathFollowerFerriesItsPlatformAndWhatStandsOnIt) {
    Node *level = instance("res://ferry.tscn");
    ASSERT_NE(level, nullptr);
    auto *deck = level->get_node<AnimatableBody3D>("Route/Ferry/Deck");
    auto *passenger = level->get_node<RigidBody3D>("Passenger");
    ASSERT_NE(deck, nullptr);
    runtime.iterate(300);
    EXPECT_NEAR(deck->get_global_position().x, 8, 1e-3);
    // The deck's own x stays 0 while its global x reaches 8: the motion comes from the node above
    // it, and the body must follow that too.
    EXPECT_NEAR(deck->get_position().x, 0, 1e-3);
    EXPECT_NEAR(passenger->get_position().x, 8, 0.3f);
    EXPECT_NEAR(passenger->get_position().y, 1, 0.02f);
}

} // namespace
