#pragma once

#include <godot_cpp/classes/resource_format_loader.hpp>

namespace godot {

// Loads the assets the editor imports (images, fonts, sounds, 3D models) as the engine finds them: through the
// ".import" file beside each one, which names the class of the imported resource. The layer reads no imported
// data: the resource is inert, with what the .import file and the source's header give (a texture's size);
// a model is a scene of one empty node. An asset with no .import file fails to load, as in a game's engine.
class ResourceFormatImporter : public ResourceFormatLoader {
    GDCLASS(ResourceFormatImporter, ResourceFormatLoader)

public:
    bool _recognize_path(const String &p_path, const StringName &p_type) const override;
    bool _handles_type(const StringName &p_type) const override;
    bool _exists(const String &p_path) const override;
    // The resource; null when there is no .import file, or an error code once the failure is reported.
    Variant _load(const String &p_path, const String &p_original_path, bool p_use_sub_threads,
                  int32_t p_cache_mode) const override;

protected:
    static void _bind_methods() {}
};

} // namespace godot
