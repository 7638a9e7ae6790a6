/*
 * Keeps a packed scene as flat lists of node and connection records, and builds live node trees
 * from them. SceneStateAccess fills the lists, root first and parents before children, and
 * SceneState's getters read them back by index. SceneStateAccess::instantiate gives the records to
 * a Builder, which makes the nodes in recorded order, then resolves the properties that name
 * nodes, connects the signals and sets up the local resource copies. A record's parent is an index
 * into the same list, so the order of the records must not change.
 */
#include <godot_cpp/classes/scene_state.hpp>

#include "core/io/read_diagnostics.h"
#include "core/object/property_assigner.h"
#include "scene/resources/local_scene_copies.h"
#include "scene/resources/scene_state_access.h"

#include <godot_cpp/classes/node.hpp>
#include <godot_cpp/classes/packed_scene.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>

#include <algorithm>

namespace godot {

SceneState::SceneState() = default;

SceneState::~SceneState() = default;

int32_t SceneState::get_node_count() const {
    return int32_t(nodes.size());
}

StringName SceneState::get_node_type(int32_t p_idx) const {
    // Here and in the getters below, an index out of range prints an error and gives an empty or
    // neutral value.
    ERR_FAIL_INDEX_V(p_idx, get_node_count(), StringName());
    return nodes[p_idx].type;
}

StringName SceneState::get_node_name(int32_t p_idx) const {
    ERR_FAIL_INDEX_V(p_idx, get_node_count(), StringName());
    return nodes[p_idx].name;
}

// Walks up the parent indices and puts each name in front of the text, stopping before the root,
// whose name is not part of the path. A node "Sword" with the subpath "Rig/Hand" under "Arm", a
// child of the root, gives "Arm/Rig/Hand/Sword". The root itself gives ".", and its parent an
// empty path.
NodePath SceneState::get_node_path(int32_t p_idx, bool p_for_parent) const {
    ERR_FAIL_INDEX_V(p_idx, get_node_count(), NodePath());
    if (p_for_parent && nodes[p_idx].parent < 0) {
        return NodePath();
    }
    // Node names cannot hold '/' or ':', so the text parses back into exactly these names.
    String text;
    for (int32_t current = p_idx; nodes[current].parent >= 0; current = nodes[current].parent) {
        const NodeRecord &record = nodes[current];
        String segment = record.name;
        // The true parent lies inside an instanced scene and has no record of its own, so the way
        // from the recorded parent down to it is added here.
        if (!record.parent_subpath.is_empty()) {
            segment = String(record.parent_subpath) + "/" + segment;
        }
        text = text.is_empty() ? segment : segment + "/" + text;
    }
    if (p_for_parent) {
        // Cutting the finished text keeps any subpath, which starting from the parent's record
        // would lose: "Arm/Rig/Hand/Sword" gives "Arm/Rig/Hand". With no slash left the parent is
        // the root, and the text becomes ".".
        const int64_t slash = text.rfind("/");
        text = slash < 0 ? String() : text.substr(0, slash);
    }
    return NodePath(text.is_empty() ? String(".") : text);
}

Ref<PackedScene> SceneState::get_node_instance(int32_t p_idx) const {
    ERR_FAIL_INDEX_V(p_idx, get_node_count(), Ref<PackedScene>());
    return nodes[p_idx].instance;
}

int32_t SceneState::get_node_property_count(int32_t p_idx) const {
    ERR_FAIL_INDEX_V(p_idx, get_node_count(), 0);
    return int32_t(nodes[p_idx].properties.size());
}

StringName SceneState::get_node_property_name(int32_t p_idx, int32_t p_prop_idx) const {
    ERR_FAIL_INDEX_V(p_idx, get_node_count(), StringName());
    // The node index is checked first, so the property count asked for here is that of a real
    // node.
    ERR_FAIL_INDEX_V(p_prop_idx, get_node_property_count(p_idx), StringName());
    return nodes[p_idx].properties[p_prop_idx].name;
}

Variant SceneState::get_node_property_value(int32_t p_idx, int32_t p_prop_idx) const {
    ERR_FAIL_INDEX_V(p_idx, get_node_count(), Variant());
    ERR_FAIL_INDEX_V(p_prop_idx, get_node_property_count(p_idx), Variant());
    // For a property that names nodes this is the recorded path or list of paths; nodes take their
    // place only in a built tree.
    return nodes[p_idx].properties[p_prop_idx].value;
}

PackedStringArray SceneState::get_node_groups(int32_t p_idx) const {
    ERR_FAIL_INDEX_V(p_idx, get_node_count(), PackedStringArray());
    PackedStringArray groups;
    for (const StringName &group : nodes[p_idx].groups) {
        groups.push_back(String(group));
    }
    return groups;
}

// The recorded place among the siblings, not the index of the record. A bad p_idx gives -1, which
// the Builder would read as no set place.
int32_t SceneState::get_node_index(int32_t p_idx) const {
    ERR_FAIL_INDEX_V(p_idx, get_node_count(), -1);
    return nodes[p_idx].index;
}

int32_t SceneState::get_connection_count() const {
    return int32_t(connections.size());
}

// Source and target are paths from the scene's root, as connect_signals looks them up.
NodePath SceneState::get_connection_source(int32_t p_idx) const {
    ERR_FAIL_INDEX_V(p_idx, get_connection_count(), NodePath());
    return connections[p_idx].source;
}

StringName SceneState::get_connection_signal(int32_t p_idx) const {
    ERR_FAIL_INDEX_V(p_idx, get_connection_count(), StringName());
    return connections[p_idx].signal;
}

NodePath SceneState::get_connection_target(int32_t p_idx) const {
    ERR_FAIL_INDEX_V(p_idx, get_connection_count(), NodePath());
    return connections[p_idx].target;
}

StringName SceneState::get_connection_method(int32_t p_idx) const {
    ERR_FAIL_INDEX_V(p_idx, get_connection_count(), StringName());
    return connections[p_idx].method;
}

int32_t SceneState::get_connection_flags(int32_t p_idx) const {
    ERR_FAIL_INDEX_V(p_idx, get_connection_count(), 0);
    return connections[p_idx].flags;
}

Array SceneState::get_connection_binds(int32_t p_idx) const {
    ERR_FAIL_INDEX_V(p_idx, get_connection_count(), Array());
    return connections[p_idx].binds;
}

int32_t SceneState::get_connection_unbinds(int32_t p_idx) const {
    ERR_FAIL_INDEX_V(p_idx, get_connection_count(), 0);
    return connections[p_idx].unbinds;
}

void SceneState::_bind_methods() {
    ClassDB::bind_method(D_METHOD("get_node_count"), &SceneState::get_node_count);
    ClassDB::bind_method(D_METHOD("get_node_type", "idx"), &SceneState::get_node_type);
    ClassDB::bind_method(D_METHOD("get_node_name", "idx"), &SceneState::get_node_name);
    // for_parent defaults to false only for calls through ClassDB; C++ callers follow the
    // declaration.
    ClassDB::bind_method(D_METHOD("get_node_path", "idx", "for_parent"), &SceneState::get_node_path, DEFVAL(false));
    ClassDB::bind_method(D_METHOD("get_node_instance", "idx"), &SceneState::get_node_instance);
    ClassDB::bind_method(D_METHOD("get_node_property_count", "idx"), &SceneState::get_node_property_count);
    ClassDB::bind_method(D_METHOD("get_node_property_name", "idx", "prop_idx"), &SceneState::get_node_property_name);
    ClassDB::bind_method(D_METHOD("get_node_property_value", "idx", "prop_idx"), &SceneState::get_node_property_value);
    ClassDB::bind_method(D_METHOD("get_node_groups", "idx"), &SceneState::get_node_groups);
    ClassDB::bind_method(D_METHOD("get_node_index", "idx"), &SceneState::get_node_index);
    ClassDB::bind_method(D_METHOD("get_connection_count"), &SceneState::get_connection_count);
    ClassDB::bind_method(D_METHOD("get_connection_source", "idx"), &SceneState::get_connection_source);
    ClassDB::bind_method(D_METHOD("get_connection_signal", "idx"), &SceneState::get_connection_signal);
    ClassDB::bind_method(D_METHOD("get_connection_target", "idx"), &SceneState::get_connection_target);
    ClassDB::bind_method(D_METHOD("get_connection_method", "idx"), &SceneState::get_connection_method);
    ClassDB::bind_method(D_METHOD("get_connection_flags", "idx"), &SceneState::get_connection_flags);
    ClassDB::bind_method(D_METHOD("get_connection_binds", "idx"), &SceneState::get_connection_binds);
    ClassDB::bind_method(D_METHOD("get_connection_unbinds", "idx"), &SceneState::get_connection_unbinds);

    BIND_ENUM_CONSTANT(GEN_EDIT_STATE_DISABLED);
    BIND_ENUM_CONSTANT(GEN_EDIT_STATE_INSTANCE);
    BIND_ENUM_CONSTANT(GEN_EDIT_STATE_MAIN);
    BIND_ENUM_CONSTANT(GEN_EDIT_STATE_MAIN_INHERITED);
}

} // namespace godot

