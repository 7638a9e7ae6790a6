/*
 * Runs the node tree from frame to frame: it owns the root window, walks nodes parent first, calls
 * their process and input callbacks, and frees queued objects. Frame and input calls take their
 * nodes from cached lists, rebuilt by a walk when a shared change counter has moved, then work on
 * a snapshot because callbacks can alter the tree. Group lookups and the node count walk the tree
 * afresh. The tree must be initialized before nodes can be found, and finalizing it empties the
 * queue, takes the root out and deletes it.
 */
#include <godot_cpp/classes/scene_tree.hpp>

#include "core/extension/extension_call_profiler.h"
#include "core/object/object_access.h"
#include "scene/main/scene_tree_access.h"

#include <godot_cpp/classes/node.hpp>
#include <godot_cpp/classes/viewport.hpp>
#include <godot_cpp/classes/window.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/core/object.hpp>

namespace godot {

namespace {
SceneTree *singleton = nullptr;
// Counts changes to any node's children or callback flags, in or out of the tree, and nodes entering or leaving it:
// a list of nodes in tree order stays valid while the count stands.
uint64_t shape_changes = 0;
} // namespace

// A second instance fails the check and returns early, so it makes no root and leaves the
// registered tree in place.
SceneTree::SceneTree() {
    ERR_FAIL_COND_MSG(singleton != nullptr, "Only one SceneTree can exist at a time.");
    singleton = this;
    root = memnew(Window);
    root->set_name("root");
    // The root has no parent to inherit a process mode from, so it gets an explicit one.
    root->set_process_mode(Node::PROCESS_MODE_PAUSABLE);
}

SceneTree::~SceneTree() {
    if (root != nullptr) {
        finalize();
    }
    // A rejected second instance must not clear the pointer to the tree that is still registered.
    if (singleton == this) {
        singleton = nullptr;
    }
}

// Puts the root inside this tree. Until then every walk returns at once, so group lookups find
// nothing and the node count is 0.
void SceneTree::initialize() {
    ERR_FAIL_NULL(root);
    root->_set_tree(this);
}

Window *SceneTree::get_root() const {
    return root;
}

Node *SceneTree::get_current_scene() const {
    return current_scene;
}

// Accepts null to clear the current scene. A node outside this tree is refused and the previous
// value stays. Only the pointer changes: no node is added, moved or freed.
void SceneTree::set_current_scene(Node *p_scene) {
    ERR_FAIL_COND_MSG(p_scene != nullptr && p_scene->get_tree() != this, "The current scene must be inside this tree.");
    current_scene = p_scene;
}

void SceneTree::set_pause(bool p_enable) {
    if (p_enable == paused) {
        return;
    }
    // Stored before the notification goes out, so a handler that asks is_paused gets the new
    // state. Setting the same state again sends nothing.
    paused = p_enable;
    if (root != nullptr) {
        root->_propagate_pause_notification(paused);
    }
}

bool SceneTree::is_paused() const {
    return paused;
}

// Only records the request, so the running callbacks carry on. A later call replaces the exit
// code.
void SceneTree::quit(int32_t p_exit_code) {
    quit_requested = true;
    exit_code = p_exit_code;
}

// Visits each parent before its children, and siblings in order, until the visitor returns false.
// With root holding A and B, and A holding A1, the stack goes [root], [B, A], [B, A1], [B], empty,
// giving root, A, A1, B. The stack is a member shared by all walks, so a visitor must not start
// another walk, nor free the node it is given, whose children are read afterwards.
template <class Visitor> void SceneTree::walk_tree_order(Visitor &&p_visit) const {
    if (root == nullptr || !root->is_inside_tree()) {
        return;
    }
    walk_stack.assign(1, root);
    while (!walk_stack.empty()) {
        Node *node = walk_stack.back();
        walk_stack.pop_back();
        if (!p_visit(node)) {
            walk_stack.clear();
            return;
        }
        // Pushed last first, so the first child comes off the stack next.
        for (auto child = node->children.rbegin(); child != node->children.rend(); ++child) {
            walk_stack.push_back(*child);
        }
    }
}

bool SceneTree::has_group(const StringName &p_name) const {
    bool found = false;
    walk_tree_order([&](const Node *p_node) {
        found = p_node->is_in_group(p_name);
        return !found;
    });
    return found;
}

TypedArray<Node> SceneTree::get_nodes_in_group(const StringName &p_group) {
    TypedArray<Node> result;
    walk_tree_order([&](Node *p_node) {
        if (p_node->is_in_group(p_group)) {
            result.push_back(p_node);
        }
        return true;
    });
    return result;
}

Node *SceneTree::get_first_node_in_group(const StringName &p_group) {
    Node *found = nullptr;
    walk_tree_order([&](Node *p_node) {
        // A node that doesn't match resets this to null and the first match ends the walk, so null
        // remains only when no node is in the group.
        found = p_node->is_in_group(p_group) ? p_node : nullptr;
        return found == nullptr;
    });
    return found;
}

int32_t SceneTree::get_node_count() const {
    int32_t count = 0;
    walk_tree_order([&](const Node *) {
        count++;
        return true;
    });
    return count;
}

int64_t SceneTree::get_frame() const {
    return frame;
}

// Queues the id rather than the pointer, so an object freed by other means before the flush is
// simply not found. An object queued twice is deleted at its first entry and skipped at the
// second.
void SceneTree::queue_delete(Object *p_object) {
    ERR_FAIL_NULL(p_object);
    engine::ObjectAccess::set_queued_for_deletion(*p_object);
    delete_queue.push_back(p_object->get_instance_id());
}

void SceneTree::flush_delete_queue() {
    // Deleting may queue more; those go in the same flush.
    while (!delete_queue.empty()) {
        const uint64_t id = delete_queue.front();
        // Taken off before the delete, since a destructor may add to the queue or flush it again.
        delete_queue.pop_front();
        if (Object *object = ObjectDB::get_instance(id)) {
            memdelete(object);
        }
    }
}

void SceneTree::physics_frame(double p_delta) {
    static const StringName physics_frame_signal("physics_frame");
    physics_process_time = p_delta;
    emit_signal(physics_frame_signal);
    process_nodes(true, physics_snapshot);
}

void SceneTree::idle_frame(double p_delta) {
    static const StringName process_frame_signal("process_frame");
    process_time = p_delta;
    // Counts idle frames only. It rises before the signal, so if the last frame was 7, handlers of
    // process_frame already read 8.
    frame++;
    emit_signal(process_frame_signal);
    process_nodes(false, idle_snapshot);
}

// Each node gets its internal callback and then its ordinary one before the next node is reached,
// in tree order. Nodes added during the pass wait for the next one, as they aren't in the
// snapshot.
void SceneTree::process_nodes(bool p_physics, std::vector<ProcessEntry> &r_snapshot) {
    // Callbacks may add, remove or free nodes: walk a snapshot and recheck each node before calling it. Ids are
    // never reused, so a node whose id still names it is alive.
    r_snapshot = p_physics ? callback_lists().physics_processing : callback_lists().idle_processing;
    const auto processable = [this](const ProcessEntry &p_entry) -> Node * {
        // Compares addresses only; the stored pointer is not followed until its id has resolved to
        // the same object.
        Node *node = ObjectDB::get_instance(p_entry.id) == p_entry.node ? p_entry.node : nullptr;
        return node != nullptr && node->tree == this && node->_can_process(paused) ? node : nullptr;
    };
    for (const ProcessEntry &entry : r_snapshot) {
        Node *node = processable(entry);
        if (node != nullptr && (p_physics ? node->physics_processing_internal : node->processing_internal)) {
            node->notification(p_physics ? Node::NOTIFICATION_INTERNAL_PHYSICS_PROCESS
                                         : Node::NOTIFICATION_INTERNAL_PROCESS);
            // The internal callback may have freed the node, removed it or paused the tree, so it
            // is checked again.
            node = processable(entry);
        }
        // Flags are read live: a node that turned processing off earlier in this pass is skipped.
        // The list also holds nodes with just the internal flag, so each flag needs its own test.
        if (node != nullptr && (p_physics ? node->physics_processing : node->processing)) {
            node->notification(p_physics ? Node::NOTIFICATION_PHYSICS_PROCESS : Node::NOTIFICATION_PROCESS);
        }
    }
}

namespace {

bool takes_input_pass(const Node &p_node, engine::SceneTreeAccess::InputPass p_pass) {
    switch (p_pass) {
    case engine::SceneTreeAccess::INPUT_PASS_INPUT:
        return p_node.is_processing_input();
    case engine::SceneTreeAccess::INPUT_PASS_SHORTCUT:
        return p_node.is_processing_shortcut_input();
    case engine::SceneTreeAccess::INPUT_PASS_UNHANDLED_KEY:
        return p_node.is_processing_unhandled_key_input();
    case engine::SceneTreeAccess::INPUT_PASS_UNHANDLED:
        return p_node.is_processing_unhandled_input();
    }
    return false;
}

void call_input_callback(Node &p_node, engine::SceneTreeAccess::InputPass p_pass, const Ref<InputEvent> &p_event) {
    // Lives until the function returns, so it spans whichever callback the switch picks.
    const engine::ExtensionCallScope scope(p_node);
    switch (p_pass) {
    case engine::SceneTreeAccess::INPUT_PASS_INPUT:
        p_node._input(p_event);
        break;
    case engine::SceneTreeAccess::INPUT_PASS_SHORTCUT:
        p_node._shortcut_input(p_event);
        break;
    case engine::SceneTreeAccess::INPUT_PASS_UNHANDLED_KEY:
        p_node._unhandled_key_input(p_event);
        break;
    case engine::SceneTreeAccess::INPUT_PASS_UNHANDLED:
        p_node._unhandled_input(p_event);
        break;
    }
}

} // namespace

// Rebuilds all three lists in one walk when the counter has moved, otherwise returns them as they
// are. The reference points at shared storage that a later rebuild overwrites, so it must not be
// held across a callback.
const SceneTree::CallbackLists &SceneTree::callback_lists() {
    if (lists_shape == shape_changes) {
        return lists;
    }
    lists.physics_processing.clear();
    lists.idle_processing.clear();
    lists.input.clear();
    walk_tree_order([this](Node *p_node) {
        const ProcessEntry entry{p_node, p_node->get_instance_id()};
        if (p_node->physics_processing || p_node->physics_processing_internal) {
            lists.physics_processing.push_back(entry);
        }
        if (p_node->processing || p_node->processing_internal) {
            lists.idle_processing.push_back(entry);
        }
        // One list serves all four input passes, so call_input_pass must still filter by the pass
        // it is running.
        if (p_node->processing_input || p_node->processing_shortcut_input || p_node->processing_unhandled_input ||
            p_node->processing_unhandled_key_input) {
            lists.input.push_back(entry);
        }
        return true;
    });
    lists_shape = shape_changes;
    return lists;
}

// Offers the event to the nodes of one viewport in reverse tree order, stopping once the viewport
// marks it handled. For a tree order of root, A, A1, B the calls go B, A1, A, root, so children
// and later siblings come before their parents.
void SceneTree::call_input_pass(InputPass p_pass, const Ref<InputEvent> &p_event, Viewport *p_viewport) {
    // Callbacks may free nodes or handle the event: walk a snapshot and recheck each node before calling it. A
    // callback may also send input of its own, so a nested pass finds the buffer taken and makes its own.
    std::vector<uint64_t> snapshot = std::move(input_snapshot);
    // A moved-from vector may hold anything, so it is emptied explicitly.
    snapshot.clear();
    for (const ProcessEntry &entry : callback_lists().input) {
        // The stored pointer can be used without an id check here, because the lists are current
        // and no callback has run yet.
        if (entry.node->viewport == p_viewport && takes_input_pass(*entry.node, p_pass)) {
            snapshot.push_back(entry.id);
        }
    }
    for (auto id = snapshot.rbegin(); id != snapshot.rend() && !p_viewport->is_input_handled(); ++id) {
        Node *node = Object::cast_to<Node>(ObjectDB::get_instance(*id));
        if (node != nullptr && node->tree == this && takes_input_pass(*node, p_pass) && node->_can_process(paused)) {
            call_input_callback(*node, p_pass, p_event);
        }
    }
    // Hands the buffer back so the next pass can reuse its memory, replacing one left by a nested
    // pass.
    input_snapshot = std::move(snapshot);
}

void SceneTree::node_added(Node *p_node) {
    shape_changes++;
    emit_signal("node_added", p_node);
}

// The counter and the current scene are updated before the signal, so handlers never see the
// removed node as current and any list they cause to be used is rebuilt.
void SceneTree::node_removed(Node *p_node) {
    shape_changes++;
    if (current_scene == p_node) {
        current_scene = nullptr;
    }
    emit_signal("node_removed", p_node);
}

void SceneTree::finalize() {
    // Objects already queued are deleted while the root is still in the tree.
    flush_delete_queue();
    if (root != nullptr) {
        if (root->is_inside_tree()) {
            root->_set_tree(nullptr);
            root->_propagate_after_exit_tree();
        }
        memdelete(root);
        // Marks the work as done, so the destructor doesn't repeat it and a second call only
        // flushes the queue.
        root = nullptr;
    }
    // Nodes queued for deletion while leaving the tree.
    flush_delete_queue();
}

void SceneTree::_bind_methods() {
    ClassDB::bind_method(D_METHOD("get_root"), &SceneTree::get_root);
    ClassDB::bind_method(D_METHOD("get_current_scene"), &SceneTree::get_current_scene);
    ClassDB::bind_method(D_METHOD("set_current_scene", "child_node"), &SceneTree::set_current_scene);
    ClassDB::bind_method(D_METHOD("set_pause", "enable"), &SceneTree::set_pause);
    ClassDB::bind_method(D_METHOD("is_paused"), &SceneTree::is_paused);
    // The default lets scripts call quit with no argument, giving exit code 0.
    ClassDB::bind_method(D_METHOD("quit", "exit_code"), &SceneTree::quit, DEFVAL(0));
    ClassDB::bind_method(D_METHOD("has_group", "name"), &SceneTree::has_group);
    ClassDB::bind_method(D_METHOD("get_nodes_in_group", "group"), &SceneTree::get_nodes_in_group);
    ClassDB::bind_method(D_METHOD("get_first_node_in_group", "group"), &SceneTree::get_first_node_in_group);
    ClassDB::bind_method(D_METHOD("get_node_count"), &SceneTree::get_node_count);
    ClassDB::bind_method(D_METHOD("get_frame"), &SceneTree::get_frame);
    ClassDB::bind_method(D_METHOD("queue_delete", "obj"), &SceneTree::queue_delete);

    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "paused"), "set_pause", "is_paused");
    ADD_PROPERTY(
        PropertyInfo(Variant::OBJECT, "current_scene", PROPERTY_HINT_RESOURCE_TYPE, "Node", PROPERTY_USAGE_NONE),
        "set_current_scene", "get_current_scene");
    // The empty setter name makes the property read-only.
    ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "root", PROPERTY_HINT_RESOURCE_TYPE, "Node", PROPERTY_USAGE_NONE), "",
                 "get_root");

    const PropertyInfo node_argument(Variant::OBJECT, "node", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_DEFAULT, "Node");
    // Signal names must match the strings emitted above.
    ADD_SIGNAL(MethodInfo("node_added", node_argument));
    ADD_SIGNAL(MethodInfo("node_removed", node_argument));
    ADD_SIGNAL(MethodInfo("process_frame"));
    ADD_SIGNAL(MethodInfo("physics_frame"));
}

} // namespace godot

namespace engine {

godot::SceneTree *SceneTreeAccess::get_singleton() {
    return godot::singleton;
}

// Must be called when children or callback flags change without a node entering or leaving the
// tree; otherwise callback_lists keeps returning lists built for the old state.
void SceneTreeAccess::note_shape_changed() {
    godot::shape_changes++;
}

} // namespace engine
