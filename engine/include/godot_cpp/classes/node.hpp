/*
 * Links objects into a tree of uniquely named children and carries the engine's callbacks through
 * it. Each parent records a child both in an ordered list and in a map by name, and the two must
 * change together. The private _propagate methods take tree entry, readiness, exit and pausing
 * through a subtree, while per-node flags say which kinds of processing and input the node wants.
 * At compile time register_virtuals finds the callbacks a class overrides, so that the matching
 * flags can be turned on when a node becomes ready. SceneTree is a friend and can use the private
 * state directly.
 */
#pragma once

#include <godot_cpp/classes/object.hpp>
#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/node_path.hpp>
#include <godot_cpp/variant/string_name.hpp>
#include <godot_cpp/variant/typed_array.hpp>

#include <type_traits>
#include <unordered_map>
#include <vector>

namespace godot {

class InputEvent;
class SceneTree;
class Viewport;
class Window;

class Node : public Object {
    GDCLASS(Node, Object)

    friend class SceneTree;

public:
    // INHERIT takes the mode of the nearest ancestor that has one of its own. While the tree is
    // paused, PAUSABLE nodes stop and WHEN_PAUSED nodes run; ALWAYS and DISABLED do not depend on
    // the pause.
    enum ProcessMode {
        PROCESS_MODE_INHERIT = 0,
        PROCESS_MODE_PAUSABLE = 1,
        PROCESS_MODE_WHEN_PAUSED = 2,
        PROCESS_MODE_ALWAYS = 3,
        PROCESS_MODE_DISABLED = 4,
    };

    // The values do not follow the order of the child list, which is front, then ordinary
    // (DISABLED), then back, so do not sort or compare by them.
    enum InternalMode {
        INTERNAL_MODE_DISABLED = 0,
        INTERNAL_MODE_FRONT = 1,
        INTERNAL_MODE_BACK = 2,
    };

    // Subclasses receive these as plain ints in _notification, so the values must stay as they
    // are, gaps included.
    static const int NOTIFICATION_ENTER_TREE = 10;
    static const int NOTIFICATION_EXIT_TREE = 11;
    static const int NOTIFICATION_MOVED_IN_PARENT = 12;
    static const int NOTIFICATION_READY = 13;
    static const int NOTIFICATION_PAUSED = 14;
    static const int NOTIFICATION_UNPAUSED = 15;
    static const int NOTIFICATION_PHYSICS_PROCESS = 16;
    static const int NOTIFICATION_PROCESS = 17;
    static const int NOTIFICATION_PARENTED = 18;
    static const int NOTIFICATION_UNPARENTED = 19;
    static const int NOTIFICATION_SCENE_INSTANTIATED = 20;
    static const int NOTIFICATION_PATH_RENAMED = 23;
    static const int NOTIFICATION_CHILD_ORDER_CHANGED = 24;
    static const int NOTIFICATION_INTERNAL_PROCESS = 25;
    static const int NOTIFICATION_INTERNAL_PHYSICS_PROCESS = 26;
    // Sent on each entry into the tree, unlike NOTIFICATION_READY, which comes on the first entry
    // or after request_ready.
    static const int NOTIFICATION_POST_ENTER_TREE = 27;

    Node();
    ~Node() override;

    // Engine callbacks; a class that overrides _process, _physics_process or an input callback
    // has the matching processing turned on when it becomes ready.
    virtual void _process(double p_delta);
    virtual void _physics_process(double p_delta);
    virtual void _enter_tree();
    virtual void _exit_tree();
    virtual void _ready();
    virtual void _input(const Ref<InputEvent> &p_event);
    virtual void _shortcut_input(const Ref<InputEvent> &p_event);
    virtual void _unhandled_input(const Ref<InputEvent> &p_event);
    virtual void _unhandled_key_input(const Ref<InputEvent> &p_event);

    void set_name(const StringName &p_name);
    StringName get_name() const;