namespace engine {

using namespace godot;

// Builds one tree from one state and is then thrown away: its lists grow as it works, so build
// must not be called twice. It holds a reference to the state and pointers into its records, so
// the state must outlive it and stay unchanged meanwhile.
class SceneStateAccess::Builder {
public:
    Builder(const SceneState &p_state, SceneState::GenEditState p_edit_state)
        : state(p_state), edit_state(p_edit_state) {}

    // Gives the root of a finished tree, or null when some node could not be made. The passes
    // after the loop need every node in place, because a path may lead to a node recorded later
    // than the one that uses it.
    Node *build() {
        created.reserve(state.nodes.size());
        for (const SceneState::NodeRecord &record : state.nodes) {
            if (!build_record(record)) {
                if (!created.empty() && created.front() != nullptr) {
                    // Deleting the root also frees the nodes already added below it, so nothing
                    // built so far is left behind. When the root itself failed, the list is still
                    // empty.
                    memdelete(created.front());
                }
                return nullptr;
            }
        }
        resolve_node_properties();
        connect_signals();
        local_copies.set_up_copies();
        return created.front();
    }

private:
    const SceneState &state;
    // Used only to instantiate nested scenes in the same mode.
    SceneState::GenEditState edit_state;
    struct NodeProperty {
        Node *node;
        // Points into the state's own record, so the value is not copied.
        const SceneState::PropertyRecord *property;
        bool placeholder;
    };

