/*
 * Loads ".tscn" and ".tres" files, whatever the case of the extension, by reading the text and
 * handing it to TextResourceReader with the path and cache mode. The Variant returned holds either
 * the resource or an integer error code.
 */
#include "scene/resources/resource_format_text.h"

#include "core/io/project_folder.h"
#include "core/io/text_file.h"
#include "scene/resources/text_resource_reader.h"

#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>

namespace godot {

bool ResourceFormatLoaderText::_recognize_path(const String &p_path, const StringName &) const {
    const String extension = p_path.get_extension().to_lower();
    return extension == "tscn" || extension == "tres";
}

bool ResourceFormatLoaderText::_handles_type(const StringName &p_type) const {
    return ClassDB::is_parent_class(p_type, "Resource");
}

bool ResourceFormatLoaderText::_exists(const String &p_path) const {
    return engine::ProjectFolder::is_file(p_path);
}

Variant ResourceFormatLoaderText::_load(const String &p_path, const String &, bool, int32_t p_cache_mode) const {
    String text;
    // A file that cannot be read passes on its own error; text that yields no resource becomes
    // ERR_PARSE_ERROR below.
    const Error read = engine::TextFile::read_resource(p_path, text);
    if (read != OK) {
        return int64_t(read);
    }
    const Ref<Resource> resource = engine::TextResourceReader(p_path, p_cache_mode).read(text);
    if (resource.is_null()) {
        return int64_t(ERR_PARSE_ERROR);
    }
    return resource;
}

} // namespace godot