    void add_child(Node *p_node, bool p_force_readable_name = false, InternalMode p_internal = INTERNAL_MODE_DISABLED);
    void add_sibling(Node *p_sibling, bool p_force_readable_name = false);
    void remove_child(Node *p_node);
    void move_child(Node *p_child_node, int32_t p_to_index);
    // Negative indices count from the end.
    Node *get_child(int32_t p_idx, bool p_include_internal = false) const;
    int32_t get_child_count(bool p_include_internal = false) const;
    TypedArray<Node> get_children(bool p_include_internal = false) const;
    Node *get_parent() const;
    int32_t get_index(bool p_include_internal = false) const;

    bool has_node(const NodePath &p_path) const;
    Node *get_node_or_null(const NodePath &p_path) const;
    // Reports a missing node as an error and gives null.
    Node *get_node_internal(const NodePath &p_path) const;
    // Gives null both when the node is missing and when it is not a T; only the missing node is
    // reported.
    template <class T> T *get_node(const NodePath &p_path) const {
        return Object::cast_to<T>(get_node_internal(p_path));
    }
    NodePath get_path() const;
    bool is_ancestor_of(Node *p_node) const;

    void set_owner(Node *p_owner);
    Node *get_owner() const;
    void set_scene_file_path(const String &p_scene_file_path);
    String get_scene_file_path() const;

    SceneTree *get_tree() const;
    bool is_inside_tree() const;
    bool is_node_ready() const;
    void request_ready();
    Viewport *get_viewport() const;
    Window *get_window() const;

    // Deletion waits until the end of the frame, so the node can still be reached until then.
    void queue_free();
    void propagate_notification(int32_t p_what);

    // For a class that overrides _process, turning this off in the constructor does not last,
    // since becoming ready turns it on again.
    void set_process(bool p_enable);
    bool is_processing() const;
    void set_physics_process(bool p_enable);
    bool is_physics_processing() const;
    void set_process_internal(bool p_enable);
    bool is_processing_internal() const;
    void set_physics_process_internal(bool p_enable);
    bool is_physics_processing_internal() const;
    void set_process_input(bool p_enable);
    bool is_processing_input() const;
    void set_process_shortcut_input(bool p_enable);
    bool is_processing_shortcut_input() const;
    void set_process_unhandled_input(bool p_enable);
    bool is_processing_unhandled_input() const;
    void set_process_unhandled_key_input(bool p_enable);
    bool is_processing_unhandled_key_input() const;
    void set_process_mode(ProcessMode p_mode);
    ProcessMode get_process_mode() const;
    // Answers for the process mode and the pause only. Whether a callback is wanted at all is a
    // separate flag, such as is_processing, and both must hold for it to run.
    bool can_process() const;
    double get_process_delta_time() const;
    double get_physics_process_delta_time() const;

    void add_to_group(const StringName &p_group, bool p_persistent = false);
    void remove_from_group(const StringName &p_group);
    bool is_in_group(const StringName &p_group) const;
    TypedArray<StringName> get_groups() const;

protected:
    static void _bind_methods();
    void _notification(int p_what);

    // Records which engine callbacks a registered class overrides itself.
    template <class T, class B> static void register_virtuals() {
        // T is the class being registered and B its base. Taking &T::_process here needs the
        // override to be public and not overloaded, or this does not compile. A new callback must
        // be added to this list, or overrides of it go unrecorded.
        register_virtual_override<T>("_process", &T::_process, &B::_process);
        register_virtual_override<T>("_physics_process", &T::_physics_process, &B::_physics_process);
        register_virtual_override<T>("_enter_tree", &T::_enter_tree, &B::_enter_tree);
        register_virtual_override<T>("_exit_tree", &T::_exit_tree, &B::_exit_tree);
        register_virtual_override<T>("_ready", &T::_ready, &B::_ready);
        register_virtual_override<T>("_input", &T::_input, &B::_input);
        register_virtual_override<T>("_shortcut_input", &T::_shortcut_input, &B::_shortcut_input);
        register_virtual_override<T>("_unhandled_input", &T::_unhandled_input, &B::_unhandled_input);
        register_virtual_override<T>("_unhandled_key_input", &T::_unhandled_key_input, &B::_unhandled_key_input);
        // The Object qualifier matters: the plain name would find this same template and recurse
        // without end.
        Object::register_virtuals<T, B>();
    }

