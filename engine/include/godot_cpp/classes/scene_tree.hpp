#pragma once

#include <godot_cpp/classes/main_loop.hpp>
#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/variant/typed_array.hpp>

#include <deque>
#include <vector>

namespace engine {
struct SceneTreeAccess;
} // namespace engine

namespace godot {

class InputEvent;
class Node;
class Viewport;
class Window;

class SceneTree : public MainLoop {
    GDCLASS(SceneTree, MainLoop)
    friend struct ::engine::SceneTreeAccess;

public:
    SceneTree();
    ~SceneTree() override;

    Window *get_root() const;
    Node *get_current_scene() const;
    void set_current_scene(Node *p_scene);

    void set_pause(bool p_enable);
    bool is_paused() const;
    void quit(int32_t p_exit_code = 0);

    bool has_group(const StringName &p_name) const;
    // In tree order.
    TypedArray<Node> get_nodes_in_group(const StringName &p_group);
    Node *get_first_node_in_group(const StringName &p_group);
    int32_t get_node_count() const;
    int64_t get_frame() const;

    // Frees the object at the end of the current frame, unless it is gone by then.
    void queue_delete(Object *p_object);

protected:
    static void _bind_methods();

private:
    enum InputPass {
        INPUT_PASS_INPUT,
        INPUT_PASS_SHORTCUT,
        INPUT_PASS_UNHANDLED_KEY,
        INPUT_PASS_UNHANDLED,
    };

    Window *root = nullptr;
    Node *current_scene = nullptr;
    std::deque<uint64_t> delete_queue;
    double process_time = 0.0;
    double physics_process_time = 0.0;
    int64_t frame = 0;
    int32_t exit_code = 0;
    bool paused = false;
    bool quit_requested = false;

    void initialize();
    void physics_frame(double p_delta);
    void idle_frame(double p_delta);
    void flush_delete_queue();
    void finalize();
    void node_added(Node *p_node);
    void node_removed(Node *p_node);
    void call_input_pass(InputPass p_pass, const Ref<InputEvent> &p_event, Viewport *p_viewport);
    // Calls the visitor with each node of the tree, parents before children, until it returns false. Visitors
    // call no user code, so the walk may keep its stack between calls.
    template <class Visitor> void walk_tree_order(Visitor &&p_visit) const;
    // A node to call, with its id: the node is called only while its id still names it.
    struct ProcessEntry {
        Node *node;
        uint64_t id;
    };
    // The nodes that ask for each kind of callback, in tree order.
    struct CallbackLists {
        std::vector<ProcessEntry> physics_processing;
        std::vector<ProcessEntry> idle_processing;
        // Nodes taking any input pass.
        std::vector<ProcessEntry> input;
    };
    // Rebuilt by one walk when the tree's shape, or a node's processing or input flags, changed since the last.
    const CallbackLists &callback_lists();
    void process_nodes(bool p_physics, std::vector<ProcessEntry> &r_snapshot);
    // Kept between frames so that a steady frame allocates nothing and walks no tree.
    mutable std::vector<Node *> walk_stack;
    CallbackLists lists;
    uint64_t lists_shape = ~uint64_t(0);
    std::vector<uint64_t> input_snapshot;
    std::vector<ProcessEntry> physics_snapshot;
    std::vector<ProcessEntry> idle_snapshot;
};

} // namespace godot
