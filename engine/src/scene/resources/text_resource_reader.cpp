/*
 * Reads a text scene or resource file in one forward pass and builds the object it describes.
 * read() takes entries one by one: the header fixes the kind of file, each section sets the
 * target, and the assignments after it go to that target. While values are parsed, resolve() turns
 * references into resources from the ext_resource and sub_resource sections already read, so
 * definitions must come before their use. Malformed structure makes the whole read return null,
 * while a dependency cycle or an unknown sub-resource class is reported and leaves null in its
 * place.
 */
#include "scene/resources/text_resource_reader.h"

#include "core/io/project_folder.h"
#include "core/io/read_diagnostics.h"
#include "core/io/resource_access.h"
#include "core/io/resource_loader_access.h"
#include "core/io/resource_uid_table.h"
#include "core/object/property_assigner.h"
#include "scene/resources/scene_state_access.h"

#include <godot_cpp/classes/resource_loader.hpp>
#include <godot_cpp/classes/scene_state.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>

#include <unordered_set>

namespace engine {

using godot::Ref;
using godot::Resource;
using godot::ResourceLoader;
using godot::String;
using godot::StringName;
using godot::Variant;
using Entry = TextSectionReader::Entry;

namespace {

// Files that refer to each other would load forever; long chains of distinct files would exhaust the stack.
constexpr size_t MAX_NESTED_LOADS = 32;

// Shared by all readers, because each nested load makes a reader of its own and a cycle shows only
// across them. Its size also serves as the nesting depth.
std::unordered_set<String> &files_being_read() {
    static std::unordered_set<String> files;
    return files;
}

// Keeps the path in the set for one scope, so every early return of read() takes it out again.
// Copying is barred because a copy's destructor would erase the path while the file is still being
// read.
class ReadingGuard {
public:
    explicit ReadingGuard(const String &p_path) : path(p_path) { files_being_read().insert(path); }
    ~ReadingGuard() { files_being_read().erase(path); }
    ReadingGuard(const ReadingGuard &) = delete;
    ReadingGuard &operator=(const ReadingGuard &) = delete;

private:
    String path;
};

// Returns false and leaves r_text as it was when the attribute is absent or not a string, so
// callers with optional attributes can ignore the result and keep their default.
bool read_text(const Entry &p_section, const char *p_attribute, String &r_text) {
    const Variant value = p_section.get(p_attribute);
    if (value.get_type() != Variant::STRING && value.get_type() != Variant::STRING_NAME) {
        return false;
    }
    r_text = value.operator String();
    return true;
}

// A path as the project names it, for messages; one that is not inside the project as it is.
String localized_or_same(const String &p_path) {
    String localized;
    String error;
    return ProjectFolder::localize(p_path, localized, error) ? localized : p_path;
}

// Dependencies are reused from the cache unless the caller asked for deep loading.
ResourceLoader::CacheMode dependency_cache_mode(int32_t p_cache_mode) {
    // Only the deep modes pass on to dependencies. With plain CACHE_MODE_IGNORE this file is read
    // afresh, but what it refers to may still come from the cache.
    if (p_cache_mode == ResourceLoader::CACHE_MODE_IGNORE_DEEP ||
        p_cache_mode == ResourceLoader::CACHE_MODE_REPLACE_DEEP) {
        return ResourceLoader::CacheMode(p_cache_mode);
    }
    return ResourceLoader::CACHE_MODE_REUSE;
}

// The resource class named, made; reports with the engine's error when there is no such class.
Ref<Resource> make_resource(const StringName &p_type, String &r_problem) {
    // r_problem is a phrase that callers put after "is of", giving for example "The resource is of
    // unknown class 'Foo'."
    if (!godot::ClassDB::class_exists(p_type)) {
        ERR_PRINT("Cannot get class '" + String(p_type) + "'.");
        r_problem = "unknown class '" + String(p_type) + "'";
        return Ref<Resource>();
    }
    // Catches classes that exist but do not fit here, such as Node, which is no Resource, or an
    // abstract resource class.
    if (!godot::ClassDB::is_parent_class(p_type, "Resource") || !godot::ClassDB::can_instantiate(p_type)) {
        r_problem = "class '" + String(p_type) + "', which is no resource that can be made";
        return Ref<Resource>();
    }
    return Ref<Resource>(godot::ClassDB::instantiate(p_type));
}

} // namespace

TextResourceReader::TextResourceReader(const String &p_path, int32_t p_cache_mode)
    : path(p_path), cache_mode(p_cache_mode) {}

Ref<Resource> TextResourceReader::read(const String &p_text) {
    // Must be in place before parsing starts, since parsing loads dependencies. load_dependency()
    // compares localized paths with the set, so a cycle is recognised only when path has that form
    // too.
    const ReadingGuard guard(path);
    // Passing this makes the reader's values come back to resolve() for their references.
    TextSectionReader reader(p_text, path, this);
    Entry entry;
    String error;
    bool has_header = false;
    while (true) {
        if (!reader.next(entry)) {
            ReadDiagnostics::error(path, reader.error().line, reader.error().message);
            return Ref<Resource>();
        }
        if (entry.kind == Entry::Kind::END) {
            break;
        }
        bool read = false;
        // The first entry is taken as the header whatever its kind; read_header() rejects anything
        // else, so later branches can rely on is_scene.
        if (!has_header) {
            read = read_header(entry, error);
            has_header = true;
        } else if (entry.kind == Entry::Kind::SECTION) {
            // Covers properties straight after the header or after an ext_resource, connection or
            // editable section.
            read = read_section(entry, error);
        } else if (target == Target::NONE) {
            error = "Property '" + entry.name + "' comes before any section it could belong to.";
        } else {
            // A property that cannot be set does not fail the file, as assign() has no result to
            // pass back.
            assign(entry);
            read = true;
        }
        if (!read) {
            ReadDiagnostics::error(path, entry.line, error);
            return Ref<Resource>();
        }
    }
    // No section follows the last one to close it, so it is closed here.
    finish_sub_resource();
    const Ref<Resource> result = is_scene ? Ref<Resource>(scene) : main_resource;
    // What the whole file lacks is reported at its header.
    if (result.is_null() || (is_scene && !nodes->has_nodes())) {
        ReadDiagnostics::error(path, 1,
                               !has_header ? String("The file is empty.")
                                           : (is_scene ? String("The scene has no nodes.")
                                                       : String("The resource has no [resource] section.")));
        return Ref<Resource>();
    }
    // Known only once the file has read, so a malformed one leaves nothing behind.
    ResourceUidTable::add(uid, path);
    return result;
}

bool TextResourceReader::read_header(const Entry &p_header, String &r_error) {
    is_scene = p_header.name == "gd_scene";
    if (p_header.kind != Entry::Kind::SECTION || (!is_scene && p_header.name != "gd_resource")) {
        r_error = "Expected a [gd_scene] or [gd_resource] header first.";
        return false;
    }
    // A header without a format counts as format 1. Older formats are accepted, and only a number
    // above FORMAT_VERSION is refused.
    const Variant format = p_header.get("format", int64_t(1));
    if (format.get_type() != Variant::INT) {
        r_error = "The header's format must be an integer.";
        return false;
    }
    if (int64_t(format) > FORMAT_VERSION) {
        r_error = "The file is of format " + String::num_int64(int64_t(format)) + ", newer than the reader knows (" +
                  String::num_int64(FORMAT_VERSION) + ").";
        return false;
    }
    // The uid is optional, so the result is ignored; read() registers it at the end.
    read_text(p_header, "uid", uid);
    if (is_scene) {
        // The scene must exist first, because the node records are written straight into its
        // state.
        scene.instantiate();
        SceneStateAccess::set_source_path(*scene->get_state().ptr(), path);
        nodes = std::make_unique<TextSceneRecords>(*scene->get_state().ptr(), path);
        return true;
    }
    String type;
    if (!read_text(p_header, "type", type) || type.is_empty()) {
        r_error = "A [gd_resource] header needs the resource's type.";
        return false;
    }
    // Only remembered here. The object is made at the [resource] section, so a class that cannot
    // be made fails there and not at the header.
    resource_type = type;
    return true;
}

bool TextResourceReader::read_section(const Entry &p_section, String &r_error) {
    // Any new section ends the sub-resource before it. Filing it now lets the properties that
    // follow refer to it, and it resets the target, so a section that sets none accepts no
    // properties.
    finish_sub_resource();
    const String &tag = p_section.name;
    if (tag == "ext_resource") {
        return read_ext_resource(p_section, r_error);
    }
    if (tag == "sub_resource") {
        return read_sub_resource(p_section, r_error);
    }
    const bool scene_section = tag == "node" || tag == "connection" || tag == "editable";
    if (scene_section && !is_scene) {
        r_error = "A resource file has no [" + tag + "] sections.";
        return false;
    }
    if (tag == "node") {
        target = Target::NODE;
        return nodes->add_node(p_section, r_error);
    }
    if (tag == "connection" || tag == "editable") {
        target = Target::NONE;
        return tag == "connection" ? nodes->add_connection(p_section, r_error)
                                   : nodes->add_editable(p_section, r_error);
    }
    // A [resource] section inside a scene does not match here and ends as an unexpected section.
    if (tag == "resource" && !is_scene) {
        return read_main_resource(r_error);
    }
    r_error = "Unexpected section [" + tag + "].";
    return false;
}

bool TextResourceReader::read_id(const Entry &p_section, String &r_id, String &r_error) const {
    // Ids are kept as text, so id=3 and id="3" name the same resource.
    const Variant id = p_section.get("id");
    // Old files number their resources.
    if (id.get_type() == Variant::INT) {
        r_id = String::num_int64(int64_t(id));
    } else if (!read_text(p_section, "id", r_id) || r_id.is_empty()) {
        r_error = "An [" + p_section.name + "] needs an id.";
        return false;
    }
    return true;
}

bool TextResourceReader::read_ext_resource(const Entry &p_section, String &r_error) {
    String id;
    String written_path;
    String type;
    String uid;
    if (!read_id(p_section, id, r_error)) {
        return false;
    }
    if (!read_text(p_section, "path", written_path) || written_path.is_empty()) {
        r_error = "The [ext_resource] '" + id + "' needs a path.";
        return false;
    }
    // Checked before loading, so a duplicate id fails the file without fetching the second
    // dependency.
    if (ext_resources.count(id) != 0) {
        r_error = "Two [ext_resource] sections have the id '" + id + "'.";
        return false;
    }
    read_text(p_section, "type", type);
    // A known uid wins over the written path, which may be stale; an unknown one falls back to it, with the
    // engine's warning.
    const bool has_uid = read_text(p_section, "uid", uid);
    String dependency = has_uid ? ResourceUidTable::path_of(uid) : String();
    if (dependency.is_empty()) {
        const bool relative = written_path.find("://") < 0 && !written_path.begins_with("/");
        dependency = relative ? path.get_base_dir().path_join(written_path) : written_path;
        if (has_uid) {
            ReadDiagnostics::warning(path, p_section.line,
                                     "ext_resource, invalid UID: " + uid +
                                         " - using text path instead: " + localized_or_same(dependency));
        }
    }
    bool missing = false;
    // Stored even when null, so that resolve() finds the id. Only a failed load is also listed as
    // missing; a cycle or too deep a chain has been reported already and simply gives null.
    ext_resources[id] = load_dependency(dependency, type, p_section.line, missing);
    if (missing) {
        missing_ext_resources[id] = dependency;
        ReadDiagnostics::note_not_loaded(dependency, path + ":" + String::num_int64(p_section.line));
    }
    target = Target::NONE;
    return true;
}

// r_missing is written only once the loader has been asked. The two early returns leave it as the
// caller set it, so callers must start with false.
Ref<Resource> TextResourceReader::load_dependency(const String &p_path, const String &p_type, int p_line,
                                                  bool &r_missing) const {
    String localized;
    String error;
    const bool valid = ProjectFolder::localize(p_path, localized, error);
    // An invalid path leaves nothing to compare, so it skips this check and goes to the loader as
    // written.
    if (valid && files_being_read().count(localized) != 0) {
        ReadDiagnostics::error(path, p_line,
                               "'" + localized + "' refers back to a file that is being read; it is null here.");
        return Ref<Resource>();
    }
    // The count includes this file. In a chain of 32 distinct files the last one is still read,
    // but each of its own dependencies becomes null.
    if (files_being_read().size() >= MAX_NESTED_LOADS) {
        ReadDiagnostics::error(path, p_line,
                               "Resources refer to each other too deeply; '" + p_path + "' is null here.");
        return Ref<Resource>();
    }
    const Ref<Resource> loaded =
        ResourceLoader::get_singleton()->load(p_path, p_type, dependency_cache_mode(cache_mode));
    r_missing = loaded.is_null();
    return loaded;
}

// Decides what a missing dependency costs where it is used: with the loader's abort setting on,
// false fails the whole file; otherwise the error is reported, the value becomes null and reading
// goes on.
bool TextResourceReader::refer_to_missing(const String &p_path, int p_line, Variant &r_value, String &r_error) const {
    const String message = "[ext_resource] referenced non-existent resource at: " + p_path;
    if (ResourceLoaderAccess::is_abort_on_missing_resources()) {
        r_error = message;
        return false;
    }
    ReadDiagnostics::error(path, p_line, message);
    r_value = Variant();
    return true;
}

bool TextResourceReader::read_sub_resource(const Entry &p_section, String &r_error) {
    String type;
    // Overwriting current_id is fine because read_section() has already filed the previous
    // sub-resource under the old one.
    if (!read_id(p_section, current_id, r_error)) {
        return false;
    }
    if (!read_text(p_section, "type", type) || type.is_empty()) {
        r_error = "The [sub_resource] '" + current_id + "' needs a type.";
        return false;
    }
    if (sub_resources.count(current_id) != 0) {
        r_error = "Two [sub_resource] sections have the id '" + current_id + "'.";
        return false;
    }
    String problem;
    current = make_resource(type, problem);
    // SKIPPED keeps the section open, so its properties are read and dropped instead of being
    // rejected as belonging to no section.
    target = current.is_valid() ? Target::SUB_RESOURCE : Target::SKIPPED;
    if (current.is_null()) {
        ReadDiagnostics::note_unknown_class(type);
        ReadDiagnostics::error(path, p_section.line,
                               "The sub-resource '" + current_id + "' is of " + problem +
                                   "; what refers to it gets null.");
        // The file still loads without this sub-resource, unlike a main resource of an unknown
        // class, which fails the read.
        return true;
    }
    // Sub-resources are known by their file's path and their id; they stay out of the cache.
    ResourceAccess::set_path_cache(*current.ptr(), path + "::" + current_id);
    return true;
}

// Made known once its properties are read, so a sub-resource never refers to itself.
void TextResourceReader::finish_sub_resource() {
    // A skipped sub-resource is filed as null. A later SubResource("2") to it then finds the id
    // and gives null, where an absent id would fail the file.
    if (target == Target::SUB_RESOURCE || target == Target::SKIPPED) {
        sub_resources[current_id] = current;
    }
    // Dropping this reference does not lose the main resource, which main_resource still holds.
    current = Ref<Resource>();
    target = Target::NONE;
}

bool TextResourceReader::read_main_resource(String &r_error) {
    if (main_resource.is_valid()) {
        r_error = "The file has a second [resource] section.";
        return false;
    }
    String problem;
    main_resource = make_resource(resource_type, problem);
    if (main_resource.is_null()) {
        r_error = "The resource is of " + problem + ".";
        return false;
    }
    target = Target::MAIN_RESOURCE;
    // Shares the assignment path with sub-resources, while the separate target keeps
    // finish_sub_resource() from filing the main resource under the last sub-resource's id.
    current = main_resource;
    return true;
}

void TextResourceReader::assign(const Entry &p_assignment) {
    switch (target) {
    case Target::SUB_RESOURCE:
    case Target::MAIN_RESOURCE:
        PropertyAssigner::assign_reporting(*current.ptr(), StringName(p_assignment.name), p_assignment.value, path,
                                           p_assignment.line);
        return;
    case Target::NODE:
        nodes->add_property(p_assignment);
        return;
    // read() rejects assignments without a target before they get here, so in practice this drops
    // only the properties of skipped sub-resources.
    case Target::NONE:
    case Target::SKIPPED:
        return;
    }
}

// Returning false fails the value being parsed. A reference that is known but null returns true,
// so the property is set to null.
bool TextResourceReader::resolve(VariantParser::ReferenceKind p_kind, const String &p_id, int p_line, Variant &r_value,
                                 String &r_error) {
    using Kind = VariantParser::ReferenceKind;
    // Here p_id is itself the path. It is loaded on the spot with no type hint, and no uid is
    // looked up nor a relative path joined to this file's folder.
    if (p_kind == Kind::RESOURCE_PATH) {
        bool missing = false;
        r_value = load_dependency(p_id, String(), p_line, missing);
        if (missing) {
            ReadDiagnostics::note_not_loaded(p_id, path + ":" + String::num_int64(p_line));
        }
        return !missing || refer_to_missing(p_id, p_line, r_value, r_error);
    }
    const auto &known = p_kind == Kind::EXT_RESOURCE ? ext_resources : sub_resources;
    const auto found = known.find(p_id);
    if (found == known.end()) {
        r_error = String(p_kind == Kind::EXT_RESOURCE ? "ExtResource" : "SubResource") + "(\"" + p_id +
                  "\") names no resource defined before it.";
        return false;
    }
    // Sub-resources have ids of their own, so SubResource("1") must not be taken as missing
    // because the ext_resource "1" failed to load.
    const auto missing = p_kind == Kind::EXT_RESOURCE ? missing_ext_resources.find(p_id) : missing_ext_resources.end();
    if (missing != missing_ext_resources.end()) {
        return refer_to_missing(missing->second, p_line, r_value, r_error);
    }
    r_value = found->second;
    return true;
}

} // namespace engine
