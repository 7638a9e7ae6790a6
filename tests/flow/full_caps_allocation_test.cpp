// A frame of the key hunt at its highest caps allocates nothing unless something comes or goes in it: a turret
// firing its beam or losing it, a node entering or leaving the tree (in it or the frame before, whose node the
// step meets for the first time), a shape starting or stopping to touch another, a line printed. Counted by the
// allocation functions the test support replaces.

#include "flow/full_caps_game.h"
#include "support/allocation_counter.h"

#include <godot_cpp/classes/scene_tree.hpp>

#include <array>
#include <atomic>
#include <iostream>

namespace {

using namespace godot;

constexpr int FRAMES = 600;

// The turrets' states, to tell the frames in which one fired or its beam went.
class TurretWatch {
public:
    explicit TurretWatch(Node *p_level) {
        for (int i = 0; i < flow::arena::TURRET_COUNT; i++) {
            turrets[size_t(i)] = p_level->get_node<Turret>(NodePath(String("Turret") + String::num_int64(i + 1)));
        }
        read();
    }

    // Whether a beam was fired or went since the last look.
    bool beam_came_or_went() {
        const std::array<Turret::TurretState, flow::arena::TURRET_COUNT> before = states;
        read();
        for (size_t i = 0; i < states.size(); i++) {
            if ((before[i] == Turret::FIRING) != (states[i] == Turret::FIRING)) {
                return true;
            }
        }
        return false;
    }

private:
    std::array<Turret *, flow::arena::TURRET_COUNT> turrets{};
    std::array<Turret::TurretState, flow::arena::TURRET_COUNT> states{};

    void read() {
        for (size_t i = 0; i < turrets.size(); i++) {
            states[i] = turrets[i]->get_state();
        }
    }
};

// Counts the nodes that enter or leave the tree and the shape pairs that start or stop touching.
class TreeEvents : public Object {
public:
    int nodes = 0;
    int shape_pairs = 0;

    explicit TreeEvents(Node *p_branch) {
        watch_branch(p_branch);
        SceneTree *tree = p_branch->get_tree();
        tree->connect("node_added", callable_mp(this, &TreeEvents::on_node_added));
        tree->connect("node_removed", callable_mp(this, &TreeEvents::on_node_removed));
    }

private:
    void watch_branch(Node *p_node) {
        watch(p_node);
        for (int32_t i = 0; i < p_node->get_child_count(); i++) {
            watch_branch(p_node->get_child(i));
        }
    }
    void watch(Node *p_node) {
        if (Object::cast_to<Area3D>(p_node) != nullptr || Object::cast_to<RigidBody3D>(p_node) != nullptr) {
            p_node->connect("body_shape_entered", callable_mp(this, &TreeEvents::on_shape_pair));
            p_node->connect("body_shape_exited", callable_mp(this, &TreeEvents::on_shape_pair));
        }
    }
    void on_node_added(Node *p_node) {
        nodes++;
        watch(p_node);
    }
    void on_node_removed(Node *) { nodes++; }
    void on_shape_pair(const RID &, Node *, int32_t, int32_t) { shape_pairs++; }
};

TEST_F(FullCapsGame, AFrameInWhichNothingComesOrGoesAllocatesNothing) {
    ASSERT_EQ(arena.drones_chasing(), flow::arena::DRONES);
    TurretWatch turrets(runtime.root()->get_node<Node>("Game/Arena"));
    TreeEvents events(runtime.root());

    int quiet_frames = 0;
    long quiet_allocations = 0;
    long eventful_allocations = 0;
    bool nodes_came_or_went = true;
    for (int frame = 0; frame < FRAMES; frame++) {
        const size_t log_lines = runtime.log().size();
        const int nodes = events.nodes;
        const int shape_pairs = events.shape_pairs;
        std::atomic<long> allocations{0};
        {
            allocations::CountingWindow window(allocations);
            runtime.iterate();
        }
        const bool nodes_before = nodes_came_or_went;
        nodes_came_or_went = events.nodes != nodes;
        const bool eventful = turrets.beam_came_or_went() || runtime.log().size() != log_lines ||
                              events.shape_pairs != shape_pairs || nodes_came_or_went || nodes_before;
        (eventful ? eventful_allocations : quiet_allocations) += allocations.load();
        quiet_frames += eventful ? 0 : 1;
    }
    std::cout << "allocations in " << FRAMES << " frames: " << quiet_allocations << " in " << quiet_frames
              << " quiet ones, " << eventful_allocations << " in the others" << std::endl;
    // Most frames are quiet, or the check below would prove little.
    EXPECT_GT(quiet_frames, FRAMES * 4 / 5);
    EXPECT_EQ(quiet_allocations, 0);
    EXPECT_EQ(arena.drones_chasing(), flow::arena::DRONES);
}

} // namespace
