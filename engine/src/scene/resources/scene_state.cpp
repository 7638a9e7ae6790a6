#include <godot_cpp/classes/scene_state.hpp>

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
    ERR_FAIL_INDEX_V(p_idx, get_node_count(), StringName());
    return nodes[p_idx].type;
}

StringName SceneState::get_node_name(int32_t p_idx) const {
    ERR_FAIL_INDEX_V(p_idx, get_node_count(), StringName());
    return nodes[p_idx].name;
}

NodePath SceneState::get_node_path(int32_t p_idx, bool p_for_parent) const {
    ERR_FAIL_INDEX_V(p_idx, get_node_count(), NodePath());
    int32_t current = p_for_parent ? nodes[p_idx].parent : p_idx;
    if (current < 0) {
        return NodePath();
    }
    // Node names cannot hold '/' or ':', so the text parses back into exactly these names.
    String text;
    for (; nodes[current].parent >= 0; current = nodes[current].parent) {
        text = text.is_empty() ? String(nodes[current].name) : String(nodes[current].name) + "/" + text;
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
    ERR_FAIL_INDEX_V(p_prop_idx, get_node_property_count(p_idx), StringName());
    return nodes[p_idx].properties[p_prop_idx].first;
}

Variant SceneState::get_node_property_value(int32_t p_idx, int32_t p_prop_idx) const {
    ERR_FAIL_INDEX_V(p_idx, get_node_count(), Variant());
    ERR_FAIL_INDEX_V(p_prop_idx, get_node_property_count(p_idx), Variant());
    return nodes[p_idx].properties[p_prop_idx].second;
}

void SceneState::_bind_methods() {
    ClassDB::bind_method(D_METHOD("get_node_count"), &SceneState::get_node_count);
    ClassDB::bind_method(D_METHOD("get_node_type", "idx"), &SceneState::get_node_type);
    ClassDB::bind_method(D_METHOD("get_node_name", "idx"), &SceneState::get_node_name);
    ClassDB::bind_method(D_METHOD("get_node_path", "idx", "for_parent"), &SceneState::get_node_path, DEFVAL(false));
    ClassDB::bind_method(D_METHOD("get_node_instance", "idx"), &SceneState::get_node_instance);
    ClassDB::bind_method(D_METHOD("get_node_property_count", "idx"), &SceneState::get_node_property_count);
    ClassDB::bind_method(D_METHOD("get_node_property_name", "idx", "prop_idx"), &SceneState::get_node_property_name);
    ClassDB::bind_method(D_METHOD("get_node_property_value", "idx", "prop_idx"), &SceneState::get_node_property_value);

    BIND_ENUM_CONSTANT(GEN_EDIT_STATE_DISABLED);
    BIND_ENUM_CONSTANT(GEN_EDIT_STATE_INSTANCE);
    BIND_ENUM_CONSTANT(GEN_EDIT_STATE_MAIN);
    BIND_ENUM_CONSTANT(GEN_EDIT_STATE_MAIN_INHERITED);
}

} // namespace godot

namespace engine {

using namespace godot;

namespace {

Node *create_node(const StringName &p_type, const StringName &p_name, const Ref<PackedScene> &p_instance,
                  SceneState::GenEditState p_edit_state) {
    if (p_instance.is_valid()) {
        Node *node = p_instance->instantiate(PackedScene::GenEditState(p_edit_state));
        ERR_FAIL_NULL_V_MSG(node, nullptr,
                            "Cannot instantiate the scene that node '" + String(p_name) + "' instances.");
        return node;
    }
    // Checked first so that a class that is no Node is never built only to be thrown away.
    const bool is_node_class = ClassDB::can_instantiate(p_type) && ClassDB::is_parent_class(p_type, "Node");
    ERR_FAIL_COND_V_MSG(!is_node_class, nullptr,
                        "Node '" + String(p_name) + "' of type '" + String(p_type) +
                            "' cannot be created: it is not a known Node class.");
    return Object::cast_to<Node>(ClassDB::instantiate(p_type));
}

} // namespace

int32_t SceneStateAccess::add_node(SceneState &p_state, const StringName &p_type, const StringName &p_name,
                                   int32_t p_parent, const Ref<PackedScene> &p_instance) {
    ERR_FAIL_COND_V_MSG(p_parent < -1 || p_parent >= p_state.get_node_count(), -1,
                        "The parent of node '" + String(p_name) + "' must be recorded before it.");
    ERR_FAIL_COND_V_MSG((p_parent == -1) != p_state.nodes.empty(), -1,
                        "A scene has one root, recorded first; node '" + String(p_name) + "' breaks that.");
    p_state.nodes.push_back(SceneState::NodeRecord{p_type, p_name, p_parent, p_instance, {}});
    return p_state.get_node_count() - 1;
}

void SceneStateAccess::add_node_property(SceneState &p_state, int32_t p_idx, const StringName &p_name,
                                         const Variant &p_value) {
    ERR_FAIL_INDEX(p_idx, p_state.get_node_count());
    p_state.nodes[p_idx].properties.emplace_back(p_name, p_value);
}

void SceneStateAccess::clear(SceneState &p_state) {
    p_state.nodes.clear();
}

Node *SceneStateAccess::instantiate(const SceneState &p_state, SceneState::GenEditState p_edit_state) {
    ERR_FAIL_COND_V_MSG(p_state.nodes.empty(), nullptr, "Cannot instantiate a scene that has no nodes.");
    std::vector<Node *> created;
    created.reserve(p_state.nodes.size());
    LocalSceneCopies local_copies;
    for (const SceneState::NodeRecord &record : p_state.nodes) {
        Node *node = create_node(record.type, record.name, record.instance, p_edit_state);
        if (node == nullptr) {
            if (!created.empty()) {
                memdelete(created.front());
            }
            return nullptr;
        }
        node->set_name(record.name);
        Node *scene_root = created.empty() ? node : created.front();
        for (const auto &[name, value] : record.properties) {
            node->set(name, local_copies.localize(value, scene_root));
        }
        if (record.parent >= 0) {
            created[record.parent]->add_child(node);
            node->set_owner(created.front());
        }
        created.push_back(node);
    }
    local_copies.set_up_copies();
    return created.front();
}

} // namespace engine
