#pragma once

#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/classes/ref_counted.hpp>
#include <godot_cpp/variant/array.hpp>
#include <godot_cpp/variant/node_path.hpp>
#include <godot_cpp/variant/packed_string_array.hpp>
#include <godot_cpp/variant/string_name.hpp>

#include <utility>
#include <vector>

namespace engine {
struct SceneStateAccess;
} // namespace engine

namespace godot {

class Node;
class PackedScene;

// The recorded form of a scene: one record per node in tree order, parents before children, and the
// signal connections made between them. Every node but the root is owned by the scene's root.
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
    PackedStringArray get_node_groups(int32_t p_idx) const;
    // The position among its siblings the node takes, or -1 to come after them.
    int32_t get_node_index(int32_t p_idx) const;

    int32_t get_connection_count() const;
    NodePath get_connection_source(int32_t p_idx) const;
    StringName get_connection_signal(int32_t p_idx) const;
    NodePath get_connection_target(int32_t p_idx) const;
    StringName get_connection_method(int32_t p_idx) const;
    int32_t get_connection_flags(int32_t p_idx) const;
    Array get_connection_binds(int32_t p_idx) const;
    int32_t get_connection_unbinds(int32_t p_idx) const;

protected:
    static void _bind_methods();

private:
    struct PropertyRecord {
        StringName name;
        Variant value;
        // Where a scene file set it; 0 for scenes made in code.
        int line = 0;
        // The value is the path (or an array of paths) to the node the property takes, resolved from its
        // node once every node exists.
        bool names_nodes = false;
    };

    struct NodeRecord {
        StringName type;
        StringName name;
        // The nearest recorded ancestor, and the path from it to the parent when the parent lies inside an
        // instanced scene.
        int32_t parent = -1;
        NodePath parent_subpath;
        Ref<PackedScene> instance;
        // The node comes from an instanced scene: the record changes it instead of making it.
        bool edits_instanced = false;
        std::vector<PropertyRecord> properties;
        std::vector<StringName> groups;
        int32_t index = -1;
    };

    struct ConnectionRecord {
        NodePath source;
        StringName signal;
        NodePath target;
        StringName method;
        int32_t flags = 0;
        Array binds;
        int32_t unbinds = 0;
    };

    std::vector<NodeRecord> nodes;
    std::vector<ConnectionRecord> connections;
    std::vector<NodePath> editable_instances;
    // The scene file the records were read from, for what instantiating reports.
    String source_path;
    // The scene stands in for an imported model, whose nodes the layer does not read.
    bool stands_in_for_model = false;
};

} // namespace godot