    // Entry i belongs to record i, with null for a skipped node. Every path through build_record
    // that returns true must add exactly one entry, or later parent indices would point at the
    // wrong nodes.
    std::vector<Node *> created;
    LocalSceneCopies local_copies;
    // Properties put off by set_up until the whole tree exists.
    std::vector<NodeProperty> node_properties;

    // False only when the scene cannot be built at all; a node whose place has vanished is skipped.
    bool build_record(const SceneState::NodeRecord &p_record) {
        Node *parent = nullptr;
        if (p_record.parent >= 0 && !find_parent(p_record, parent)) {
            // The null keeps the indices in step. Children recorded under this node then find no
            // parent either and are skipped in turn.
            created.push_back(nullptr);
            return true;
        }
        // The node came with an instanced scene made earlier, so it is looked up by name and only
        // gets the recorded properties and groups; its name, owner and place stay as the instance
        // made them.
        if (p_record.edits_instanced) {
            Node *node = parent->get_node_or_null(NodePath(String(p_record.name)));
            if (node == nullptr) {
                WARN_PRINT("Node '" + String(p_record.name) +
                           "' was modified from inside an instance, but it has vanished.");
            } else {
                set_up(*node, p_record, false);
            }
            created.push_back(node);
            return true;
        }
        bool placeholder = false;
        Node *node = make_node(p_record, parent, placeholder);
        // Unlike a vanished parent, a nested scene that gives no node ends the whole build.
        if (node == nullptr) {
            return false;
        }
        node->set_name(p_record.name);
        // The properties and groups are applied while the node is still outside its parent, and
        // before it enters the created list, which set_up relies on to recognize the root.
        set_up(*node, p_record, placeholder);
        if (parent != nullptr) {
            parent->add_child(node);
            // Must follow add_child, because an owner has to be an ancestor of the node.
            node->set_owner(created.front());
            // A new child always lands last. With three children present it arrives at place 3,
            // and an index of 1 moves it there; a negative index or one past the end leaves it
            // last.
            if (p_record.index >= 0 && p_record.index < parent->get_child_count()) {
                parent->move_child(node, p_record.index);
            }
        }
        created.push_back(node);
        return true;
    }

