/*
 * Loads resources by path through a singleton, which asks registered format loaders in order and
 * can hand back a living resource instead, as the cache mode decides.
 */
#pragma once

#include <godot_cpp/classes/object.hpp>
#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/classes/resource.hpp>
#include <godot_cpp/classes/resource_format_loader.hpp>

namespace godot {

class ResourceLoader : public Object {
    GDCLASS(ResourceLoader, Object)

public:
    // The numbers matter outside this class, since ResourceFormatLoader::_load takes its cache
    // mode as a plain int32_t.
    enum CacheMode {
        CACHE_MODE_IGNORE = 0,
        CACHE_MODE_REUSE = 1,
        CACHE_MODE_REPLACE = 2,
        CACHE_MODE_IGNORE_DEEP = 3,
        CACHE_MODE_REPLACE_DEEP = 4,
    };

    static ResourceLoader *get_singleton();

    // With CACHE_MODE_REUSE a living resource of that path is returned without reading anything.
    Ref<Resource> load(const String &p_path, const String &p_type_hint = "", CacheMode p_cache_mode = CACHE_MODE_REUSE);
    bool exists(const String &p_path, const String &p_type_hint = "");
    bool has_cached(const String &p_path);
    // Order decides which loader is asked first, so p_at_front puts a new one ahead of those
    // already added.
    void add_resource_format_loader(const Ref<ResourceFormatLoader> &p_format_loader, bool p_at_front = false);
    void remove_resource_format_loader(const Ref<ResourceFormatLoader> &p_format_loader);

protected:
    static void _bind_methods();
};

} // namespace godot
