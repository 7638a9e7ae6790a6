/*
 * Answers size and transparency queries by forwarding the public getters to underscored hooks,
 * whose versions here report a 0 by 0 texture without alpha.
 */
#include <godot_cpp/classes/texture2d.hpp>

#include <godot_cpp/core/class_db.hpp>

namespace godot {

int32_t Texture2D::get_width() const {
    return _get_width();
}

int32_t Texture2D::get_height() const {
    return _get_height();
}

Vector2 Texture2D::get_size() const {
    // Goes through the public getters, so the size agrees with whatever the width and height hooks
    // return.
    return Vector2(real_t(get_width()), real_t(get_height()));
}

bool Texture2D::has_alpha() const {
    return _has_alpha();
}

int32_t Texture2D::_get_width() const {
    return 0;
}

int32_t Texture2D::_get_height() const {
    return 0;
}

bool Texture2D::_has_alpha() const {
    return false;
}

void Texture2D::_bind_methods() {
    ClassDB::bind_method(D_METHOD("get_width"), &Texture2D::get_width);
    ClassDB::bind_method(D_METHOD("get_height"), &Texture2D::get_height);
    ClassDB::bind_method(D_METHOD("get_size"), &Texture2D::get_size);
    ClassDB::bind_method(D_METHOD("has_alpha"), &Texture2D::has_alpha);
}

} // namespace godot
