/*
 * Packs a node tree into a SceneState and builds nodes back from it. Packing walks depth first
 * from the root, adds one entry per owned node, and stores just the properties that differ from a
 * base: the class defaults, or the root values of the instanced scene. One defaults cache is
 * passed through the whole walk, and a failure anywhere empties the state again. Instantiating
 * hands the state to SceneStateAccess, then marks the new root with this resource's path.
 */
#include <godot_cpp/classes/packed_scene.hpp>

#include "core/object/object_access.h"
#include "core/string/std_hash.h"
#include "scene/resources/scene_state_access.h"

#include <godot_cpp/classes/node.hpp>
#include <godot_cpp/classes/resource_loader.hpp>
#include <godot_cpp/classes/scene_state.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>

#include <unordered_map>

namespace godot {

namespace {

using PropertyValues = std::unordered_map<StringName, Variant>;
// Default values per class, read once per pack.
using DefaultsByClass = std::unordered_map<StringName, PropertyValues>;

// Both the defaults and the values compared with them are gathered through this filter, so the two
// sides cover properties chosen by the same rule.
template <class F> void for_each_stored_property(const Object &p_object, F p_visit) {
    for (const PropertyInfo &property : engine::ObjectAccess::property_list(p_object)) {
        if (property.usage & PROPERTY_USAGE_STORAGE) {
            p_visit(property.name);
        }
    }
}

// What a fresh object of the class holds, read from a temporary instance.
PropertyValues read_class_defaults(const StringName &p_class) {
    PropertyValues defaults;
    // With no defaults to compare against, record_changed_properties stores each stored property
    // of such a class.
    if (!ClassDB::can_instantiate(p_class)) {
        return defaults;
    }
    // The Variant must stay in scope while sample is used, because for a reference-counted object
    // it holds the only reference taken here.
    const Variant made = ClassDB::instantiate(p_class);
    Object *sample = made;
    for_each_stored_property(*sample, [&](const StringName &p_name) { defaults[p_name] = sample->get(p_name); });
    // A reference-counted sample goes with the Variant that holds it.
    if (Object::cast_to<RefCounted>(sample) == nullptr) {
        memdelete(sample);
    }
    return defaults;
}

// The returned reference stays valid while more classes are added, since unordered_map does not
// move its elements when it grows. An empty result is cached too.
const PropertyValues &class_defaults(DefaultsByClass &p_defaults, const StringName &p_class) {
    auto found = p_defaults.find(p_class);
    if (found == p_defaults.end()) {
        found = p_defaults.emplace(p_class, read_class_defaults(p_class)).first;
    }
    return found->second;
}

// What the root of an instanced scene holds before the outer scene changes anything.
PropertyValues scene_root_values(const PackedScene &p_scene, DefaultsByClass &p_defaults) {
    const Ref<SceneState> state = p_scene.get_state();
    // Node 0 is the scene's root. If it is itself an instance, the scene inherits from another,
    // and the recursion collects values from the innermost scene outwards.
    const Ref<PackedScene> inherited = state->get_node_instance(0);
    // This is a copy, so the overrides written below do not leak into the cached class defaults.
    PropertyValues values = inherited.is_valid() ? scene_root_values(*inherited.ptr(), p_defaults)
                                                 : class_defaults(p_defaults, state->get_node_type(0));
    for (int32_t i = 0; i < state->get_node_property_count(0); i++) {
        // Outer values replace inner ones: if the inherited scene sets a property to 2 and this
        // one sets it to 3, the result is 3.
        values[state->get_node_property_name(0, i)] = state->get_node_property_value(0, i);
    }
    return values;
}

void record_changed_properties(SceneState &p_state, int32_t p_idx, const Node &p_node, const PropertyValues &p_base) {
    for_each_stored_property(p_node, [&](const StringName &p_name) {
        const Variant value = p_node.get(p_name);
        const auto base = p_base.find(p_name);
        // A property equal to its base is left out and takes the base value again on
        // instantiation. One that the base does not know is stored whatever its value.
        if (base == p_base.end() || base->second != value) {
            engine::SceneStateAccess::add_node_property(p_state, p_idx, p_name, value);
        }
    });
}

// Returns the index of the new entry, which becomes the parent index of the node's children, or -1
// if the instanced scene fails to load.
int32_t record_node(SceneState &p_state, const Node &p_root, const Node &p_node, int32_t p_parent,
                    DefaultsByClass &p_defaults) {
    const String scene_file = p_node.get_scene_file_path();
    // The root is recorded by class even when it has a scene path. Otherwise, packing a scene that
    // came from a file would store it as an instance of that file.
    if (&p_node == &p_root || scene_file.is_empty()) {
        const StringName type(p_node.get_class());
        const int32_t idx = engine::SceneStateAccess::add_node(p_state, type, p_node.get_name(), p_parent);
        record_changed_properties(p_state, idx, p_node, class_defaults(p_defaults, type));
        return idx;
    }
    // The root of an instanced scene: the scene itself stands for its inner nodes.
    const Ref<PackedScene> instance = ResourceLoader::get_singleton()->load(scene_file, "PackedScene");
    ERR_FAIL_COND_V_MSG(instance.is_null(), -1,
                        "Cannot pack node '" + String(p_node.get_name()) + "': its scene '" + scene_file +
                            "' cannot be loaded.");
    const int32_t idx =
        engine::SceneStateAccess::add_node(p_state, StringName(), p_node.get_name(), p_parent, instance);
    record_changed_properties(p_state, idx, p_node, scene_root_values(*instance.ptr(), p_defaults));
    return idx;
}

// Nodes the root does not own (and everything below them) are not part of the scene.
Error pack_subtree(SceneState &p_state, const Node &p_root, const Node &p_node, int32_t p_parent,
                   DefaultsByClass &p_defaults) {
    const int32_t idx = record_node(p_state, p_root, p_node, p_parent, p_defaults);
    if (idx < 0) {
        return ERR_CANT_OPEN;
    }
    for (int32_t i = 0; i < p_node.get_child_count(); i++) {
        const Node *child = p_node.get_child(i);
        // With root A, child B owned by A, and C below B but owned by B, the walk records A and B
        // and skips C.
        if (child->get_owner() != &p_root) {
            continue;
        }
        const Error error = pack_subtree(p_state, p_root, *child, idx, p_defaults);
        if (error != OK) {
            return error;
        }
    }
    return OK;
}

} // namespace

PackedScene::PackedScene() {
    // The state exists from construction on, so the other methods use it without a null check.
    state.instantiate();
}

PackedScene::~PackedScene() = default;

Error PackedScene::pack(Node *p_path) {
    ERR_FAIL_NULL_V(p_path, ERR_INVALID_PARAMETER);
    // The state object is emptied and refilled, not replaced, so a reference obtained earlier from
    // get_state sees the new contents.
    engine::SceneStateAccess::clear(*state.ptr());
    DefaultsByClass defaults;
    const Error error = pack_subtree(*state.ptr(), *p_path, *p_path, -1, defaults);
    if (error != OK) {
        // Dropping the partly recorded nodes makes can_instantiate return false after a failed
        // pack.
        engine::SceneStateAccess::clear(*state.ptr());
    }
    return error;
}

Node *PackedScene::instantiate(GenEditState p_edit_state) const {
    ERR_FAIL_COND_V_MSG(!can_instantiate(), nullptr, "Cannot instantiate a scene that has no nodes.");
    Node *root = engine::SceneStateAccess::instantiate(*state.ptr(), SceneState::GenEditState(p_edit_state));
    if (root == nullptr) {
        return nullptr;
    }
    if (!get_path().is_empty()) {
        // This path is what makes record_node store the node as an instance when it is later
        // packed inside another scene. It is set before the notification so that handlers can
        // already read it.
        root->set_scene_file_path(get_path());
    }
    root->notification(Node::NOTIFICATION_SCENE_INSTANTIATED);
    return root;
}

bool PackedScene::can_instantiate() const {
    return state->get_node_count() > 0;
}

Ref<SceneState> PackedScene::get_state() const {
    return state;
}

void PackedScene::_bind_methods() {
    ClassDB::bind_method(D_METHOD("pack", "path"), &PackedScene::pack);
    ClassDB::bind_method(D_METHOD("instantiate", "edit_state"), &PackedScene::instantiate,
                         DEFVAL(GEN_EDIT_STATE_DISABLED));
    ClassDB::bind_method(D_METHOD("can_instantiate"), &PackedScene::can_instantiate);
    ClassDB::bind_method(D_METHOD("get_state"), &PackedScene::get_state);

    BIND_ENUM_CONSTANT(GEN_EDIT_STATE_DISABLED);
    BIND_ENUM_CONSTANT(GEN_EDIT_STATE_INSTANCE);
    BIND_ENUM_CONSTANT(GEN_EDIT_STATE_MAIN);
    BIND_ENUM_CONSTANT(GEN_EDIT_STATE_MAIN_INHERITED);
}

} // namespace godot
