#pragma once

#include <godot_cpp/classes/packed_scene.hpp>
#include <godot_cpp/classes/scene_state.hpp>

namespace engine {

// What packing, the scene readers and tests do with a SceneState beyond the binding's API.
struct SceneStateAccess {
    // p_parent is the index of an earlier record, -1 for the root; a node that instances a scene has an empty type.
    static int32_t add_node(godot::SceneState &p_state, const godot::StringName &p_type,
                            const godot::StringName &p_name, int32_t p_parent,
                            const godot::Ref<godot::PackedScene> &p_instance = {});
    static void add_node_property(godot::SceneState &p_state, int32_t p_idx, const godot::StringName &p_name,
                                  const godot::Variant &p_value);
    static void clear(godot::SceneState &p_state);
    // A fresh node tree from the records; null (and nothing left behind) on failure.
    static godot::Node *instantiate(const godot::SceneState &p_state, godot::SceneState::GenEditState p_edit_state);
};

} // namespace engine
