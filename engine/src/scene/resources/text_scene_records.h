#pragma once

#include "core/io/text_section_reader.h"
#include "core/string/std_hash.h"

#include <godot_cpp/classes/scene_state.hpp>

#include <unordered_map>
#include <vector>

namespace engine {

// Turns the [node], [connection] and [editable] sections of a scene file, and the properties under each
// node, into the records of a SceneState. A false result with r_error makes the file malformed.
class TextSceneRecords {
public:
    TextSceneRecords(godot::SceneState &p_state, const godot::String &p_path);

    bool add_node(const TextSectionReader::Entry &p_section, godot::String &r_error);
    // A property of the last node added.
    void add_property(const TextSectionReader::Entry &p_assignment);
    bool add_connection(const TextSectionReader::Entry &p_section, godot::String &r_error);
    bool add_editable(const TextSectionReader::Entry &p_section, godot::String &r_error);
    bool has_nodes() const { return !records.empty(); }

private:
    struct Record {
        // Relative to the scene's root, which is ".".
        godot::String path;
        int32_t parent = -1;
        // The class its properties are checked against; empty when it is not known before instantiating.
        godot::StringName checked_class;
        bool placeholder = false;
        // The record instances a scene, or changes a node an instanced scene makes.
        bool instanced = false;
        godot::Ref<godot::PackedScene> instance;
    };

    godot::SceneState &state;
    godot::String scene_path;
    std::vector<Record> records;
    std::unordered_map<godot::String, int32_t> record_by_path;

    // The recorded parent and the path below it to the node's parent, which lies inside an instanced scene.
    bool find_parent(const godot::String &p_parent, const godot::String &p_name, int32_t &r_parent,
                     godot::NodePath &r_subpath, godot::String &r_error) const;
    bool read_instance(const TextSectionReader::Entry &p_section, godot::Ref<godot::PackedScene> &r_instance,
                       godot::String &r_error) const;
    Record describe(const TextSectionReader::Entry &p_section, const godot::StringName &p_type,
                    const godot::Ref<godot::PackedScene> &p_instance, int32_t p_parent,
                    const godot::NodePath &p_subpath) const;
    // The class of the node at p_path inside the scene the record p_anchor instances, or empty.
    godot::StringName instanced_class(int32_t p_anchor, const godot::String &p_path) const;
    bool read_groups(const TextSectionReader::Entry &p_section, int32_t p_idx, godot::String &r_error);
};

} // namespace engine
