#include "perception.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/node.hpp>
#include <godot_cpp/classes/window.hpp>
#include <godot_cpp/core/memory.hpp>

#include <gtest/gtest.h>

namespace {

// A long run sees thousands of beams, bursts and cars come and go: what has left the scene is forgotten.
TEST(Perception, ForgetsTheNodesThatLeftTheScene) {
    engine::Runtime runtime;
    runtime.set_echo(false);
    godot::Node *game = memnew(godot::Node);
    runtime.root()->add_child(game);
    host::Perception perception;
    host::WorldView view;
    size_t most = 0;
    for (int wave = 0; wave < 50; wave++) {
        for (int i = 0; i < 100; i++) {
            game->add_child(memnew(godot::Node));
        }
        perception.look(*runtime.root(), view);
        most = std::max(most, perception.known_count());
        while (game->get_child_count() > 0) {
            godot::Node *child = game->get_child(0);
            game->remove_child(child);
            memdelete(child);
        }
    }
    perception.look(*runtime.root(), view);
    // Each wave's hundred nodes, and the ones kept until the next clean-up; never all five thousand.
    EXPECT_LT(most, 1000u);
    EXPECT_GE(most, 100u);
}

} // namespace
