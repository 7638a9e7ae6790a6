#pragma once

#include <godot_cpp/variant/string.hpp>

namespace godot {
class Resource;
}

namespace engine {

// The process-wide table of living resources by path. It holds no reference: a resource leaves it
// when it is freed or changes its path.
class ResourceCache {
public:
    // The living resource with this path, or null. Wrap it in a Ref to keep it.
    static godot::Resource *get(const godot::String &p_path);
    static void insert(const godot::String &p_path, godot::Resource *p_resource);
    // Removes the entry only while it is p_resource's, so a stale path never evicts another resource.
    static void erase(const godot::String &p_path, const godot::Resource *p_resource);
};

} // namespace engine
