/*
 * Recognizes assets by extension and makes a resource for each from the ".import" file beside it.
 * _load reads that file into an ImportRecord, then picks one of three results by its type: nothing
 * when no type is named, a one-node scene for a PackedScene, or a new object of the named class.
 * Only a CompressedTexture2D is filled in further, with its load path and the size from the
 * source's header. Failures come back as integer error codes in the Variant, which sets them apart
 * from null, the answer when there is nothing to load.
 */
#include "scene/resources/resource_format_importer.h"

#include "core/io/image_header.h"
#include "core/io/project_folder.h"
#include "core/io/read_diagnostics.h"
#include "core/io/text_file.h"
#include "core/io/text_section_reader.h"
#include "scene/resources/compressed_texture2d_access.h"
#include "scene/resources/scene_state_access.h"

#include <godot_cpp/classes/compressed_texture2d.hpp>
#include <godot_cpp/classes/packed_scene.hpp>
#include <godot_cpp/classes/scene_state.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>

#include <map>

namespace godot {

namespace {

// Written in lower case and without the dot, as _recognize_path compares them.
constexpr const char *IMPORTED_EXTENSIONS[] = {
    "png",  "jpg",   "jpeg", "webp", "svg", "hdr", "exr",  "bmp", "tga", "ttf",   "otf",
    "woff", "woff2", "ogg",  "wav",  "mp3", "glb", "gltf", "obj", "fbx", "blend", "dae",
};

// What the .import file says: its [remap] and [deps] entries, and the importer's [params].
struct ImportRecord {
    std::map<String, Variant> remap;
    std::map<String, Variant> params;
    // The source_file entry of [deps]; stays empty when the file has none, and read_texture_size
    // then uses the asset's own path.
    String source_file;

