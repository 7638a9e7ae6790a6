#pragma once

#include <godot_cpp/classes/resource.hpp>

namespace engine {

// What the loader does with a Resource beyond the binding's API.
struct ResourceAccess {
    // Gives the resource a path without entering the cache, as a load that ignores the cache does.
    static void set_path_cache(godot::Resource &p_resource, const godot::String &p_path);
};

} // namespace engine
