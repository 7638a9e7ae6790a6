/*
 * Checks parsed node, connection and editable sections, writes them into a SceneState, and works
 * out each node's class so that property values can be tested before anything is instantiated.
 * Nodes must come root first and parents before children, because a parent is looked up among the
 * nodes already recorded; a property goes to the node added last. The records run parallel to the
 * state's nodes, so one index serves both. A false result can leave the state half written, so
 * reading has to stop there.
 */
#include "scene/resources/text_scene_records.h"

#include "core/io/read_diagnostics.h"
#include "core/object/property_assigner.h"
#include "scene/resources/scene_state_access.h"

#include <godot_cpp/classes/packed_scene.hpp>
#include <godot_cpp/variant/packed_string_array.hpp>

#include <algorithm>

namespace engine {

using godot::NodePath;
using godot::PackedScene;
using godot::Ref;
using godot::String;
using godot::StringName;
using godot::Variant;

namespace {

// Instanced scenes nest no deeper than this; deeper chains are taken as unknown classes.
constexpr int MAX_INSTANCE_DEPTH = 64;

// Takes only the three text-like types, so a number or null is refused instead of being turned
// into text. On failure r_text keeps what it held.
bool read_text(const Variant &p_value, String &r_text) {
    const Variant::Type type = p_value.get_type();
    if (type != Variant::STRING && type != Variant::STRING_NAME && type != Variant::NODE_PATH) {
        return false;
    }
    r_text = p_value.operator String();
    return true;
}

// Follows roots that are themselves instances until one has a type: if the root instances a scene
// whose root is a Node3D, the answer is Node3D. Empty for a null scene, a scene without nodes, or
// a chain longer than the limit, which also ends a cycle.
StringName scene_root_class(Ref<PackedScene> p_scene) {
    for (int depth = 0; p_scene.is_valid() && depth < MAX_INSTANCE_DEPTH; depth++) {
        const Ref<godot::SceneState> state = p_scene->get_state();
        if (state->get_node_count() == 0) {
            return StringName();
        }
        if (state->get_node_instance(0).is_null()) {
            return state->get_node_type(0);
        }
        p_scene = state->get_node_instance(0);
    }
    return StringName();
}

// The editor writes the index as a string ("0"); older files as a number.
bool read_index(const Variant &p_value, int32_t &r_index) {
    String digits = p_value.get_type() == Variant::INT ? String::num_int64(int64_t(p_value)) : String();
    if (p_value.get_type() == Variant::STRING) {
        digits = p_value;
    }
    // Nine digits at most keep the value within int32_t. A negative number fails below on its
    // minus sign, and a value of another type arrives here as empty text.
    if (digits.is_empty() || digits.length() > 9) {
        return false;
    }
    for (int64_t i = 0; i < digits.length(); i++) {
        if (digits[i] < '0' || digits[i] > '9') {
            return false;
        }
    }
    r_index = int32_t(digits.to_int());
    return true;
}

// The root's path "." must not become a prefix: "." and "Arm" give "Arm", while "Arm" and "Hand"
// give "Arm/Hand". Parents are looked up by paths in this form.
String joined(const String &p_parent, const String &p_child) {
    return p_parent == "." ? p_child : p_parent + String("/") + p_child;
}

} // namespace

// Keeps a reference to p_state, which must outlive this object and hold no nodes yet, since record
// numbers are used as its node numbers.
TextSceneRecords::TextSceneRecords(godot::SceneState &p_state, const String &p_path)
    : state(p_state), scene_path(p_path) {}

// A node is made from a type or from an instanced scene or, with neither, changes a node that an
// instanced scene already makes. Whatever can be judged from the section and the earlier records
// is checked before the state is touched.
bool TextSceneRecords::add_node(const TextSectionReader::Entry &p_section, String &r_error) {
    String name;
    String type;
    if (!read_text(p_section.get("name"), name) || name.is_empty()) {
        r_error = "A [node] needs a name.";
        return false;
    }
    // Such a name would make its node's path lead somewhere else.
    if (name.find("/") >= 0 || name.find(":") >= 0 || name == "." || name == "..") {
        r_error = "'" + name + "' is no valid node name.";
        return false;
    }
    if (p_section.has("instance_placeholder")) {
        r_error = "Node '" + name + "' is an instance placeholder, which the layer does not load.";
        return false;
    }
    if (p_section.has("type") && (!read_text(p_section.get("type"), type) || type.is_empty())) {
        r_error = "The type of node '" + name + "' must be a class name.";
        return false;
    }
    Ref<PackedScene> instance;
    if (!read_instance(p_section, instance, r_error)) {
        return false;
    }
    if (!type.is_empty() && instance.is_valid()) {
        r_error = "Node '" + name + "' has both a type and an instance.";
        return false;
    }
    int32_t parent = -1;
    NodePath subpath;
    // Only the first node lacks a parent, so records[0] is the root, where the search in
    // find_parent ends at the latest.
    if (p_section.has("parent")) {
        String parent_path;
        if (records.empty()) {
            r_error = "The first node, '" + name + "', is the scene's root and has no parent.";
            return false;
        }
        if (!read_text(p_section.get("parent"), parent_path) ||
            !find_parent(parent_path, name, parent, subpath, r_error)) {
            // read_text sets no message while find_parent words its own, so an empty r_error tells
            // the two failures apart. This relies on r_error being empty on entry.
            r_error = r_error.is_empty() ? "The parent of node '" + name + "' must be a path." : r_error;
            return false;
        }
    } else if (!records.empty()) {
        r_error = "Node '" + name + "' has no parent, but the scene has its root already.";
        return false;
    }
    Record record = describe(p_section, type, instance, parent, subpath);
    const bool edits_instanced = type.is_empty() && instance.is_null();
    // Without type or instance the node must come from an instanced scene: either its parent's
    // record is marked instanced, or the path to its parent continues below that record.
    if (edits_instanced && (parent < 0 || !(records[parent].instanced || !subpath.is_empty()))) {
        r_error = "Node '" + name + "' has no type.";
        return false;
    }
    // Paths must be unique, not names: Left/Hand and Right/Hand can both exist, a second Left/Hand
    // cannot.
    if (record_by_path.count(record.path) != 0) {
        r_error = "Node '" + record.path + "' appears twice.";
        return false;
    }
    // From here until the end of the method the state has a node that records lacks. A failure in
    // between leaves the two out of step, so no further section may be added after it.
    const int32_t idx = SceneStateAccess::add_node(state, type, name, parent, instance);
    if (!subpath.is_empty()) {
        SceneStateAccess::set_node_parent_subpath(state, idx, subpath);
    }
    if (edits_instanced) {
        SceneStateAccess::set_node_edits_instanced(state, idx);
    }
    if (p_section.has("index")) {
        int32_t index = -1;
        if (!read_index(p_section.get("index"), index)) {
            r_error = "The index of node '" + name + "' must be a number of 0 or more.";
            return false;
        }
        SceneStateAccess::set_node_index(state, idx, index);
    }
    // read_node_paths fills the local record, so it has to run before the record is copied into
    // records.
    if (!read_groups(p_section, idx, r_error) || !read_node_paths(p_section, record, r_error)) {
        return false;
    }
    if (record.placeholder) {
        ReadDiagnostics::warning(scene_path, p_section.line,
                                 "Node '" + name + "' is of class '" + type + "', which cannot be made; a " +
                                     String(record.checked_class) + " takes its place.");
    }
    // find_parent uses this idx to index records, so each node added to the state needs exactly
    // one record, in the same order.
    record_by_path[record.path] = idx;
    records.push_back(record);
    return true;
}

bool TextSceneRecords::read_instance(const TextSectionReader::Entry &p_section, Ref<PackedScene> &r_instance,
                                     String &r_error) const {
    if (!p_section.has("instance")) {
        return true;
    }
    const Variant instance = p_section.get("instance");
    const String name = p_section.get("name");
    // A value that is null or no object gives a null pointer here; an object of another class is
    // handled separately so that the message can name its class.
    const godot::Object *object = instance;
    if (object == nullptr) {
        r_error = "Node '" + name + "' instances a scene that did not load.";
        return false;
    }
    r_instance = Ref<PackedScene>(instance);
    if (r_instance.is_null()) {
        r_error = "Node '" + name + "' instances a " + object->get_class() + ", not a PackedScene.";
        return false;
    }
    return true;
}

// Tries the whole path first, then cuts names off its end until a record matches. If only Car is
// recorded, as an instance, Car/Body/Door is tried as Car/Body, then Car, and gives the parent Car
// with the subpath Body/Door.
bool TextSceneRecords::find_parent(const String &p_parent, const String &p_name, int32_t &r_parent, NodePath &r_subpath,
                                   String &r_error) const {
    const auto exact = record_by_path.find(p_parent);
    if (exact != record_by_path.end()) {
        r_parent = exact->second;
        return true;
    }
    // The nearest recorded ancestor must be an instanced scene, which makes the rest of the path.
    String prefix = p_parent;
    while (true) {
        const int64_t slash = prefix.rfind("/");
        prefix = slash < 0 ? String(".") : prefix.substr(0, slash);
        const auto found = record_by_path.find(prefix);
        if (found != record_by_path.end()) {
            // The nearest match decides. A plain node brings no children of its own, so a path
            // below it that was not recorded does not exist, even if an instance lies further up.
            if (!records[found->second].instanced) {
                break;
            }
            r_parent = found->second;
            r_subpath = NodePath(prefix == "." ? p_parent : p_parent.substr(prefix.length() + 1));
            return true;
        }
        if (slash < 0) {
            break;
        }
    }
    r_error = "The parent '" + p_parent + "' of node '" + p_name + "' is not in the scene.";
    return false;
}

TextSceneRecords::Record TextSceneRecords::describe(const TextSectionReader::Entry &p_section, const StringName &p_type,
                                                    const Ref<PackedScene> &p_instance, int32_t p_parent,
                                                    const NodePath &p_subpath) const {
    Record record;
    const String name = p_section.get("name");
    String parent_path = p_parent < 0 ? String() : records[p_parent].path;
    // The subpath goes between parent and name: record Car, subpath Body and name Lamp give
    // Car/Body/Lamp.
    if (!p_subpath.is_empty()) {
        parent_path = joined(parent_path, String(p_subpath));
    }
    record.path = p_parent < 0 ? String(".") : joined(parent_path, name);
    record.parent = p_parent;
    record.instance = p_instance;
    if (p_instance.is_valid()) {
        record.instanced = true;
        record.checked_class = scene_root_class(p_instance);
    } else if (!p_type.is_empty()) {
        record.placeholder = !SceneStateAccess::is_node_class(p_type);
        // The parent's class matters only for choosing a placeholder. With a subpath the real
        // parent lies inside an instance and p_parent is just the record above it, so its class
        // has to be looked up.
        const StringName parent_class = p_parent < 0
                                            ? StringName()
                                            : (p_subpath.is_empty() ? records[p_parent].checked_class
                                                                    : instanced_class(p_parent, String(p_subpath)));
        record.checked_class = record.placeholder ? SceneStateAccess::placeholder_class_under(parent_class) : p_type;
    } else if (p_parent >= 0) {
        // A changed node counts as instanced too, so that nodes below it can be changed in turn.
        record.instanced = true;
        record.checked_class = instanced_class(p_parent, p_subpath.is_empty() ? name : joined(String(p_subpath), name));
    }
    return record;
}

StringName TextSceneRecords::instanced_class(int32_t p_anchor, const String &p_path) const {
    // The nearest record at or above p_anchor that instances a scene, and the path below it.
    const String target = joined(records[p_anchor].path, p_path);
    int32_t anchor = p_anchor;
    // p_anchor may be a record that only changes an instanced node and holds no scene. For
    // Car/Body and the path Door the climb ends at Car, and the target Car/Body/Door is cut to
    // Body/Door.
    while (anchor >= 0 && records[anchor].instance.is_null()) {
        anchor = records[anchor].parent;
    }
    if (anchor < 0) {
        return StringName();
    }
    const String &anchor_path = records[anchor].path;
    String path = anchor_path == "." ? target : target.substr(anchor_path.length() + 1);
    Ref<PackedScene> scene = records[anchor].instance;
    // Each round searches one scene. An exact path ends the search; otherwise an instance on the
    // way is entered with the rest of the path, so Body/Door continues as Door in the scene at
    // Body. If there is none, scene becomes null and the class stays unknown.
    for (int depth = 0; depth < MAX_INSTANCE_DEPTH && scene.is_valid(); depth++) {
        const Ref<godot::SceneState> inner = scene->get_state();
        Ref<PackedScene> nested;
        String nested_path;
        for (int32_t i = 0; i < inner->get_node_count(); i++) {
            const String node_path = inner->get_node_path(i);
            if (node_path == path) {
                return inner->get_node_instance(i).is_valid() ? scene_root_class(inner->get_node_instance(i))
                                                              : inner->get_node_type(i);
            }
            // The added slash keeps Body from matching Body2/Door. If several instances match, the
            // last one in node order is entered.
            if (inner->get_node_instance(i).is_valid() && node_path != "." &&
                path.begins_with(node_path + String("/"))) {
                nested = inner->get_node_instance(i);
                nested_path = path.substr(node_path.length() + 1);
            }
        }
        scene = nested;
        path = nested_path;
    }
    return StringName();
}

bool TextSceneRecords::read_groups(const TextSectionReader::Entry &p_section, int32_t p_idx, String &r_error) {
    if (!p_section.has("groups")) {
        return true;
    }
    const Variant groups = p_section.get("groups");
    bool valid = groups.get_type() == Variant::ARRAY;
    const godot::Array list = valid ? godot::Array(groups) : godot::Array();
    // A value that is no array leaves the list empty, and the first entry that is not text ends
    // the loop; both make the file malformed.
    for (int64_t i = 0; valid && i < list.size(); i++) {
        String group;
        valid = read_text(list[i], group);
        SceneStateAccess::add_node_group(state, p_idx, group);
    }
    if (!valid) {
        r_error = "The groups of node '" + String(p_section.get("name")) + "' must be an array of names.";
    }
    return valid;
}

// The editor lists the properties that take nodes, which it writes as paths.
bool TextSceneRecords::read_node_paths(const TextSectionReader::Entry &p_section, Record &r_record, String &r_error) {
    const Variant names = p_section.get("node_paths", godot::PackedStringArray());
    if (names.get_type() != Variant::PACKED_STRING_ARRAY && names.get_type() != Variant::ARRAY) {
        r_error = "The node_paths of node '" + String(p_section.get("name")) + "' must list property names.";
        return false;
    }
    const godot::Array list = names;
    for (int64_t i = 0; i < list.size(); i++) {
        r_record.node_path_properties.push_back(list[i]);
    }
    return true;
}

// Needs a node added before, as back() on an empty vector is undefined; has_nodes() tells. A bad
// value costs the property, not the file.
void TextSceneRecords::add_property(const TextSectionReader::Entry &p_assignment) {
    const Record &record = records.back();
    const int32_t idx = int32_t(records.size()) - 1;
    const StringName name(p_assignment.name);
    const auto &node_paths = record.node_path_properties;
    // Checked once the paths are nodes.
    if (std::find(node_paths.begin(), node_paths.end(), p_assignment.name) != node_paths.end()) {
        // The value is a path where the property takes a node, so checking its type now would turn
        // it down.
        SceneStateAccess::add_node_property(state, idx, name, p_assignment.value, p_assignment.line, true);
        return;
    }
    // With no known class there is nothing to check against, so the value is kept as it is.
    if (record.checked_class.is_empty()) {
        SceneStateAccess::add_node_property(state, idx, name, p_assignment.value, p_assignment.line);
        return;
    }
    const PropertyAssigner::Outcome outcome = PropertyAssigner::check(record.checked_class, name, p_assignment.value);
    if (outcome == PropertyAssigner::Outcome::WRONG_TYPE) {
        PropertyAssigner::report(outcome, record.checked_class, name, p_assignment.value, scene_path,
                                 p_assignment.line);
        return;
    }
    // What the class's own _set takes shows when the node is made, which reports the rest.
    if (outcome == PropertyAssigner::Outcome::APPLIED || !record.placeholder) {
        SceneStateAccess::add_node_property(state, idx, name, p_assignment.value, p_assignment.line);
    }
}

// Signal, from, to and method are required; flags and unbinds default to 0 and binds to an empty
// array. The two paths are not looked up among the records, so a connection to an absent node
// passes here.
bool TextSceneRecords::add_connection(const TextSectionReader::Entry &p_section, String &r_error) {
    SceneStateAccess::Connection connection;
    String source;
    String target;
    String signal;
    String method;
    if (!read_text(p_section.get("signal"), signal) || !read_text(p_section.get("from"), source) ||
        !read_text(p_section.get("to"), target) || !read_text(p_section.get("method"), method)) {
        r_error = "A [connection] needs a signal, from, to and method.";
        return false;
    }
    const Variant flags = p_section.get("flags", int64_t(0));
    const Variant binds = p_section.get("binds", godot::Array());
    const Variant unbinds = p_section.get("unbinds", int64_t(0));
    if (flags.get_type() != Variant::INT || binds.get_type() != Variant::ARRAY || unbinds.get_type() != Variant::INT) {
        r_error = "A [connection]'s flags and unbinds are integers and its binds an array.";
        return false;
    }
    if (int64_t(unbinds) != 0) {
        ReadDiagnostics::warning(scene_path, p_section.line,
                                 "The connection of '" + signal +
                                     "' drops arguments (unbinds), which the layer does not do; it passes them all.");
    }
    connection.source = NodePath(source);
    connection.target = NodePath(target);
    connection.signal = StringName(signal);
    connection.method = StringName(method);
    connection.flags = int32_t(int64_t(flags));
    connection.binds = binds;
    connection.unbinds = int32_t(int64_t(unbinds));
    SceneStateAccess::add_connection(state, connection);
    return true;
}

// The path is stored without checking that a recorded node has it.
bool TextSceneRecords::add_editable(const TextSectionReader::Entry &p_section, String &r_error) {
    String path;
    if (!read_text(p_section.get("path"), path)) {
        r_error = "An [editable] needs a path.";
        return false;
    }
    SceneStateAccess::add_editable_instance(state, NodePath(path));
    return true;
}

} // namespace engine
