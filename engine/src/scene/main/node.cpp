/*
 * Holds the node tree: child lists, names, paths, owners, entry to and exit from a scene tree,
 * processing flags and groups. add_child and remove_child change the list and the name map
 * together, then pass the branch through _set_tree, which runs the enter, ready and exit passes.
 * Entering goes parent first, ready and exit go children first. While a node's children are being
 * walked its blocked counter is raised, and the public calls that would change that list refuse to
 * run. Changes of shape or of a callback flag are reported to SceneTreeAccess.
 */
#include <godot_cpp/classes/node.hpp>

#include "core/extension/extension_call_profiler.h"
#include "core/object/class_db_access.h"
#include "scene/main/scene_tree_access.h"

#include <godot_cpp/classes/scene_tree.hpp>
#include <godot_cpp/classes/viewport.hpp>
#include <godot_cpp/classes/window.hpp>
#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/core/object.hpp>

#include <algorithm>

namespace godot {

namespace {

// Shared by every parent, as the engine does, so generated names are unique process-wide.
int64_t next_generated_name_number() {
    static int64_t counter = 1;
    // Incremented before being returned, so the first number handed out is 2.
    return ++counter;
}

bool is_invalid_name_character(char32_t p_char) {
    return p_char == '.' || p_char == ':' || p_char == '@' || p_char == '/' || p_char == '"' || p_char == '%';
}

String validated_node_name(const String &p_name) {
    // Works on a copy, so the caller's string keeps its text. Each bad character becomes one
    // underscore, which keeps the length: "a/b:c" turns into "a_b_c".
    String text = p_name;
    std::replace_if(text.ptrw(), text.ptrw() + text.length(), is_invalid_name_character, U'_');
    return text;
}

bool is_digit(char32_t p_char) {
    return p_char >= '0' && p_char <= '9';
}

String busy_parent_message(const char *p_method, const char *p_arguments) {
    return String("Parent node is busy setting up children, `") + p_method + "()` failed. Consider using `" + p_method +
           ".call_deferred(" + p_arguments + ")` instead.";
}

// The tree keeps lists of the nodes asking for each callback; a change that alters no flag keeps them.
void set_callback_flag(bool &r_flag, bool p_enable) {
    if (r_flag != p_enable) {
        r_flag = p_enable;
        engine::SceneTreeAccess::note_shape_changed();
    }
}

} // namespace

Node::Node() = default;

Node::~Node() = default;

// Empty defaults let _notification call these without asking whether a class overrides them.
void Node::_process(double) {}
void Node::_physics_process(double) {}
void Node::_enter_tree() {}
void Node::_exit_tree() {}
void Node::_ready() {}
void Node::_input(const Ref<InputEvent> &) {}
void Node::_shortcut_input(const Ref<InputEvent> &) {}
void Node::_unhandled_input(const Ref<InputEvent> &) {}
void Node::_unhandled_key_input(const Ref<InputEvent> &) {}

void Node::_notification(int p_what) {
    switch (p_what) {
    case NOTIFICATION_PROCESS: {
        // The scope object lives until the closing brace, so it covers the virtual call and is
        // closed before anything later runs.
        const engine::ExtensionCallScope scope(*this);
        _process(get_process_delta_time());
        break;
    }
    case NOTIFICATION_PHYSICS_PROCESS: {
        const engine::ExtensionCallScope scope(*this);
        _physics_process(get_physics_process_delta_time());
        break;
    }
    case NOTIFICATION_READY: {
        // Comes before _ready so that a set_process(false) made there wins. After request_ready
        // the next ready pass switches the overridden callbacks on again.
        _enable_overridden_processing();
        const engine::ExtensionCallScope scope(*this);
        _ready();
        break;
    }
    // Children are deleted along with their parent, so whoever deletes a node gives up the whole
    // branch.
    case NOTIFICATION_PREDELETE:
        _free_subtree();
        break;
    default:
        break;
    }
}

void Node::_free_subtree() {
    // Leaving the parent first runs the exit pass while the branch is whole, and the parent keeps
    // no pointer to a deleted node.
    if (parent != nullptr) {
        parent->remove_child(this);
    }
    // Last first, the reverse of creation.
    while (!children.empty()) {
        // Nothing is popped here: deleting a child makes it call remove_child on this node, and
        // that shortens the list and ends the loop.
        memdelete(children.back());
    }
}

void Node::_enable_overridden_processing() {
    struct Callback {
        StringName virtual_name;
        void (Node::*enable)(bool);
    };
    // Pairs each virtual with the setter of its flag, built once on first use. A new per-frame or
    // input callback needs a row here to be switched on by being overridden.
    static const Callback callbacks[] = {
        {"_input", &Node::set_process_input},
        {"_shortcut_input", &Node::set_process_shortcut_input},
        {"_unhandled_input", &Node::set_process_unhandled_input},
        {"_unhandled_key_input", &Node::set_process_unhandled_key_input},
        {"_process", &Node::set_process},
        {"_physics_process", &Node::set_physics_process},
    };
    const StringName class_name = _get_class_namev();
    for (const Callback &callback : callbacks) {
        // Flags are only switched on, so one enabled by hand without an override keeps its value.
        if (engine::ClassDBAccess::overrides_virtual(class_name, callback.virtual_name)) {
            (this->*callback.enable)(true);
        }
    }
}

// ---- names ----

void Node::set_name(const StringName &p_name) {
    const String validated = validated_node_name(String(p_name));
    // Checked before anything changes, so a refused name leaves the node and its parent's map as
    // they were.
    ERR_FAIL_COND_MSG(validated.is_empty(), "Node name cannot be empty.");
    if (parent != nullptr) {
        // The map is keyed by name, so the old entry has to go while the old name is still known.
        parent->children_by_name.erase(name);
    }
    name = StringName(validated);
    if (parent != nullptr) {
        // Passing true settles a clash with a number instead of an '@' name: renaming to "Enemy"
        // beside another "Enemy" gives "Enemy2". It must come before emplace, which does not
        // replace an existing key.
        parent->_validate_child_name(this, true);
        parent->children_by_name.emplace(name, this);
    }
    // The whole branch is told, because the paths of all descendants contain this name.
    propagate_notification(NOTIFICATION_PATH_RENAMED);
    if (is_inside_tree()) {
        emit_signal("renamed");
    }
}

StringName Node::get_name() const {
    return name;
}

bool Node::_has_other_child_named(const Node *p_child, const StringName &p_name) const {
    const auto found = children_by_name.find(p_name);
    // The child itself does not count, so a node may keep the name it already has.
    return found != children_by_name.end() && found->second != p_child;
}

void Node::_validate_child_name(Node *p_child, bool p_force_readable_name) {
    if (p_force_readable_name) {
        p_child->name = _generate_readable_child_name(p_child, p_child->name);
        return;
    }
    // A name that is present and free among the new siblings is kept, even one generated under an
    // earlier parent.
    if (!p_child->name.is_empty() && !_has_other_child_named(p_child, p_child->name)) {
        return;
    }
    // '@' cannot appear in names given by set_name, so generated names never clash with them.
    p_child->name = StringName(String("@") + p_child->get_class() + "@" + itos(next_generated_name_number()));
}

StringName Node::_generate_readable_child_name(const Node *p_child, const StringName &p_name) const {
    const String base = p_name.is_empty() ? p_child->get_class() : String(p_name);
    if (!_has_other_child_named(p_child, StringName(base))) {
        return StringName(base);
    }
    // Finds where the trailing digits begin, to count on from them. If "Enemy9" is taken, the stem
    // is "Enemy" and the first attempt "Enemy10"; "Slot07" goes on as "Slot8", since the zero is
    // lost in the number.
    int64_t digits_start = base.length();
    while (digits_start > 0 && is_digit(base[digits_start - 1])) {
        digits_start--;
    }
    const String stem = base.substr(0, digits_start);
    // An undecorated name continues with 2, which reads more naturally than 1.
    int64_t number = digits_start < base.length() ? base.substr(digits_start).to_int() + 1 : 2;
    StringName attempt(stem + itos(number));
    // Counts up until a name is free: with "Enemy", "Enemy2" and "Enemy3" taken, a further "Enemy"
    // becomes "Enemy4".
    while (_has_other_child_named(p_child, attempt)) {
        attempt = StringName(stem + itos(++number));
    }
    return attempt;
}

// ---- children ----

int32_t Node::_group_begin(InternalMode p_group) const {
    // One vector holds three runs in order: front internal, ordinary, back internal. With 1 front,
    // 3 ordinary and 1 back child they begin at 0, 1 and 4. The counters must match the vector for
    // this to hold.
    switch (p_group) {
    case INTERNAL_MODE_FRONT:
        return 0;
    case INTERNAL_MODE_BACK:
        return int32_t(children.size()) - internal_back_count;
    default:
        return internal_front_count;
    }
}

// The ordinary run has no counter of its own; it is what the two internal counts leave over.
int32_t Node::_group_size(InternalMode p_group) const {
    switch (p_group) {
    case INTERNAL_MODE_FRONT:
        return internal_front_count;
    case INTERNAL_MODE_BACK:
        return internal_back_count;
    default:
        return int32_t(children.size()) - internal_front_count - internal_back_count;
    }
}

void Node::_insert_child(Node *p_child, InternalMode p_internal) {
    // The end of the child's group, worked out before the list or the counters change. With 1
    // front, 3 ordinary and 1 back child, a new ordinary one goes to 4 and pushes the back one to
    // 5.
    const int32_t position = _group_begin(p_internal) + _group_size(p_internal);
    children.insert(children.begin() + position, p_child);
    // The name must already be unique here, since emplace leaves an existing entry in place and
    // the new child could not be found by name.
    children_by_name.emplace(p_child->name, p_child);
    engine::SceneTreeAccess::note_shape_changed();
    p_child->internal_mode = p_internal;
    if (p_internal == INTERNAL_MODE_FRONT) {
        internal_front_count++;
    } else if (p_internal == INTERNAL_MODE_BACK) {
        internal_back_count++;
    }
}

void Node::_erase_child(Node *p_child) {
    // The child's name and internal mode must still be those it was inserted with: one is the map
    // key, the other picks the counter to lower.
    children.erase(children.begin() + _find_child_index(p_child));
    children_by_name.erase(p_child->name);
    engine::SceneTreeAccess::note_shape_changed();
    if (p_child->internal_mode == INTERNAL_MODE_FRONT) {
        internal_front_count--;
    } else if (p_child->internal_mode == INTERNAL_MODE_BACK) {
        internal_back_count--;
    }
    // Set back to ordinary, so nothing of the old group stays with the removed node.
    p_child->internal_mode = INTERNAL_MODE_DISABLED;
}

// From the back: children are freed last first, so each is found at once.
int32_t Node::_find_child_index(const Node *p_child) const {
    // In [A, B, C] the search for B stops one step from the back, two steps before rend, giving 2
    // - 1 = 1. A node that is not in the list gives 0 - 1 = -1.
    return int32_t(children.rend() - std::find(children.rbegin(), children.rend(), p_child)) - 1;
}

Node *Node::_find_child_by_name(const StringName &p_name) const {
    const auto found = children_by_name.find(p_name);
    return found != children_by_name.end() ? found->second : nullptr;
}

// All checks come before the first change, so a refused call leaves both nodes untouched. After
// that the child is linked, enters the tree if there is one, and the parent is told last.
void Node::add_child(Node *p_node, bool p_force_readable_name, InternalMode p_internal) {
    ERR_FAIL_NULL(p_node);
    ERR_FAIL_COND_MSG(p_node == this, String("Can't add child '") + String(p_node->name) + "' to itself.");
    ERR_FAIL_COND_MSG(p_node->parent != nullptr, String("Can't add child '") + String(p_node->name) + "' to '" +
                                                     String(name) + "', already has a parent '" +
                                                     String(p_node->parent->name) + "'.");
    // A cycle would make the loops that follow parent pointers run forever.
    ERR_FAIL_COND_MSG(p_node->is_ancestor_of(this),
                      String("Can't add child '") + String(p_node->name) + "' to '" + String(name) +
                          "' as it would result in a cyclic dependency since '" + String(p_node->name) +
                          "' is already a parent of '" + String(name) + "'.");
    // A raised counter means a loop over this node's children is running, and inserting into the
    // vector could invalidate its iterators.
    ERR_FAIL_COND_MSG(blocked > 0, busy_parent_message("add_child", "child"));

    // Comes before insertion because _insert_child files the child under the name it has then.
    _validate_child_name(p_node, p_force_readable_name);
    _insert_child(p_node, p_internal);
    p_node->parent = this;
    p_node->notification(NOTIFICATION_PARENTED);
    // Outside a tree the branch is only linked; it enters later, together with this node. Inside
    // one, the enter pass, and the ready pass if due, finish before the child order is announced.
    if (tree != nullptr) {
        p_node->_set_tree(tree);
    }
    notification(NOTIFICATION_CHILD_ORDER_CHANGED);
    emit_signal("child_order_changed");
}

void Node::add_sibling(Node *p_sibling, bool p_force_readable_name) {
    ERR_FAIL_NULL(p_sibling);
    ERR_FAIL_COND_MSG(p_sibling == this, String("Can't add sibling '") + String(p_sibling->name) + "' to itself.");
    ERR_FAIL_NULL_MSG(parent, String("Can't add sibling '") + String(p_sibling->name) + "' to node '" + String(name) +
                                  "' without a parent.");
    ERR_FAIL_COND_MSG(parent->blocked > 0, busy_parent_message("add_sibling", "sibling"));
    // Using this node's own internal mode puts the sibling at the end of the same group, so the
    // move below stays inside that group.
    parent->add_child(p_sibling, p_force_readable_name, internal_mode);
    // add_child has checks of its own and may refuse without a return value; the parent pointer
    // shows whether the sibling really joined.
    if (p_sibling->parent == parent) {
        // If this node is at 2 and the sibling was appended at 5, it moves to 3, directly after
        // this node.
        parent->_move_child(p_sibling, parent->_find_child_index(this) + 1);
    }
}

void Node::remove_child(Node *p_node) {
    ERR_FAIL_NULL(p_node);
    ERR_FAIL_COND_MSG(blocked > 0, "Parent node is busy adding/removing children, `remove_child()` can't be called "
                                   "at this time. Consider using `remove_child.call_deferred(child)` instead.");
    ERR_FAIL_COND_MSG(p_node->parent != this, String("Cannot remove child node '") + String(p_node->name) +
                                                  "' as it is not a child of this node.");
    // Read now, because the exit pass clears the child's tree pointer.
    const bool was_inside_tree = p_node->is_inside_tree();
    // While the child exits, this node's children cannot change, as in the engine.
    blocked++;
    p_node->_set_tree(nullptr);
    blocked--;
    // Sent while the parent pointer and the list entry still stand, so a handler can still ask for
    // the old parent.
    p_node->notification(NOTIFICATION_UNPARENTED);
    _erase_child(p_node);
    p_node->parent = nullptr;
    notification(NOTIFICATION_CHILD_ORDER_CHANGED);
    emit_signal("child_order_changed");
    if (was_inside_tree) {
        // Comes last, so when tree_exited is emitted the removed node has neither tree nor parent.
        p_node->_propagate_after_exit_tree();
    }
}

void Node::move_child(Node *p_child_node, int32_t p_to_index) {
    ERR_FAIL_COND_MSG(blocked > 0, busy_parent_message("move_child", "child, index"));
    ERR_FAIL_NULL(p_child_node);
    ERR_FAIL_COND_MSG(p_child_node->parent != this, "Child is not a child of this node.");
    // Each internal group moves within itself; one past the end means the group's end.
    const InternalMode group = p_child_node->internal_mode;
    const int32_t size = _group_size(group);
    // Counts from the group's end: with 3 children in the group, -1 becomes 2.
    if (p_to_index < 0) {
        p_to_index += size;
    }
    ERR_FAIL_COND_MSG(p_to_index < 0 || p_to_index > size,
                      String("Invalid new child index: ") + itos(p_to_index) + ".");
    // An index equal to the size is lowered to the last place, so 3 in a group of 3 means 2; the
    // group's start then turns it into a list position.
    _move_child(p_child_node, _group_begin(group) + std::min(p_to_index, size - 1));
}

void Node::_move_child(Node *p_child, int32_t p_to_index) {
    const int32_t from = _find_child_index(p_child);
    // add_sibling may ask for one past the end when this node is already last, so the target is
    // held to the last slot.
    const int32_t to = std::min(p_to_index, int32_t(children.size()) - 1);
    if (from == to) {
        return;
    }
    // The target counts in the list after the removal: moving A to 2 in [A, B, C, D] first leaves
    // [B, C, D] and then gives [B, C, A, D].
    children.erase(children.begin() + from);
    children.insert(children.begin() + to, p_child);
    engine::SceneTreeAccess::note_shape_changed();
    blocked++;
    // Only children between the old and the new place have changed index. The block keeps handlers
    // from changing the list during the loop.
    for (int32_t i = std::min(from, to); i <= std::max(from, to); i++) {
        children[size_t(i)]->notification(NOTIFICATION_MOVED_IN_PARENT);
    }
    blocked--;
    notification(NOTIFICATION_CHILD_ORDER_CHANGED);
    emit_signal("child_order_changed");
}

Node *Node::get_child(int32_t p_idx, bool p_include_internal) const {
    if (p_include_internal) {
        const int32_t count = int32_t(children.size());
        // Negative indices count from the end, so -1 is the last child; one still negative after
        // the addition is refused.
        if (p_idx < 0) {
            p_idx += count;
        }
        ERR_FAIL_INDEX_V(p_idx, count, nullptr);
        return children[size_t(p_idx)];
    }
    const int32_t count = _group_size(INTERNAL_MODE_DISABLED);
    if (p_idx < 0) {
        p_idx += count;
    }
    ERR_FAIL_INDEX_V(p_idx, count, nullptr);
    // The front internal children come first in the list, so with two of them child 0 is read from
    // slot 2.
    return children[size_t(p_idx + internal_front_count)];
}

int32_t Node::get_child_count(bool p_include_internal) const {
    return p_include_internal ? int32_t(children.size()) : _group_size(INTERNAL_MODE_DISABLED);
}

TypedArray<Node> Node::get_children(bool p_include_internal) const {
    // The result is a separate list, so a caller can add or remove children while going through
    // it.
    TypedArray<Node> result;
    for (int32_t i = 0; i < get_child_count(p_include_internal); i++) {
        result.push_back(get_child(i, p_include_internal));
    }
    return result;
}

Node *Node::get_parent() const {
    return parent;
}

int32_t Node::get_index(bool p_include_internal) const {
    if (parent == nullptr) {
        return -1;
    }
    ERR_FAIL_COND_V_MSG(!p_include_internal && internal_mode != INTERNAL_MODE_DISABLED, -1,
                        "Node is internal. Can't get index with 'include_internal' being false.");
    const int32_t index = parent->_find_child_index(this);
    // Taking off the front group makes this the inverse of get_child without internal children:
    // slot 2 behind two front children is index 0.
    return p_include_internal ? index : index - parent->internal_front_count;
}

// ---- paths ----

bool Node::has_node(const NodePath &p_path) const {
    return get_node_or_null(p_path) != nullptr;
}

Node *Node::get_node_or_null(const NodePath &p_path) const {
    if (p_path.is_empty()) {
        return nullptr;
    }
    // Outside a tree the topmost parent is not a scene root, so an absolute path has nothing to
    // start from.
    ERR_FAIL_COND_V_MSG(!is_inside_tree() && p_path.is_absolute(), nullptr,
                        "Can't use get_node() with absolute paths from outside the active scene tree.");
    const Node *top = this;
    while (top->parent != nullptr) {
        top = top->parent;
    }
    // An absolute path starts above the root, where the only name is the root's own.
    const Node *current = p_path.is_absolute() ? nullptr : this;
    static const StringName here(".");
    static const StringName up("..");
    // Follows one name at a time and gives up at the first miss. For "/root/Main", current starts
    // as null, "root" is compared with the top node's name, and "Main" is looked up among its
    // children.
    for (int64_t i = 0; i < p_path.get_name_count(); i++) {
        const StringName segment = p_path.get_name(i);
        const Node *next = nullptr;
        if (segment == here) {
            next = current;
        } else if (segment == up) {
            // Going up from the top node, or from above it, ends the search with null.
            next = current != nullptr ? current->parent : nullptr;
        } else if (current == nullptr) {
            next = top->name == segment ? top : nullptr;
        } else {
            next = current->_find_child_by_name(segment);
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
    }
    // The walk uses const pointers because the method is const; the cast hands back the usual
    // mutable node.
    return const_cast<Node *>(current);
}

Node *Node::get_node_internal(const NodePath &p_path) const {
    // Same lookup as get_node_or_null, but a miss is reported as an error naming the starting
    // node, so use the other one where absence is normal.
    Node *node = get_node_or_null(p_path);
    if (unlikely(node == nullptr)) {
        // get_path would itself raise an error outside a tree, hence the plain name there, and the
        // class for a node without one.
        String description = is_inside_tree() ? String(get_path()) : String(name);
        if (description.is_empty()) {
            description = get_class();
        }
        if (p_path.is_absolute()) {
            ERR_FAIL_V_MSG(nullptr, String("Node not found: \"") + String(p_path) +
                                        "\" (absolute path attempted from \"" + description + "\").");
        }
        ERR_FAIL_V_MSG(nullptr,
                       String("Node not found: \"") + String(p_path) + "\" (relative to \"" + description + "\").");
    }
    return node;
}

NodePath Node::get_path() const {
    ERR_FAIL_COND_V_MSG(!is_inside_tree(), NodePath(), "Cannot get path of node as it is not in a scene tree.");
    // Names cannot hold '/' or ':', so the text parses back into exactly these names.
    String text;
    // Goes upwards and puts each name in front: "/Main" first, then "/root/Main".
    for (const Node *node = this; node != nullptr; node = node->parent) {
        text = String("/") + String(node->name) + text;
    }
    return NodePath(text);
}

bool Node::is_ancestor_of(Node *p_node) const {
    ERR_FAIL_NULL_V(p_node, false);
    // Starts at the parent, so a node is not its own ancestor.
    for (const Node *node = p_node->parent; node != nullptr; node = node->parent) {
        if (node == this) {
            return true;
        }
    }
    return false;
}

// ---- owner and scene ----

void Node::set_owner(Node *p_owner) {
    if (p_owner == nullptr) {
        owner_id = 0;
        return;
    }
    // Since a node is not its own ancestor, it cannot own itself either. A failed check leaves the
    // earlier owner in place.
    ERR_FAIL_COND_MSG(!p_owner->is_ancestor_of(this), "Invalid owner. Owner must be an ancestor in the tree.");
    owner_id = p_owner->get_instance_id();
}

// Held by id: an owner freed first simply reads back as null.
Node *Node::get_owner() const {
    return Object::cast_to<Node>(ObjectDB::get_instance(owner_id));
}

void Node::set_scene_file_path(const String &p_scene_file_path) {
    scene_file_path = p_scene_file_path;
}

String Node::get_scene_file_path() const {
    return scene_file_path;
}

// ---- tree membership ----

SceneTree *Node::get_tree() const {
    return tree;
}

bool Node::is_inside_tree() const {
    return tree != nullptr;
}

bool Node::is_node_ready() const {
    // The flag is cleared just before the ready notification, so this is already true inside
    // _ready.
    return !ready_first;
}

// Nothing runs at once: the ready pass reads the flag after the node next enters a tree.
void Node::request_ready() {
    ready_first = true;
}

Viewport *Node::get_viewport() const {
    return viewport;
}

Window *Node::get_window() const {
    // The node's viewport may itself be a window; if not, the nearest window above it is taken.
    for (Node *node = viewport; node != nullptr; node = node->parent) {
        if (Window *window = Object::cast_to<Window>(node)) {
            return window;
        }
    }
    return nullptr;
}

void Node::_set_tree(SceneTree *p_tree) {
    // The old tree is left completely before the new one is stored, because the exit pass still
    // uses the old pointer.
    if (tree != nullptr) {
        _propagate_exit_tree();
    }
    tree = p_tree;
    if (tree != nullptr) {
        _propagate_enter_tree();
        // If the parent has not begun its own ready pass, that pass will reach this node later.
        // Running it here as well would make the node ready before its time.
        if (parent == nullptr || parent->ready_notified) {
            _propagate_ready();
        }
    }
}

void Node::_propagate_enter_tree() {
    if (parent != nullptr) {
        // Only the top of the branch gets its tree from _set_tree; each node below copies it from
        // its parent, which has entered already.
        tree = parent->tree;
    }
    // A viewport is its own viewport, and the nodes below it inherit that; others take their
    // parent's.
    viewport = Object::cast_to<Viewport>(this);
    if (viewport == nullptr && parent != nullptr) {
        viewport = parent->viewport;
    }
    // The tree and viewport are set by now, so handlers can use both, but the children already
    // present have not entered yet.
    notification(NOTIFICATION_ENTER_TREE);
    {
        const engine::ExtensionCallScope scope(*this);
        _enter_tree();
    }
    emit_signal("tree_entered");
    engine::SceneTreeAccess::node_added(*tree, this);
    if (parent != nullptr) {
        parent->emit_signal("child_entered_tree", this);
    }
    blocked++;
    for (Node *child : children) {
        // A child added by a handler above entered the tree at once through add_child; without
        // this test it would enter twice.
        if (!child->is_inside_tree()) {
            child->_propagate_enter_tree();
        }
    }
    blocked--;
}

void Node::_propagate_ready() {
    // Set first, so a child added in this node's _ready finds the parent marked and gets its own
    // ready pass immediately.
    ready_notified = true;
    blocked++;
    // Children go first, so _ready can count on the nodes below being ready.
    for (Node *child : children) {
        child->_propagate_ready();
    }
    blocked--;
    // Sent on each entry, whereas the ready notification below needs ready_first to be set.
    notification(NOTIFICATION_POST_ENTER_TREE);
    if (ready_first) {
        // Cleared before the notification, so a request_ready made inside _ready survives for the
        // next entry.
        ready_first = false;
        notification(NOTIFICATION_READY);
        emit_signal("ready");
    }
}

void Node::_propagate_exit_tree() {
    blocked++;
    // Last child first and children before the node, undoing the enter pass in reverse. The tree
    // pointer stays valid throughout, so _exit_tree can still reach the tree.
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        (*child)->_propagate_exit_tree();
    }
    blocked--;
    {
        const engine::ExtensionCallScope scope(*this);
        _exit_tree();
    }
    emit_signal("tree_exiting");
    // The second argument reverses the order through the class hierarchy, so derived classes clean
    // up before their bases.
    notification(NOTIFICATION_EXIT_TREE, true);
    // Has to come before the pointer is cleared, as it dereferences the tree.
    engine::SceneTreeAccess::node_removed(*tree, this);
    if (parent != nullptr) {
        parent->emit_signal("child_exiting_tree", this);
    }
    viewport = nullptr;
    // Makes the next entry wait again: children entering with this node get ready through its
    // pass, not on their own.
    ready_notified = false;
    tree = nullptr;
}

void Node::_propagate_after_exit_tree() {
    // An owner outside the branch that left is no longer an ancestor.
    const Node *owner = get_owner();
    // The branch is detached by now, so the walk up ends at its top; an owner inside the branch is
    // still found and stays.
    if (owner != nullptr && !owner->is_ancestor_of(this)) {
        owner_id = 0;
    }
    blocked++;
    for (auto child = children.rbegin(); child != children.rend(); ++child) {
        (*child)->_propagate_after_exit_tree();
    }
    blocked--;
    // Children emit theirs first, so the signal from the removed node is the last of the branch.
    emit_signal("tree_exited");
}

void Node::queue_free() {
    // A node outside any tree has no queue of its own, so the global scene tree takes it.
    SceneTree *target = tree != nullptr ? tree : engine::SceneTreeAccess::get_singleton();
    ERR_FAIL_NULL_MSG(target, "Can't queue free a node when no SceneTree is available.");
    target->queue_delete(this);
}

void Node::propagate_notification(int32_t p_what) {
    // The node hears it before its children, and these in list order, internal ones included. A
    // handler on this node may still change the children, as the block starts afterwards.
    notification(p_what);
    blocked++;
    for (Node *child : children) {
        child->propagate_notification(p_what);
    }
    blocked--;
}

// ---- processing ----

void Node::set_process(bool p_enable) {
    // These setters share one helper, so setting a flag to the value it already has costs no
    // rebuild in the tree.
    set_callback_flag(processing, p_enable);
}
bool Node::is_processing() const {
    return processing;
}
void Node::set_physics_process(bool p_enable) {
    set_callback_flag(physics_processing, p_enable);
}
bool Node::is_physics_processing() const {
    return physics_processing;
}
void Node::set_process_internal(bool p_enable) {
    set_callback_flag(processing_internal, p_enable);
}
bool Node::is_processing_internal() const {
    return processing_internal;
}
void Node::set_physics_process_internal(bool p_enable) {
    set_callback_flag(physics_processing_internal, p_enable);
}
bool Node::is_physics_processing_internal() const {
    return physics_processing_internal;
}
void Node::set_process_input(bool p_enable) {
    set_callback_flag(processing_input, p_enable);
}
bool Node::is_processing_input() const {
    return processing_input;
}
void Node::set_process_shortcut_input(bool p_enable) {
    set_callback_flag(processing_shortcut_input, p_enable);
}
bool Node::is_processing_shortcut_input() const {
    return processing_shortcut_input;
}
void Node::set_process_unhandled_input(bool p_enable) {
    set_callback_flag(processing_unhandled_input, p_enable);
}
bool Node::is_processing_unhandled_input() const {
    return processing_unhandled_input;
}
void Node::set_process_unhandled_key_input(bool p_enable) {
    set_callback_flag(processing_unhandled_key_input, p_enable);
}
bool Node::is_processing_unhandled_key_input() const {
    return processing_unhandled_key_input;
}

void Node::set_process_mode(ProcessMode p_mode) {
    if (process_mode == p_mode) {
        return;
    }
    // Only stored here, because outside a tree there is no pause state to compare and can_process
    // would raise an error.
    if (!is_inside_tree()) {
        process_mode = p_mode;
        return;
    }
    // A top node inside a tree has nothing to inherit from.
    ERR_FAIL_COND_MSG(p_mode == PROCESS_MODE_INHERIT && parent == nullptr,
                      "The root node can't be set to Inherit process mode.");
    // The effective state is compared before and after: in a running tree, going from pausable to
    // always sends nothing, while going to disabled sends the paused notification.
    const bool could_process = can_process();
    process_mode = p_mode;
    const bool can_now = can_process();
    if (could_process != can_now) {
        _notify_inheriting_subtree(can_now ? NOTIFICATION_UNPAUSED : NOTIFICATION_PAUSED);
    }
}

void Node::_notify_inheriting_subtree(int p_what) {
    notification(p_what);
    blocked++;
    for (Node *child : children) {
        // A child with a mode of its own is not affected, and neither is anything that inherits
        // from it, so the descent stops there.
        if (child->process_mode == PROCESS_MODE_INHERIT) {
            child->_notify_inheriting_subtree(p_what);
        }
    }
    blocked--;
}

Node::ProcessMode Node::get_process_mode() const {
    return process_mode;
}

bool Node::can_process() const {
    ERR_FAIL_COND_V(!is_inside_tree(), false);
    return _can_process(tree->is_paused());
}

bool Node::_can_process(bool p_paused) const {
    const Node *node = this;
    // The nearest node with a mode of its own decides, so an inheriting node under an
    // always-running parent goes on during a pause.
    while (node->process_mode == PROCESS_MODE_INHERIT && node->parent != nullptr) {
        node = node->parent;
    }
    switch (node->process_mode) {
    case PROCESS_MODE_DISABLED:
        return false;
    case PROCESS_MODE_ALWAYS:
        return true;
    case PROCESS_MODE_WHEN_PAUSED:
        return p_paused;
    default:
        // A top node left at INHERIT behaves as the root does: pausable.
        return !p_paused;
    }
}

void Node::_propagate_pause_notification(bool p_paused) {
    // Takes the old state to be the opposite of the new one, so this is meant for a real flip of
    // the pause. Reading it from the argument makes the result independent of what the tree
    // reports meanwhile.
    const bool could_process = _can_process(!p_paused);
    const bool can_now = _can_process(p_paused);
    if (could_process && !can_now) {
        notification(NOTIFICATION_PAUSED);
    } else if (!could_process && can_now) {
        notification(NOTIFICATION_UNPAUSED);
    }
    blocked++;
    // Each child is visited whatever its mode, since one that runs only when paused changes the
    // opposite way to its parent.
    for (Node *child : children) {
        child->_propagate_pause_notification(p_paused);
    }
    blocked--;
}

double Node::get_process_delta_time() const {
    // Zero outside a tree, so callers need no check of their own.
    return tree != nullptr ? engine::SceneTreeAccess::process_time(*tree) : 0.0;
}

double Node::get_physics_process_delta_time() const {
    return tree != nullptr ? engine::SceneTreeAccess::physics_process_time(*tree) : 0.0;
}

// ---- groups ----

void Node::add_to_group(const StringName &p_group, bool p_persistent) {
    ERR_FAIL_COND_MSG(p_group.is_empty(), "Group name cannot be empty.");
    // Adding twice keeps a single entry, and the persistent setting of the first call stays in
    // force.
    if (is_in_group(p_group)) {
        return;
    }
    groups.push_back(Group{p_group, p_persistent});
}

void Node::remove_from_group(const StringName &p_group) {
    // Removing a group the node is not in changes nothing, and the other groups keep their order.
    groups.erase(
        std::remove_if(groups.begin(), groups.end(), [&](const Group &group) { return group.name == p_group; }),
        groups.end());
}

bool Node::is_in_group(const StringName &p_group) const {
    return std::any_of(groups.begin(), groups.end(), [&](const Group &group) { return group.name == p_group; });
}

TypedArray<StringName> Node::get_groups() const {
    TypedArray<StringName> result;
    for (const Group &group : groups) {
        result.push_back(group.name);
    }
    return result;
}

// ---- class registration ----

void Node::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_name", "name"), &Node::set_name);
    ClassDB::bind_method(D_METHOD("get_name"), &Node::get_name);
    // Default values fill the trailing arguments, here a generated name on a clash and the
    // ordinary child group.
    ClassDB::bind_method(D_METHOD("add_child", "node", "force_readable_name", "internal"), &Node::add_child,
                         DEFVAL(false), DEFVAL(INTERNAL_MODE_DISABLED));
    ClassDB::bind_method(D_METHOD("add_sibling", "sibling", "force_readable_name"), &Node::add_sibling, DEFVAL(false));
    ClassDB::bind_method(D_METHOD("remove_child", "node"), &Node::remove_child);
    ClassDB::bind_method(D_METHOD("move_child", "child_node", "to_index"), &Node::move_child);
    ClassDB::bind_method(D_METHOD("get_child", "idx", "include_internal"), &Node::get_child, DEFVAL(false));
    ClassDB::bind_method(D_METHOD("get_child_count", "include_internal"), &Node::get_child_count, DEFVAL(false));
    ClassDB::bind_method(D_METHOD("get_children", "include_internal"), &Node::get_children, DEFVAL(false));
    ClassDB::bind_method(D_METHOD("get_parent"), &Node::get_parent);
    ClassDB::bind_method(D_METHOD("get_index", "include_internal"), &Node::get_index, DEFVAL(false));
    ClassDB::bind_method(D_METHOD("has_node", "path"), &Node::has_node);
    // Bound as get_node although the method is get_node_internal, so script callers get the
    // version that reports a missing node.
    ClassDB::bind_method(D_METHOD("get_node", "path"), &Node::get_node_internal);
    ClassDB::bind_method(D_METHOD("get_node_or_null", "path"), &Node::get_node_or_null);
    ClassDB::bind_method(D_METHOD("get_path"), &Node::get_path);
    ClassDB::bind_method(D_METHOD("is_ancestor_of", "node"), &Node::is_ancestor_of);
    ClassDB::bind_method(D_METHOD("set_owner", "owner"), &Node::set_owner);
    ClassDB::bind_method(D_METHOD("get_owner"), &Node::get_owner);
    ClassDB::bind_method(D_METHOD("set_scene_file_path", "scene_file_path"), &Node::set_scene_file_path);
    ClassDB::bind_method(D_METHOD("get_scene_file_path"), &Node::get_scene_file_path);
    ClassDB::bind_method(D_METHOD("get_tree"), &Node::get_tree);
    ClassDB::bind_method(D_METHOD("is_inside_tree"), &Node::is_inside_tree);
    ClassDB::bind_method(D_METHOD("is_node_ready"), &Node::is_node_ready);
    ClassDB::bind_method(D_METHOD("request_ready"), &Node::request_ready);
    ClassDB::bind_method(D_METHOD("get_viewport"), &Node::get_viewport);
    ClassDB::bind_method(D_METHOD("get_window"), &Node::get_window);
    ClassDB::bind_method(D_METHOD("queue_free"), &Node::queue_free);
    ClassDB::bind_method(D_METHOD("propagate_notification", "what"), &Node::propagate_notification);
    ClassDB::bind_method(D_METHOD("set_process", "enable"), &Node::set_process);
    ClassDB::bind_method(D_METHOD("is_processing"), &Node::is_processing);
    ClassDB::bind_method(D_METHOD("set_physics_process", "enable"), &Node::set_physics_process);
    ClassDB::bind_method(D_METHOD("is_physics_processing"), &Node::is_physics_processing);
    ClassDB::bind_method(D_METHOD("set_process_internal", "enable"), &Node::set_process_internal);
    ClassDB::bind_method(D_METHOD("is_processing_internal"), &Node::is_processing_internal);
    ClassDB::bind_method(D_METHOD("set_physics_process_internal", "enable"), &Node::set_physics_process_internal);
    ClassDB::bind_method(D_METHOD("is_physics_processing_internal"), &Node::is_physics_processing_internal);
    ClassDB::bind_method(D_METHOD("set_process_input", "enable"), &Node::set_process_input);
    ClassDB::bind_method(D_METHOD("is_processing_input"), &Node::is_processing_input);
    ClassDB::bind_method(D_METHOD("set_process_shortcut_input", "enable"), &Node::set_process_shortcut_input);
    ClassDB::bind_method(D_METHOD("is_processing_shortcut_input"), &Node::is_processing_shortcut_input);
    ClassDB::bind_method(D_METHOD("set_process_unhandled_input", "enable"), &Node::set_process_unhandled_input);
    ClassDB::bind_method(D_METHOD("is_processing_unhandled_input"), &Node::is_processing_unhandled_input);
    ClassDB::bind_method(D_METHOD("set_process_unhandled_key_input", "enable"), &Node::set_process_unhandled_key_input);
    ClassDB::bind_method(D_METHOD("is_processing_unhandled_key_input"), &Node::is_processing_unhandled_key_input);
    ClassDB::bind_method(D_METHOD("set_process_mode", "mode"), &Node::set_process_mode);
    ClassDB::bind_method(D_METHOD("get_process_mode"), &Node::get_process_mode);
    ClassDB::bind_method(D_METHOD("can_process"), &Node::can_process);
    ClassDB::bind_method(D_METHOD("get_process_delta_time"), &Node::get_process_delta_time);
    ClassDB::bind_method(D_METHOD("get_physics_process_delta_time"), &Node::get_physics_process_delta_time);
    ClassDB::bind_method(D_METHOD("add_to_group", "group", "persistent"), &Node::add_to_group, DEFVAL(false));
    ClassDB::bind_method(D_METHOD("remove_from_group", "group"), &Node::remove_from_group);
    ClassDB::bind_method(D_METHOD("is_in_group", "group"), &Node::is_in_group);
    ClassDB::bind_method(D_METHOD("get_groups"), &Node::get_groups);

