/*
 * Implements the 4D integer vector's ordering, text and conversions to and from Vector4.
 */
#include <godot_cpp/variant/vector4i.hpp>

#include <godot_cpp/variant/string.hpp>
#include <godot_cpp/variant/vector4.hpp>

#include "core/math/component_text.h"

#include <tuple>

namespace godot {

// Each cast truncates toward zero, so 2.9 becomes 2 and -2.9 becomes -2; components must fit in
// int32_t.
Vector4i::Vector4i(const Vector4 &p_vec4) {
    x = int32_t(p_vec4.x);
    y = int32_t(p_vec4.y);
    z = int32_t(p_vec4.z);
    w = int32_t(p_vec4.w);
}

// Orders by x, then y, z and w, giving a strict order usable for sorted containers.
bool Vector4i::operator<(const Vector4i &p_v) const {
    return std::tie(x, y, z, w) < std::tie(p_v.x, p_v.y, p_v.z, p_v.w);
}

Vector4i::operator String() const {
    return engine::component_text(
        {String::num_int64(x), String::num_int64(y), String::num_int64(z), String::num_int64(w)});
}

Vector4i::operator Vector4() const {
    return Vector4(real_t(x), real_t(y), real_t(z), real_t(w));
}

} // namespace godot
