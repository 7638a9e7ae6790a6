#pragma once

#include <godot_cpp/classes/scene_tree.hpp>

namespace engine {

// The main loop's and the scene classes' side of the SceneTree, beyond the binding's API.
struct SceneTreeAccess {
    using InputPass = godot::SceneTree::InputPass;
    static constexpr InputPass INPUT_PASS_INPUT = godot::SceneTree::INPUT_PASS_INPUT;
    static constexpr InputPass INPUT_PASS_SHORTCUT = godot::SceneTree::INPUT_PASS_SHORTCUT;
    static constexpr InputPass INPUT_PASS_UNHANDLED_KEY = godot::SceneTree::INPUT_PASS_UNHANDLED_KEY;
    static constexpr InputPass INPUT_PASS_UNHANDLED = godot::SceneTree::INPUT_PASS_UNHANDLED;

    // The tree alive, or null.
    static godot::SceneTree *get_singleton();
    // A node's children or callback flags changed: the tree's lists of nodes in tree order are out of date.
    static void note_shape_changed();
    // Puts the root into the tree.
    static void initialize(godot::SceneTree &p_tree) { p_tree.initialize(); }
    static void physics_frame(godot::SceneTree &p_tree, double p_delta) { p_tree.physics_frame(p_delta); }
    static void idle_frame(godot::SceneTree &p_tree, double p_delta) { p_tree.idle_frame(p_delta); }
    static void flush_delete_queue(godot::SceneTree &p_tree) { p_tree.flush_delete_queue(); }
    // Flushes deletions, then takes the root out of the tree and frees it.
    static void finalize(godot::SceneTree &p_tree) { p_tree.finalize(); }
    static double process_time(const godot::SceneTree &p_tree) { return p_tree.process_time; }
    static double physics_process_time(const godot::SceneTree &p_tree) { return p_tree.physics_process_time; }
    static bool is_quit_requested(const godot::SceneTree &p_tree) { return p_tree.quit_requested; }
    static int32_t exit_code(const godot::SceneTree &p_tree) { return p_tree.exit_code; }
    static void node_added(godot::SceneTree &p_tree, godot::Node *p_node) { p_tree.node_added(p_node); }
    static void node_removed(godot::SceneTree &p_tree, godot::Node *p_node) { p_tree.node_removed(p_node); }
    // Gives the event to the viewport's nodes that take this pass, last in tree order first (so children
    // before their parent), until one marks it handled.
    static void call_input_pass(godot::SceneTree &p_tree, InputPass p_pass,
                                const godot::Ref<godot::InputEvent> &p_event, godot::Viewport *p_viewport) {
        p_tree.call_input_pass(p_pass, p_event, p_viewport);
    }
};

} // namespace engine
