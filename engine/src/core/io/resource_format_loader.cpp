/*
 * Default answers for a format loader that overrides nothing: it recognises no path, handles no
 * type, finds no file and loads an empty Variant.
 */
#include <godot_cpp/classes/resource_format_loader.hpp>

namespace godot {

bool ResourceFormatLoader::_recognize_path(const String &, const StringName &) const {
    return false;
}

bool ResourceFormatLoader::_handles_type(const StringName &) const {
    return false;
}

bool ResourceFormatLoader::_exists(const String &) const {
    return false;
}

Variant ResourceFormatLoader::_load(const String &, const String &, bool, int32_t) const {
    return Variant();
}

} // namespace godot
