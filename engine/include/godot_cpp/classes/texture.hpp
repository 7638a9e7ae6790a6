#pragma once

#include <godot_cpp/classes/resource.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

// Nothing draws here: textures are kept as they are read, for the resources that refer to them.
class Texture : public Resource {
    GDCLASS(Texture, Resource)

protected:
    static void _bind_methods() {}
};

} // namespace godot
