#pragma once

#include <godot_cpp/classes/packed_scene.hpp>
#include <godot_cpp/classes/scene_state.hpp>

#include <vector>

namespace engine {

// What packing, the scene readers and tests do with a SceneState beyond the binding's API.
struct SceneStateAccess {
    struct Connection {
        godot::NodePath source;
        godot::StringName signal;
        godot::NodePath target;
        godot::StringName method;
        int32_t flags = 0;
        godot::Array binds;
        int32_t unbinds = 0;
    };

    // p_parent is the index of an earlier record, -1 for the root; a node that instances a scene has an empty type.
    static int32_t add_node(godot::SceneState &p_state, const godot::StringName &p_type,
                            const godot::StringName &p_name, int32_t p_parent,
                            const godot::Ref<godot::PackedScene> &p_instance = {});
    // The node's parent lies inside the scene that the record p_parent instances, at p_subpath from it.
    static void set_node_parent_subpath(godot::SceneState &p_state, int32_t p_idx, const godot::NodePath &p_subpath);
    // The record changes a node that an instanced scene makes instead of making one.
    static void set_node_edits_instanced(godot::SceneState &p_state, int32_t p_idx);
    static bool node_edits_instanced(const godot::SceneState &p_state, int32_t p_idx);
    // p_line is where a scene file sets it; what instantiating cannot set is reported there. With p_names_nodes
    // the value is a node path (or an array of them) that instantiating turns into the node it leads to.
    static void add_node_property(godot::SceneState &p_state, int32_t p_idx, const godot::StringName &p_name,
                                  const godot::Variant &p_value, int p_line = 0, bool p_names_nodes = false);
    static void add_node_group(godot::SceneState &p_state, int32_t p_idx, const godot::StringName &p_group);
    static void set_node_index(godot::SceneState &p_state, int32_t p_idx, int32_t p_index);
    // Made, with CONNECT_PERSIST added, each time the scene is instantiated.
    static void add_connection(godot::SceneState &p_state, const Connection &p_connection);
    static void add_editable_instance(godot::SceneState &p_state, const godot::NodePath &p_path);
    static const std::vector<godot::NodePath> &editable_instances(const godot::SceneState &p_state);
    static void set_source_path(godot::SceneState &p_state, const godot::String &p_path);
    // Instantiating warns, once per model, that the scene stands in for an imported model.
    static void set_stands_in_for_model(godot::SceneState &p_state);
    static bool stands_in_for_model(const godot::SceneState &p_state);
    static void clear(godot::SceneState &p_state);
    // Whether instantiating can make a node of p_class; when it cannot, it makes a placeholder of
    // placeholder_class_under(the parent's class) instead, as the engine does.
    static bool is_node_class(const godot::StringName &p_class);
    static godot::StringName placeholder_class_under(const godot::StringName &p_parent_class);
    // A fresh node tree from the records; null (and nothing left behind) on failure.
    static godot::Node *instantiate(const godot::SceneState &p_state, godot::SceneState::GenEditState p_edit_state);

private:
    class Builder;
};

} // namespace engine
