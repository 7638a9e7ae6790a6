/*
 * Holds four real_t components as a vector, with component-wise arithmetic and a dot product from
 * which the length is derived. The fields and the array share one block of memory, so named and
 * indexed access see the same values. Compound operators go through the binary ones, so a change
 * to a binary operator changes both.
 */
#pragma once

#include <godot_cpp/core/math.hpp>

namespace godot {

class String;

struct Vector4 {
    static const int AXIS_COUNT = 4;

    enum Axis {
        AXIS_X,
        AXIS_Y,
        AXIS_Z,
        AXIS_W,
    };

    union {
        struct {
            real_t x;
            real_t y;
            real_t z;
            real_t w;
        };
        // Zeroes all four components for the default constructor, whose body is empty.
        real_t components[4] = {0, 0, 0, 0};
    };

    // Unchecked: the index must lie between 0 and 3.
    inline real_t &operator[](int p_axis) { return components[p_axis]; }
    inline const real_t &operator[](int p_axis) const { return components[p_axis]; }

    inline real_t length_squared() const { return dot(*this); }
    inline real_t length() const { return Math::sqrt(length_squared()); }
    inline real_t dot(const Vector4 &p_v) const { return x * p_v.x + y * p_v.y + z * p_v.z + w * p_v.w; }
    // A zero vector stays zero.
    Vector4 normalized() const;
    inline Vector4 abs() const { return Vector4(Math::abs(x), Math::abs(y), Math::abs(z), Math::abs(w)); }
    // The weight is not clamped: going from 2 to 6, a weight of 0.25 gives 3 and 1.5 overshoots to
    // 8. Rounding can leave the result at weight 1 slightly off p_to.
    inline Vector4 lerp(const Vector4 &p_to, real_t p_weight) const { return *this + (p_to - *this) * p_weight; }
    bool is_equal_approx(const Vector4 &p_v) const;
    bool is_finite() const;

    inline Vector4 operator+(const Vector4 &p_v) const { return Vector4(x + p_v.x, y + p_v.y, z + p_v.z, w + p_v.w); }
    inline Vector4 operator-(const Vector4 &p_v) const { return Vector4(x - p_v.x, y - p_v.y, z - p_v.z, w - p_v.w); }
    inline Vector4 operator*(const Vector4 &p_v) const { return Vector4(x * p_v.x, y * p_v.y, z * p_v.z, w * p_v.w); }
    inline Vector4 operator/(const Vector4 &p_v) const { return Vector4(x / p_v.x, y / p_v.y, z / p_v.z, w / p_v.w); }
    inline Vector4 operator*(real_t p_s) const { return Vector4(x * p_s, y * p_s, z * p_s, w * p_s); }
    inline Vector4 operator/(real_t p_s) const { return Vector4(x / p_s, y / p_s, z / p_s, w / p_s); }
    inline Vector4 operator-() const { return Vector4(-x, -y, -z, -w); }
    inline void operator+=(const Vector4 &p_v) { *this = *this + p_v; }
    inline void operator-=(const Vector4 &p_v) { *this = *this - p_v; }
    inline void operator*=(const Vector4 &p_v) { *this = *this * p_v; }
    inline void operator/=(const Vector4 &p_v) { *this = *this / p_v; }
    inline void operator*=(real_t p_s) { *this = *this * p_s; }
    inline void operator/=(real_t p_s) { *this = *this / p_s; }

    // Exact comparison: values that differ by rounding are unequal, and a vector holding NaN is
    // not even equal to itself. Use is_equal_approx() for computed results.
    inline bool operator==(const Vector4 &p_v) const { return x == p_v.x && y == p_v.y && z == p_v.z && w == p_v.w; }
    inline bool operator!=(const Vector4 &p_v) const { return !(*this == p_v); }
    // Lexicographic: x, then y, z and w.
    bool operator<(const Vector4 &p_v) const;

    operator String() const;

    inline Vector4() {}
    inline Vector4(real_t p_x, real_t p_y, real_t p_z, real_t p_w) {
        x = p_x;
        y = p_y;
        z = p_z;
        w = p_w;
    }
};

// There is one overload for each floating-point type, so a float or double scalar matches exactly
// whichever of them real_t is.
inline Vector4 operator*(float p_scalar, const Vector4 &p_vec) {
    return p_vec * p_scalar;
}
inline Vector4 operator*(double p_scalar, const Vector4 &p_vec) {
    return p_vec * (real_t)p_scalar;
}

} // namespace godot
