/*
 * Implements 4D vector normalization, tolerant comparison, finiteness, ordering and text, with the
 * work done component by component.
 */
#include <godot_cpp/variant/vector4.hpp>

#include <godot_cpp/variant/string.hpp>

#include "core/math/component_text.h"

#include <tuple>

namespace godot {

Vector4 Vector4::normalized() const {
    const real_t l = length();
    // A zero vector stays zero instead of being divided by zero.
    return l == 0 ? Vector4() : *this / l;
}

bool Vector4::is_equal_approx(const Vector4 &p_v) const {
    return Math::is_equal_approx(x, p_v.x) && Math::is_equal_approx(y, p_v.y) && Math::is_equal_approx(z, p_v.z) &&
           Math::is_equal_approx(w, p_v.w);
}

bool Vector4::is_finite() const {
    return Math::is_finite(x) && Math::is_finite(y) && Math::is_finite(z) && Math::is_finite(w);
}

// Compares x first and later components only on ties, so (1, 9, 0, 0) sorts before (2, 0, 0, 0).
bool Vector4::operator<(const Vector4 &p_v) const {
    return std::tie(x, y, z, w) < std::tie(p_v.x, p_v.y, p_v.z, p_v.w);
}

Vector4::operator String() const {
    return engine::component_text(
        {engine::real_text(x), engine::real_text(y), engine::real_text(z), engine::real_text(w)});
}

} // namespace godot
