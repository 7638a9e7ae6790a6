#pragma once

#include <godot_cpp/classes/compressed_texture2d.hpp>

namespace engine {

// What the importer sets on the textures it makes.
struct CompressedTexture2DAccess {
    static void set_load_path(godot::CompressedTexture2D &p_texture, const godot::String &p_path) {
        p_texture.load_path = p_path;
    }
    static void set_size(godot::CompressedTexture2D &p_texture, const godot::Vector2i &p_size) {
        p_texture.size = p_size;
    }
};

} // namespace engine
