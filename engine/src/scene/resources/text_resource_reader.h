#pragma once

#include "core/io/text_section_reader.h"
#include "core/io/variant_parser.h"
#include "core/string/std_hash.h"
#include "scene/resources/text_scene_records.h"

#include <godot_cpp/classes/packed_scene.hpp>
#include <godot_cpp/classes/resource.hpp>

#include <memory>
#include <unordered_map>

namespace engine {

// Reads one text scene (.tscn) or text resource (.tres) as the engine's editor writes them: the header, the
// ext_resource and sub_resource sections, then the scene's nodes, connections and editable paths, or the
// [resource] with the main resource's properties.
class TextResourceReader : public VariantParser::ResourceResolver {
public:
    // The newest format the reader knows; newer files are refused.
    static constexpr int FORMAT_VERSION = 3;

    // p_path is the file's res:// path, which messages name; p_cache_mode is the ResourceLoader's.
    TextResourceReader(const godot::String &p_path, int32_t p_cache_mode);

    // The scene or resource, or null when the file is malformed: then one error line "path:line: what is wrong"
    // has been reported and nothing of the file is kept.
    godot::Ref<godot::Resource> read(const godot::String &p_text);

    bool resolve(VariantParser::ReferenceKind p_kind, const godot::String &p_id, int p_line, godot::Variant &r_value,
                 godot::String &r_error) override;

private:
    enum class Target {
        NONE,
        SUB_RESOURCE,
        MAIN_RESOURCE,
        NODE,
        // The properties of a sub-resource that could not be made.
        SKIPPED,
    };

    godot::String path;
    int32_t cache_mode;
    bool is_scene = false;
    godot::StringName resource_type;
    godot::String uid;
    std::unordered_map<godot::String, godot::Ref<godot::Resource>> ext_resources;
    // The ext_resources that did not load, by id: a value that refers to one fails as the engine's do.
    std::unordered_map<godot::String, godot::String> missing_ext_resources;
    std::unordered_map<godot::String, godot::Ref<godot::Resource>> sub_resources;
    Target target = Target::NONE;
    godot::Ref<godot::Resource> current;
    godot::String current_id;
    godot::Ref<godot::Resource> main_resource;
    godot::Ref<godot::PackedScene> scene;
    std::unique_ptr<TextSceneRecords> nodes;

    bool read_header(const TextSectionReader::Entry &p_header, godot::String &r_error);
    bool read_section(const TextSectionReader::Entry &p_section, godot::String &r_error);
    bool read_ext_resource(const TextSectionReader::Entry &p_section, godot::String &r_error);
    bool read_sub_resource(const TextSectionReader::Entry &p_section, godot::String &r_error);
    bool read_main_resource(godot::String &r_error);
    bool read_id(const TextSectionReader::Entry &p_section, godot::String &r_id, godot::String &r_error) const;
    void finish_sub_resource();
    void assign(const TextSectionReader::Entry &p_assignment);
    // The resource, or null; r_missing when it did not load (rather than being refused here).
    godot::Ref<godot::Resource> load_dependency(const godot::String &p_path, const godot::String &p_type, int p_line,
                                                bool &r_missing) const;
    // A reference to a resource that did not load: with the runtime's abort on missing resources, a malformed
    // file (false, with r_error), as a game's engine refuses it; else reported, and null there, as in the
    // editor.
    bool refer_to_missing(const godot::String &p_path, int p_line, godot::Variant &r_value,
                          godot::String &r_error) const;
};

} // namespace engine
