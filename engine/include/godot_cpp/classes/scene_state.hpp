#pragma once

#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/classes/ref_counted.hpp>
#include <godot_cpp/variant/node_path.hpp>
#include <godot_cpp/variant/string_name.hpp>

#include <utility>
#include <vector>

namespace engine {
struct SceneStateAccess;
} // namespace engine

namespace godot {

class Node;
class PackedScene;

// The recorded form of a scene: one record per node in tree order, parents before children.
// Every node but the root is owned by the scene's root.
class SceneState : public RefCounted {
    GDCLASS(SceneState, RefCounted)
    friend struct ::engine::SceneStateAccess;

public:
    enum GenEditState {
        GEN_EDIT_STATE_DISABLED,
        GEN_EDIT_STATE_INSTANCE,
        GEN_EDIT_STATE_MAIN,
        GEN_EDIT_STATE_MAIN_INHERITED,
    };

    SceneState();
    ~SceneState() override;

    int32_t get_node_count() const;
    // Empty for a node that instances another scene.
    StringName get_node_type(int32_t p_idx) const;
    StringName get_node_name(int32_t p_idx) const;
    // Relative to the scene's root, which is ".".
    NodePath get_node_path(int32_t p_idx, bool p_for_parent = false) const;
    Ref<PackedScene> get_node_instance(int32_t p_idx) const;
    int32_t get_node_property_count(int32_t p_idx) const;
    StringName get_node_property_name(int32_t p_idx, int32_t p_prop_idx) const;
    Variant get_node_property_value(int32_t p_idx, int32_t p_prop_idx) const;

protected:
    static void _bind_methods();

private:
    struct NodeRecord {
        StringName type;
        StringName name;
        int32_t parent = -1;
        Ref<PackedScene> instance;
        std::vector<std::pair<StringName, Variant>> properties;
    };

    std::vector<NodeRecord> nodes;
};

} // namespace godot
