/*
 * Checks when an animatable body's node transform follows a move, with and without sync to
 * physics, and that the body takes along what rests on it. The first test moves the platform's own
 * position and reads it back frame by frame; the second moves only its parent, over many frames,
 * with a rigid body on top.
 */
#include "engine/physics_fixture.h"

#include <godot_cpp/classes/animatable_body3d.hpp>

#include <gtest/gtest.h>

using namespace godot;
using namespace physics_fixture;

namespace {

class AnimatableBodyTest : public PhysicsTest {};

TEST_F(AnimatableBodyTest, SyncedToPhysicsTheNodeShowsWhereTheStepTookTheBody) {
    for (bool synced : {true, false}) {
        SCOPED_TRACE(synced ? "synced" : "not synced");
        AnimatableBody3D *platform = make_object<AnimatableBody3D>("Platform", Vector3(), box(Vector3(1, 1, 1)));
        platform->set_sync_to_physics(synced);
        add(platform);
        Node3D *child = memnew(Node3D);
        platform->add_child(child);
        physics_frames(2);

        platform->set_position(Vector3(1, 0, 0));
        // Synced, the assignment reads back as the old 0 until the step's result is flushed two
        // frames later; unsynced, it reads 1 at once.
        EXPECT_EQ(platform->get_position().x, synced ? 0 : 1);
        EXPECT_EQ(child->get_global_position().x, synced ? 0 : 1);
        // The step moves the body; the flush of the next frame shows it.
        physics_frames(1);
        EXPECT_EQ(platform->get_position().x, synced ? 0 : 1);
        physics_frames(1);
        EXPECT_EQ(platform->get_position().x, 1);
        EXPECT_EQ(child->get_global_position().x, 1);
        // Where the ray sees it.
        const Dictionary hit = cast(PhysicsRayQueryParameters3D::create(Vector3(5, 0, 0), Vector3(-5, 0, 0)));
        // The box is 1 wide and centred at x = 1, so a ray coming from +x meets its face at 1 +
        // 0.5 = 1.5.
        EXPECT_NEAR(as_vector3(hit["position"]).x, 1.5f, 1e-3);
        // Freed with a frame to spare, so the next case's ray cannot hit this platform.
        platform->queue_free();
        physics_frames(1);
    }
}

TEST_F(AnimatableBodyTest, AMovedParentTakesThePlatformAlong) {
    // As a path follower carries one.
    Node3D *carrier = add(memnew(Node3D));
    AnimatableBody3D *platform = make_object<AnimatableBody3D>("Platform", Vector3(0, 1, 0), box(Vector3(4, 0.5f, 4)));
    carrier->add_child(platform);
    // Starts at rest: platform centre 1, plus half heights 0.25 and 0.5, gives 1.75.
    RigidBody3D *rider = add(make_object<RigidBody3D>("Rider", Vector3(0, 1.75f, 0), box(Vector3(1, 1, 1))));
    physics_frames(10);
    // Moved in the physics frame, before the step, as the engine's physics processing moves it.
    PhysicsProbe *mover = add_probe();
    mover->log = nullptr;
    int moves = 0;
    mover->on_physics = [&] {
        if (moves++ < 60) {
            carrier->global_translate(Vector3(0, 0, 0.02f));
        }
    };
    // 60 moves of 0.02 make 1.2; the two extra frames let the last one reach the node.
    physics_frames(62);
    EXPECT_NEAR(platform->get_global_position().z, 1.2f, 1e-4);
    // The local offset stays 0, so the parent's motion is not counted twice.
    EXPECT_NEAR(platform->get_position().z, 0, 1e-4);
    EXPECT_NEAR(rider->get_global_position().z, 1.2f, 0.1f);
    EXPECT_NEAR(rider->get_global_position().y, 1.75f, 0.02f);
}

} // namespace
