#pragma once

#include <godot_cpp/classes/ref_counted.hpp>
#include <godot_cpp/variant/string.hpp>
#include <godot_cpp/variant/string_name.hpp>
#include <godot_cpp/variant/variant.hpp>

namespace godot {

// Reads one kind of resource file. ResourceLoader asks its loaders in order; override the
// callbacks to provide a format. The defaults recognise nothing.
class ResourceFormatLoader : public RefCounted {
    GDCLASS(ResourceFormatLoader, RefCounted)

public:
    virtual bool _recognize_path(const String &p_path, const StringName &p_type) const;
    virtual bool _handles_type(const StringName &p_type) const;
    virtual bool _exists(const String &p_path) const;
    // The loaded Resource, or null on failure.
    virtual Variant _load(const String &p_path, const String &p_original_path, bool p_use_sub_threads,
                          int32_t p_cache_mode) const;
};

} // namespace godot
