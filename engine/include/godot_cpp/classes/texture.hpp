#pragma once

#include <godot_cpp/classes/resource.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

// Nothing renders here: a texture is what the layer knows of an image, its size.
class Texture : public Resource {
    GDCLASS(Texture, Resource)

protected:
    static void _bind_methods() {}
};

} // namespace godot