    // A member pointer names the class that declares the function, so differing types mean T overrides it.
    template <class T, class MT, class MB> static void register_virtual_override(const char *p_virtual, MT, MB) {
        // If T overrides _process, &T::_process is a void (T::*)(double) and differs from the type
        // seen through B, so it is recorded. If T only inherits it, both pointers have the type of
        // the class that declared it and nothing is recorded for T, even where B itself overrides
        // it.
        if constexpr (!std::is_same_v<MT, MB>) {
            ClassDB::bind_virtual_method(T::get_class_static(), p_virtual, nullptr);
        }
    }

private:
    struct Group {
        StringName name;
        // Whether the membership is saved when the node is packed into a scene.
        bool persistent = false;
    };

    StringName name;
    Node *parent = nullptr;
    // Front internal children come first, then ordinary ones, then back internal ones. With 1
    // front, 3 ordinary and 2 back, the ordinary ones are at indices 1 to 3, so get_child(0)
    // without internals is children[1].
    std::vector<Node *> children;
    struct NameHash {
        size_t operator()(const StringName &p_name) const { return p_name.hash(); }
    };
    // The children by name, as the engine keeps them, so that names are checked and found without a walk.
    std::unordered_map<StringName, Node *, NameHash> children_by_name;
    // The ordinary children have no count of their own: they are what remains of the list after
    // these two, so a wrong count here shifts the group boundaries.
    int32_t internal_front_count = 0;
    int32_t internal_back_count = 0;
    InternalMode internal_mode = INTERNAL_MODE_DISABLED;
    SceneTree *tree = nullptr;
    Viewport *viewport = nullptr;
    // An id instead of a pointer, so an owner that has been freed leaves nothing dangling; it has
    // to be looked up at each use.
    uint64_t owner_id = 0;
    String scene_file_path;
    std::vector<Group> groups;
    ProcessMode process_mode = PROCESS_MODE_INHERIT;
    // Set while this node walks its children, so the list cannot change under the walk.
    int blocked = 0;
    // True until the node first becomes ready; request_ready sets it again, so _ready runs once
    // more at the next entry into the tree.
    bool ready_first = true;
    bool ready_notified = false;
    bool processing = false;
    bool physics_processing = false;
    bool processing_internal = false;
    bool physics_processing_internal = false;
    bool processing_input = false;
    bool processing_shortcut_input = false;
    bool processing_unhandled_input = false;
    bool processing_unhandled_key_input = false;

    void _set_tree(SceneTree *p_tree);
    void _propagate_enter_tree();
    // Children become ready before their parent, so a _ready override can rely on the nodes below
    // it.
    void _propagate_ready();
    void _propagate_exit_tree();
    void _propagate_after_exit_tree();
    void _propagate_pause_notification(bool p_paused);
    void _notify_inheriting_subtree(int p_what);
    // Takes the pause state as an argument, so the same test can be asked for a state the tree is
    // not in.
    bool _can_process(bool p_paused) const;
    void _enable_overridden_processing();
    void _free_subtree();

    // The name must be settled before the child is inserted, because children_by_name has room for
    // one node per name.
    void _validate_child_name(Node *p_child, bool p_force_readable_name);
    StringName _generate_readable_child_name(const Node *p_child, const StringName &p_name) const;
    bool _has_other_child_named(const Node *p_child, const StringName &p_name) const;
    // Inserting and erasing have to keep the list, the name map and the two internal counts in
    // step.
    void _insert_child(Node *p_child, InternalMode p_internal);
    void _erase_child(Node *p_child);
    // Moves within the whole child list; the index is clamped to it.
    void _move_child(Node *p_child, int32_t p_to_index);
    // An index into the whole list, internal children included.
    int32_t _find_child_index(const Node *p_child) const;
    // First index and size of the children in the given internal group.
    int32_t _group_begin(InternalMode p_group) const;
    int32_t _group_size(InternalMode p_group) const;
    Node *_find_child_by_name(const StringName &p_name) const;
};

} // namespace godot