    // Finds the live parent in two steps: the recorded index gives a built node, and the subpath,
    // if there is one, leads from it to a node inside an instance. The caller must have checked
    // that the record has a parent.
    bool find_parent(const SceneState::NodeRecord &p_record, Node *&r_parent) const {
        r_parent = created[size_t(p_record.parent)];
        if (r_parent != nullptr && !p_record.parent_subpath.is_empty()) {
            r_parent = r_parent->get_node_or_null(p_record.parent_subpath);
        }
        if (r_parent == nullptr) {
            // The created list has no entry for this node yet, so its size is the index of the
            // record being built.
            ERR_PRINT("Parent path '" + String(state.get_node_path(int32_t(created.size()), true)) + "' for node '" +
                      String(p_record.name) + "' has vanished when instantiating: '" + state.source_path + "'.");
        }
        return r_parent != nullptr;
    }

    // Tries a nested scene first, then the recorded class, and last a placeholder. Null means the
    // nested scene failed, and build then gives up; r_placeholder is set only in the last case.
    Node *make_node(const SceneState::NodeRecord &p_record, const Node *p_parent, bool &r_placeholder) const {
        if (p_record.instance.is_valid()) {
            // The two classes declare the same edit states as separate enums, hence the
            // conversion.
            Node *node = p_record.instance->instantiate(PackedScene::GenEditState(edit_state));
            ERR_FAIL_NULL_V_MSG(node, nullptr,
                                "Cannot instantiate the scene that node '" + String(p_record.name) + "' instances.");
            return node;
        }
        // Asked before making anything, so that an object of a class that is no Node is never built to be thrown away.
        if (is_node_class(p_record.type)) {
            return Object::cast_to<Node>(ClassDB::instantiate(p_record.type));
        }
        // A class that exists but is no node, or cannot be instantiated, skips this error and gets
        // only the warning below.
        if (!ClassDB::class_exists(p_record.type)) {
            ERR_PRINT("Cannot get class '" + String(p_record.type) + "'.");
        }
        ReadDiagnostics::note_unknown_class(p_record.type);
        WARN_PRINT("Node " + String(p_record.name) + " of type " + String(p_record.type) +
                   " cannot be created. A placeholder will be created instead.");
        r_placeholder = true;
        // A root has no parent, so the empty name leads to a plain Node.
        return Object::cast_to<Node>(ClassDB::instantiate(
            placeholder_class_under(p_parent != nullptr ? StringName(p_parent->get_class()) : StringName())));
    }

    // A placeholder takes what its own class has and drops the rest silently: its node was reported already.
    void set_up(Node &p_node, const SceneState::NodeRecord &p_record, bool p_placeholder) {
        // An empty list means that this node is the root itself, which is added only after its
        // set_up.
        Node *scene_root = created.empty() ? &p_node : created.front();
        for (const SceneState::PropertyRecord &property : p_record.properties) {
            if (property.names_nodes) {
                // Its value is a path, and the node it leads to may not be built yet;
                // resolve_node_properties assigns it later.
                node_properties.push_back(NodeProperty{&p_node, &property, p_placeholder});
            } else {
                // The value passes through local_copies with the scene's root, and build finishes
                // that work with set_up_copies at the end.
                assign(p_node, property, local_copies.localize(property.value, scene_root), p_placeholder);
            }
        }
        for (const StringName &group : p_record.groups) {
            // True makes the membership persistent, so it is kept when the node is packed into a
            // scene again.
            p_node.add_to_group(group, true);
        }
    }

    // Reports a failed assignment against the source file only when the property has a line there
    // and the node is of its real class; otherwise the value is set without a report.
    void assign(Node &p_node, const SceneState::PropertyRecord &p_property, const Variant &p_value,
                bool p_placeholder) const {
        if (p_property.line > 0 && !p_placeholder) {
            PropertyAssigner::assign_reporting(p_node, p_property.name, p_value, state.source_path, p_property.line);
        } else {
            p_node.set(p_property.name, p_value);
        }
    }

    // Paths lead from the node that has the property; a path that leads nowhere gives null.
    static Variant node_at(const Node &p_from, const Variant &p_path) {
        const NodePath path = p_path;
        // An empty path is a valid way to name no node, so it gives null without a lookup.
        return path.is_empty() ? Variant() : Variant(p_from.get_node_or_null(path));
    }

