#pragma once

#include <godot_cpp/classes/texture.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/vector2.hpp>

namespace godot {

class Texture2D : public Texture {
    GDCLASS(Texture2D, Texture)

public:
    int32_t get_width() const;
    int32_t get_height() const;
    Vector2 get_size() const;
    bool has_alpha() const;

    // What a texture class gives; 0 by 0 without alpha when it does not say.
    virtual int32_t _get_width() const;
    virtual int32_t _get_height() const;
    virtual bool _has_alpha() const;

protected:
    static void _bind_methods();
};

} // namespace godot
