/*
 * Turns a script or shader file into a resource by copying its text into one property of a newly
 * made object. A single table ties the file extension to the class and to that property. The path
 * check, the type check and the load read the same table, so a new row extends them together.
 */
#include "core/io/resource_format_source.h"

#include "core/io/project_folder.h"
#include "core/io/text_file.h"

#include <godot_cpp/classes/resource.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>

namespace godot {

namespace {

struct SourceKind {
    const char *extension;
    const char *class_name;
    // The property that holds the text.
    const char *property;
};

constexpr SourceKind SOURCE_KINDS[] = {
    {"gd", "GDScript", "script/source"},
    {"cs", "CSharpScript", "script/source"},
    {"gdshader", "Shader", "code"},
};

const SourceKind *kind_of(const String &p_path) {
    const String extension = p_path.get_extension().to_lower();
    for (const SourceKind &kind : SOURCE_KINDS) {
        if (extension == kind.extension) {
            return &kind;
        }
    }
    return nullptr;
}

} // namespace

bool ResourceFormatLoaderSource::_recognize_path(const String &p_path, const StringName &) const {
    return kind_of(p_path) != nullptr;
}

bool ResourceFormatLoaderSource::_handles_type(const StringName &p_type) const {
    for (const SourceKind &kind : SOURCE_KINDS) {
        // The row's class may derive from the requested type, so a request for "Resource" matches
        // here as well as one for "Shader".
        if (ClassDB::is_parent_class(kind.class_name, p_type)) {
            return true;
        }
    }
    return false;
}

bool ResourceFormatLoaderSource::_exists(const String &p_path) const {
    return engine::ProjectFolder::is_file(p_path);
}

// Errors go back as int64_t so that the Variant is an INT, which ResourceLoader takes as a failure
// already reported.
Variant ResourceFormatLoaderSource::_load(const String &p_path, const String &, bool, int32_t) const {
    const SourceKind *kind = kind_of(p_path);
    String text;
    ERR_FAIL_NULL_V(kind, int64_t(ERR_FILE_UNRECOGNIZED));
    const Error read = engine::TextFile::read_resource(p_path, text);
    if (read != OK) {
        return int64_t(read);
    }
    const Ref<Resource> resource = ClassDB::instantiate(kind->class_name);
    ERR_FAIL_COND_V(resource.is_null(), int64_t(ERR_CANT_CREATE));
    resource->set(kind->property, text);
    return resource;
}

} // namespace godot