    // Second pass over the properties set_up put aside, in the order they were recorded. The value
    // is either one path or an array of them.
    void resolve_node_properties() const {
        for (const NodeProperty &entry : node_properties) {
            const Variant &paths = entry.property->value;
            Variant nodes = node_at(*entry.node, paths);
            if (paths.get_type() == Variant::ARRAY) {
                const Array list = paths;
                Array resolved;
                for (int64_t i = 0; i < list.size(); i++) {
                    // A path that finds nothing still adds its null, so the places in the list
                    // hold: paths to A, a missing node and B become A, null and B.
                    resolved.push_back(node_at(*entry.node, list[i]));
                }
                nodes = resolved;
            }
            assign(*entry.node, *entry.property, nodes, entry.placeholder);
        }
    }

    // Runs once the tree is complete, with both paths taken from the root. A connection whose
    // source or target is missing is reported and skipped, and the rest are still made.
    void connect_signals() const {
        Node *root = created.front();
        for (const SceneState::ConnectionRecord &connection : state.connections) {
            Node *source = root->get_node_or_null(connection.source);
            Node *target = root->get_node_or_null(connection.target);
            if (source == nullptr || target == nullptr) {
                ERR_PRINT("Cannot connect signal '" + String(connection.signal) + "' from '" +
                          String(connection.source) + "' to '" + String(connection.target) +
                          "': the node is not in the scene.");
                continue;
            }
            Callable callable(target, connection.method);
            if (!connection.binds.is_empty()) {
                // Bound arguments are added to the callable before connecting, since the signal
                // keeps the callable it is given.
                callable = callable.bindv(connection.binds);
            }
            // The persist flag is added to whatever flags were recorded, so that packing the tree
            // again keeps the connection.
            source->connect(connection.signal, callable, uint32_t(connection.flags) | Object::CONNECT_PERSIST);
        }
    }
};

// Both parts matter: an abstract node class passes the first test but cannot be made, and a
// resource class passes only the second.
bool SceneStateAccess::is_node_class(const StringName &p_class) {
    return ClassDB::is_parent_class(p_class, "Node") && ClassDB::can_instantiate(p_class);
}

// One of the parent's kind, so that the nodes below it still find the parent they expect.
StringName SceneStateAccess::placeholder_class_under(const StringName &p_parent_class) {
    // None of the three kinds derives from another, so their order has no effect. Under a Button
    // the answer is Control; under a plain Node, or with no parent, it is Node.
    for (const char *kind : {"Control", "Node2D", "Node3D"}) {
        if (!p_parent_class.is_empty() && ClassDB::is_parent_class(p_parent_class, kind)) {
            return kind;
        }
    }
    return "Node";
}

// Adds a record and gives its index, which the other calls here take as p_idx. A refused node
// gives -1 and changes nothing.
int32_t SceneStateAccess::add_node(SceneState &p_state, const StringName &p_type, const StringName &p_name,
                                   int32_t p_parent, const Ref<PackedScene> &p_instance) {
    // This is what lets the Builder look a parent up by index: with records 0 to 2 present, a new
    // one may name only -1 to 2.
    ERR_FAIL_COND_V_MSG(p_parent < -1 || p_parent >= p_state.get_node_count(), -1,
                        "The parent of node '" + String(p_name) + "' must be recorded before it.");
    // Compares two conditions that must agree: the parent is -1 exactly when the list is empty. A
    // second node with -1 is refused as another root.
    ERR_FAIL_COND_V_MSG((p_parent == -1) != p_state.nodes.empty(), -1,
                        "A scene has one root, recorded first; node '" + String(p_name) + "' breaks that.");
    SceneState::NodeRecord record;
    record.type = p_type;
    record.name = p_name;
    record.parent = p_parent;
    record.instance = p_instance;
    p_state.nodes.push_back(record);
    return p_state.get_node_count() - 1;
}

// The path leads on from the recorded parent to the true one, for a node placed inside an
// instanced scene.
void SceneStateAccess::set_node_parent_subpath(SceneState &p_state, int32_t p_idx, const NodePath &p_subpath) {
    ERR_FAIL_INDEX(p_idx, p_state.get_node_count());
    p_state.nodes[p_idx].parent_subpath = p_subpath;
}

// From then on build_record looks for an existing node of this name and makes none.
void SceneStateAccess::set_node_edits_instanced(SceneState &p_state, int32_t p_idx) {
    ERR_FAIL_INDEX(p_idx, p_state.get_node_count());
    p_state.nodes[p_idx].edits_instanced = true;
}

bool SceneStateAccess::node_edits_instanced(const SceneState &p_state, int32_t p_idx) {
    ERR_FAIL_INDEX_V(p_idx, p_state.get_node_count(), false);
    return p_state.nodes[p_idx].edits_instanced;
}

// p_line is the property's line in the source file, and 0 or less means that there is none to
// report. With p_names_nodes the value must be a path or an array of paths, which are resolved
// from the node itself.
void SceneStateAccess::add_node_property(SceneState &p_state, int32_t p_idx, const StringName &p_name,
                                         const Variant &p_value, int p_line, bool p_names_nodes) {
    ERR_FAIL_INDEX(p_idx, p_state.get_node_count());
    p_state.nodes[p_idx].properties.push_back(SceneState::PropertyRecord{p_name, p_value, p_line, p_names_nodes});
}

void SceneStateAccess::add_node_group(SceneState &p_state, int32_t p_idx, const StringName &p_group) {
    ERR_FAIL_INDEX(p_idx, p_state.get_node_count());
    p_state.nodes[p_idx].groups.push_back(p_group);
}

// Places the node among its siblings at the time it is added; children recorded later can still
// shift it.
void SceneStateAccess::set_node_index(SceneState &p_state, int32_t p_idx, int32_t p_index) {
    ERR_FAIL_INDEX(p_idx, p_state.get_node_count());
    p_state.nodes[p_idx].index = p_index;
}

// The fields are given by position, so they must keep the order in which ConnectionRecord declares
// them. Neither path is checked until the scene is built.
void SceneStateAccess::add_connection(SceneState &p_state, const Connection &p_connection) {
    p_state.connections.push_back(
        SceneState::ConnectionRecord{p_connection.source, p_connection.signal, p_connection.target, p_connection.method,
                                     p_connection.flags, p_connection.binds, p_connection.unbinds});
}

// Only recorded here and read back through editable_instances; the Builder does not consult the
// list.
void SceneStateAccess::add_editable_instance(SceneState &p_state, const NodePath &p_path) {
    p_state.editable_instances.push_back(p_path);
}

const std::vector<NodePath> &SceneStateAccess::editable_instances(const SceneState &p_state) {
    return p_state.editable_instances;
}

// Appears in error messages and property reports, and names the model in instantiate's warning.
void SceneStateAccess::set_source_path(SceneState &p_state, const String &p_path) {
    p_state.source_path = p_path;
}

void SceneStateAccess::set_stands_in_for_model(SceneState &p_state) {
    p_state.stands_in_for_model = true;
}

bool SceneStateAccess::stands_in_for_model(const SceneState &p_state) {
    return p_state.stands_in_for_model;
}

// Empties the three lists, so the next node added must be a root again. The source path and the
// model mark stay as they were.
void SceneStateAccess::clear(SceneState &p_state) {
    p_state.nodes.clear();
    p_state.connections.clear();
    p_state.editable_instances.clear();
}

Node *SceneStateAccess::instantiate(const SceneState &p_state, SceneState::GenEditState p_edit_state) {
    // With at least one record there is always a root, which the Builder's later passes take from
    // the front of its list.
    ERR_FAIL_COND_V_MSG(p_state.nodes.empty(), nullptr, "Cannot instantiate a scene that has no nodes.");
    if (p_state.stands_in_for_model) {
        ReadDiagnostics::note_model(p_state.source_path);
        // The first argument is the key, so each model is warned about once however often its
        // scene is instantiated.
        ReadDiagnostics::warning_once("model " + p_state.source_path,
                                      p_state.source_path + String(": the model is not imported headless: an empty ") +
                                          String(p_state.nodes.front().type) + " stands in for its nodes.");
    }
    // A new Builder for each call keeps the trees apart; the caller receives the root outside any
    // tree and owns it.
    return Builder(p_state, p_edit_state).build();
}

} // namespace engine
