/*
 * Holds four 32-bit integers as a vector with component-wise arithmetic, readable by name or by
 * index through shared memory. Sums and products stay in 32 bits, while the squared length is
 * computed in 64. Conversions to and from the floating-point vector are implicit in both
 * directions, so a mixed expression can drop fractions without a cast in sight.
 */
#pragma once

#include <godot_cpp/core/math.hpp>

#include <cstdint>

namespace godot {

class String;
struct Vector4;

struct Vector4i {
    static const int AXIS_COUNT = 4;

    enum Axis {
        AXIS_X,
        AXIS_Y,
        AXIS_Z,
        AXIS_W,
    };

    union {
        struct {
            int32_t x;
            int32_t y;
            int32_t z;
            int32_t w;
        };
        // The default constructor does nothing itself; this initializer is what makes a new vector
        // zero.
        int32_t coord[4] = {0, 0, 0, 0};
    };

    // No bounds check is made; valid indices are 0 to 3.
    inline int32_t &operator[](int p_axis) { return coord[p_axis]; }
    inline const int32_t &operator[](int p_axis) const { return coord[p_axis]; }

    // The casts make each product 64-bit: 60000 squared is 3600000000, beyond the int32_t limit of
    // 2147483647.
    inline int64_t length_squared() const { return int64_t(x) * x + int64_t(y) * y + int64_t(z) * z + int64_t(w) * w; }
    inline double length() const { return Math::sqrt((double)length_squared()); }
    inline Vector4i abs() const { return Vector4i(Math::abs(x), Math::abs(y), Math::abs(z), Math::abs(w)); }

    inline Vector4i operator+(const Vector4i &p_v) const {
        return Vector4i(x + p_v.x, y + p_v.y, z + p_v.z, w + p_v.w);
    }
    inline Vector4i operator-(const Vector4i &p_v) const {
        return Vector4i(x - p_v.x, y - p_v.y, z - p_v.z, w - p_v.w);
    }
    inline Vector4i operator*(const Vector4i &p_v) const {
        return Vector4i(x * p_v.x, y * p_v.y, z * p_v.z, w * p_v.w);
    }
    // Truncates towards zero on each axis, and a zero in any component of p_v is undefined
    // behaviour.
    inline Vector4i operator/(const Vector4i &p_v) const {
        return Vector4i(x / p_v.x, y / p_v.y, z / p_v.z, w / p_v.w);
    }
    inline Vector4i operator*(int32_t p_s) const { return Vector4i(x * p_s, y * p_s, z * p_s, w * p_s); }
    inline Vector4i operator/(int32_t p_s) const { return Vector4i(x / p_s, y / p_s, z / p_s, w / p_s); }
    inline Vector4i operator-() const { return Vector4i(-x, -y, -z, -w); }
    inline void operator+=(const Vector4i &p_v) { *this = *this + p_v; }
    inline void operator-=(const Vector4i &p_v) { *this = *this - p_v; }

    inline bool operator==(const Vector4i &p_v) const { return x == p_v.x && y == p_v.y && z == p_v.z && w == p_v.w; }
    inline bool operator!=(const Vector4i &p_v) const { return !(*this == p_v); }
    // Lexicographic: x, then y, z and w.
    bool operator<(const Vector4i &p_v) const;

    operator String() const;
    operator Vector4() const;

    inline Vector4i() {}
    // Truncates towards zero.
    Vector4i(const Vector4 &p_vec4);
    inline Vector4i(int32_t p_x, int32_t p_y, int32_t p_z, int32_t p_w) {
        x = p_x;
        y = p_y;
        z = p_z;
        w = p_w;
    }
};

} // namespace godot
