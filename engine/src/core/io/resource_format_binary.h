#pragma once

#include <godot_cpp/classes/resource_format_loader.hpp>

namespace godot {

// Finds the class of a binary resource the editor saved (.res, .mesh, .anim, a baked .lmbake or .occ) in its
// header and makes an inert resource of it: the layer reads none of the data, and warns once per file.
// Compressed files and binary scenes are not read.
class ResourceFormatLoaderBinary : public ResourceFormatLoader {
    GDCLASS(ResourceFormatLoaderBinary, ResourceFormatLoader)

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
