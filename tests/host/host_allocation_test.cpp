// Once a level has been driven for a second, the autopilot's work of a frame allocates nothing, planning included,
// unless it presses or lets go of a key: that sends the engine an input event. Counted by the allocation functions
// the test support replaces; the engine's own frame is left out. Seeing the scene is counted and shown, not held to
// nothing: the HUD's text and the door's animation come from the engine as strings by value.

#include "autopilot.h"
#include "engine_session.h"
#include "perception.h"
#include "support/allocation_counter.h"

#include <godot_cpp/classes/window.hpp>

#include <gtest/gtest.h>

#include <atomic>
#include <iostream>

namespace {

constexpr int FRAMES = 1800;
constexpr double SETTLING_SECONDS = 1.0;

bool same_keys(const host::Controls &a, const host::Controls &b) {
    return a.accelerate == b.accelerate && a.brake == b.brake && a.left == b.left && a.right == b.right;
}

TEST(HostAllocations, AFrameOfDrivingAllocatesNothingOnceSettled) {
    engine::RuntimeOptions options;
    options.project_root = ROVANEL_GAME_DIR;
    options.seed = 3;
    host::EngineSession session(options);
    std::string error;
    ASSERT_TRUE(session.open_project(error) && session.load_extension(ROVANEL_GAME_LIBRARY, error) &&
                session.start_main_scene(error))
        << error;
    engine::Runtime &runtime = session.runtime();
    host::Perception perception;
    host::WorldView view;
    host::Autopilot autopilot(runtime);
    // When the car was first seen in the level; below zero while it is not.
    double driving_since = -1.0;
    int counted_frames = 0;
    long driving_allocations = 0;
    long seeing_allocations = 0;
    for (int frame = 0; frame < FRAMES; frame++) {
        runtime.iterate(1);
        session.take_log();
        const double now = session.sim_seconds();
        const host::Controls keys_before = autopilot.held();
        std::atomic<long> seeing{0};
        std::atomic<long> driving{0};
        {
            allocations::CountingWindow window(seeing);
            perception.look(*runtime.root(), view);
        }
        {
            allocations::CountingWindow window(driving);
            autopilot.act(view, perception.layout(), now);
        }
        if (view.screen != host::WorldView::Screen::Level || !view.has_car) {
            driving_since = -1.0;
            continue;
        }
        driving_since = driving_since < 0.0 ? now : driving_since;
        if (now - driving_since < SETTLING_SECONDS || !same_keys(keys_before, autopilot.held())) {
            continue;
        }
        counted_frames++;
        driving_allocations += driving.load();
        seeing_allocations += seeing.load();
    }
    std::cout << "allocations in " << counted_frames << " settled frames: " << driving_allocations << " driving, "
              << seeing_allocations << " seeing the scene" << std::endl;
    // Most of the game is driving with the keys as they were, or the check below would prove little.
    EXPECT_GT(counted_frames, FRAMES / 3);
    EXPECT_EQ(driving_allocations, 0);
}

} // namespace