    // Gives an empty string both for a missing key and for a value that is not a string, so
    // callers need only one test.
    String text(const std::map<String, Variant> &p_entries, const char *p_key) const {
        const auto found = p_entries.find(p_key);
        return found != p_entries.end() && found->second.get_type() == Variant::STRING ? String(found->second)
                                                                                       : String();
    }
};

// Files each entry under the section header last seen. Sections other than these three are passed
// over, and a key that comes twice keeps its last value. Returns false once the error is reported;
// the record may then be partly filled.
bool read_import_file(const String &p_import_path, const String &p_text, ImportRecord &r_record) {
    engine::TextSectionReader reader(p_text, p_import_path);
    engine::TextSectionReader::Entry entry;
    String section;
    while (reader.next(entry)) {
        if (entry.kind == engine::TextSectionReader::Entry::Kind::END) {
            return true;
        }
        if (entry.kind == engine::TextSectionReader::Entry::Kind::SECTION) {
            section = entry.name;
        } else if (section == "remap") {
            r_record.remap[entry.name] = entry.value;
        } else if (section == "params") {
            r_record.params[entry.name] = entry.value;
        } else if (section == "deps" && entry.name == "source_file" && entry.value.get_type() == Variant::STRING) {
            r_record.source_file = entry.value;
        }
    }
    // Reached only when the reader stops without an END entry, which means a parse error.
    engine::ReadDiagnostics::error(p_import_path, reader.error().line, reader.error().message);
    return false;
}

// A .import file names the class the import is read as; where that class is abstract, the engine's file
// holds the class that importer writes.
StringName imported_class(const String &p_type) {
    // Types not listed here are used under their own name.
    static const std::map<String, const char *> written = {{"Mesh", "ArrayMesh"}, {"Texture2D", "CompressedTexture2D"}};
    const auto found = written.find(p_type);
    return StringName(found != written.end() ? String(found->second) : p_type);
}

// The model's root, of the class the importer was set to make, with nothing below it.
Ref<Resource> model_placeholder(const String &p_path, const ImportRecord &p_record) {
    const String root_type = p_record.text(p_record.params, "nodes/root_type");
    Ref<PackedScene> scene;
    scene.instantiate();
    SceneState &state = *scene->get_state().ptr();
    engine::SceneStateAccess::add_node(state, engine::SceneStateAccess::is_node_class(root_type) ? root_type : "Node3D",
                                       p_path.get_file().get_basename(), -1);
    engine::SceneStateAccess::set_source_path(state, p_path);
    // The mark makes SceneStateAccess::instantiate note the model and warn that its nodes are
    // missing.
    engine::SceneStateAccess::set_stands_in_for_model(state);
    return scene;
}

// Works in two independent steps: the load path is set in any case, the size only if the source's
// header can be read. A failure there is not reported and leaves the size untouched.
void read_texture_size(CompressedTexture2D &p_texture, const String &p_path, const ImportRecord &p_record) {
    engine::CompressedTexture2DAccess::set_load_path(p_texture, p_record.text(p_record.remap, "path"));
    const auto scale = p_record.params.find("svg/scale");
    // Only SVG imports carry this parameter; the others are read at a scale of 1.
    const double svg_scale = scale != p_record.params.end() ? double(scale->second) : 1.0;
    std::string file;
    String error;
    engine::ImageHeader header;
    const String source = p_record.source_file.is_empty() ? p_path : p_record.source_file;
    if (engine::ProjectFolder::to_file(source, file, error) && engine::ImageHeader::read(file, svg_scale, header)) {
        engine::CompressedTexture2DAccess::set_size(p_texture, Vector2i(header.width, header.height));
    }
}

} // namespace

bool ResourceFormatImporter::_recognize_path(const String &p_path, const StringName &) const {
    // Lower-cased first, so "Icon.PNG" is recognized as well.
    const String extension = p_path.get_extension().to_lower();
    for (const char *imported : IMPORTED_EXTENSIONS) {
        if (extension == imported) {
            return true;
        }
    }
    return false;
}

bool ResourceFormatImporter::_handles_type(const StringName &p_type) const {
    return ClassDB::is_parent_class(p_type, "Resource");
}

bool ResourceFormatImporter::_exists(const String &p_path) const {
    // Asks for the ".import" file and not the asset itself, since that is what _load needs.
    return engine::ProjectFolder::is_file(p_path + String(".import"));
}

// The checks run from the mildest to the most specific: no ".import" file gives null without a
// report, while an unreadable one, a malformed one or an unusable class is reported and gives an
// error code.
Variant ResourceFormatImporter::_load(const String &p_path, const String &, bool, int32_t) const {
    const String import_path = p_path + String(".import");
    std::string file;
    String error;
    String text;
    if (!engine::ProjectFolder::to_file(import_path, file, error) || !engine::ProjectFolder::is_file(import_path)) {
        return Variant();
    }
    ERR_FAIL_COND_V_MSG(!engine::TextFile::read(file, import_path, text, error), int64_t(ERR_FILE_CANT_OPEN),
                        "Cannot load resource '" + import_path + "': " + error);
    ImportRecord record;
    if (!read_import_file(import_path, text, record)) {
        return int64_t(ERR_PARSE_ERROR);
    }
    const String type = record.text(record.remap, "type");
    // "keep" and "skip" leave the file as it is: the engine makes no resource of it.
    if (type.is_empty()) {
        return Variant();
    }
    // Taken out before the general case, because a bare PackedScene would have no node to
    // instantiate.
    if (type == "PackedScene") {
        return model_placeholder(p_path, record);
    }
    const StringName class_name = imported_class(type);
    // Both tests come before instantiate, so nothing is built for a class that is unknown,
    // abstract or no resource. The imported_class step has already replaced abstract names such as
    // Texture2D.
    if (!ClassDB::is_parent_class(class_name, "Resource") || !ClassDB::can_instantiate(class_name)) {
        engine::ReadDiagnostics::error(import_path, 1,
                                       "The asset is imported as '" + type + "', a class the layer cannot make.");
        return int64_t(ERR_FILE_UNRECOGNIZED);
    }
    const Ref<Resource> resource = ClassDB::instantiate(class_name);
    if (CompressedTexture2D *texture = Object::cast_to<CompressedTexture2D>(resource.ptr())) {
        read_texture_size(*texture, p_path, record);
    }
    return resource;
}

} // namespace godot
