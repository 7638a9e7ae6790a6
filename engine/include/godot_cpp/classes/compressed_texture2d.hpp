#pragma once

#include <godot_cpp/classes/texture2d.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/string.hpp>
#include <godot_cpp/variant/vector2i.hpp>

namespace engine {
struct CompressedTexture2DAccess;
} // namespace engine

namespace godot {

// An imported image. The layer reads no imported data: the size comes from the source image's header.
class CompressedTexture2D : public Texture2D {
    GDCLASS(CompressedTexture2D, Texture2D)
    friend struct ::engine::CompressedTexture2DAccess;

public:
    String get_load_path() const;

    int32_t _get_width() const override;
    int32_t _get_height() const override;

protected:
    static void _bind_methods();

private:
    String load_path;
    Vector2i size;
};

} // namespace godot
