#pragma once

#include <godot_cpp/classes/texture.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

// A flat image's texture, kept and never drawn (the previews of mesh library items are ones).
class Texture2D : public Texture {
    GDCLASS(Texture2D, Texture)

protected:
    static void _bind_methods() {}
};

} // namespace godot
