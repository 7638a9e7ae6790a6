#pragma once

#include <godot_cpp/classes/resource_format_loader.hpp>

namespace godot {

// Loads the project's source files as the resources the engine makes of them: GDScript (.gd) and C# (.cs)
// scripts, and shaders (.gdshader), each holding the file's text. Nothing of it runs or compiles.
class ResourceFormatLoaderSource : public ResourceFormatLoader {
    GDCLASS(ResourceFormatLoaderSource, ResourceFormatLoader)

public:
    bool _recognize_path(const String &p_path, const StringName &p_type) const override;
    bool _handles_type(const StringName &p_type) const override;
    bool _exists(const String &p_path) const override;
    // The resource, or an error code once the failure is reported.
    Variant _load(const String &p_path, const String &p_original_path, bool p_use_sub_threads,
                  int32_t p_cache_mode) const override;

protected:
    static void _bind_methods() {}
};

} // namespace godot