    // With no usage flags these properties are neither saved nor shown in the editor, but get and
    // set still work by name.
    ADD_PROPERTY(PropertyInfo(Variant::STRING_NAME, "name", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_NONE), "set_name",
                 "get_name");
    ADD_PROPERTY(PropertyInfo(Variant::STRING, "scene_file_path", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_NONE),
                 "set_scene_file_path", "get_scene_file_path");
    ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "owner", PROPERTY_HINT_RESOURCE_TYPE, "Node", PROPERTY_USAGE_NONE),
                 "set_owner", "get_owner");
    // The hint's names stand for 0, 1, 2 and so on, so their order must follow the values of the
    // enum.
    ADD_PROPERTY(
        PropertyInfo(Variant::INT, "process_mode", PROPERTY_HINT_ENUM, "Inherit,Pausable,When Paused,Always,Disabled"),
        "set_process_mode", "get_process_mode");

    BIND_ENUM_CONSTANT(PROCESS_MODE_INHERIT);
    BIND_ENUM_CONSTANT(PROCESS_MODE_PAUSABLE);
    BIND_ENUM_CONSTANT(PROCESS_MODE_WHEN_PAUSED);
    BIND_ENUM_CONSTANT(PROCESS_MODE_ALWAYS);
    BIND_ENUM_CONSTANT(PROCESS_MODE_DISABLED);
    BIND_ENUM_CONSTANT(INTERNAL_MODE_DISABLED);
    BIND_ENUM_CONSTANT(INTERNAL_MODE_FRONT);
    BIND_ENUM_CONSTANT(INTERNAL_MODE_BACK);

    // Shared by the two child signals, so both declare the same argument.
    const PropertyInfo node_argument(Variant::OBJECT, "node", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_DEFAULT, "Node");
    ADD_SIGNAL(MethodInfo("ready"));
    ADD_SIGNAL(MethodInfo("renamed"));
    ADD_SIGNAL(MethodInfo("tree_entered"));
    ADD_SIGNAL(MethodInfo("tree_exiting"));
    ADD_SIGNAL(MethodInfo("tree_exited"));
    ADD_SIGNAL(MethodInfo("child_entered_tree", node_argument));
    ADD_SIGNAL(MethodInfo("child_exiting_tree", node_argument));
    ADD_SIGNAL(MethodInfo("child_order_changed"));
}

} // namespace godot
