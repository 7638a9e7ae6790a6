/*
 * Holds three 32-bit integers as a vector and does its arithmetic axis by axis. The named fields
 * and the indexed array are two views of the same memory, so a write through one shows in the
 * other. Binary operators build a new value, and the compound forms assign that value back. The
 * relational operators all derive from one less-than, which keeps them consistent with each other.
 */
#pragma once

#include <godot_cpp/core/math.hpp>

#include <cstdint>

namespace godot {

class String;
struct Vector3;

struct Vector3i {
    static const int AXIS_COUNT = 3;

    enum Axis {
        AXIS_X,
        AXIS_Y,
        AXIS_Z,
    };

    union {
        struct {
            int32_t x;
            int32_t y;
            int32_t z;
        };
        // This initializer zeroes all three axes; the empty default constructor relies on it.
        int32_t coord[3] = {0, 0, 0};
    };

    // The index is not checked, so it must be 0 to 2, matching AXIS_X to AXIS_Z.
    inline int32_t &operator[](int p_axis) { return coord[p_axis]; }
    inline const int32_t &operator[](int p_axis) const { return coord[p_axis]; }

    // The strict comparisons send ties to the later axis: (1, 1, 5) gives AXIS_Y and (2, 2, 2)
    // gives AXIS_Z.
    inline Vector3i::Axis min_axis_index() const {
        return x < y ? (x < z ? Vector3i::AXIS_X : Vector3i::AXIS_Z) : (y < z ? Vector3i::AXIS_Y : Vector3i::AXIS_Z);
    }
    // Ties go to the earlier axis here, the reverse of min_axis_index(): (2, 2, 2) gives AXIS_X.
    inline Vector3i::Axis max_axis_index() const {
        return x < y ? (y < z ? Vector3i::AXIS_Z : Vector3i::AXIS_Y) : (x < z ? Vector3i::AXIS_Z : Vector3i::AXIS_X);
    }

    // Each product is widened before multiplying: 50000 * 50000 is 2500000000, which no longer
    // fits in int32_t.
    inline int64_t length_squared() const { return (int64_t)x * x + (int64_t)y * y + (int64_t)z * z; }
    inline double length() const { return Math::sqrt((double)length_squared()); }

    inline Vector3i abs() const { return Vector3i(Math::abs(x), Math::abs(y), Math::abs(z)); }
    inline Vector3i sign() const { return Vector3i(Math::sign(x), Math::sign(y), Math::sign(z)); }
    inline Vector3i clamp(const Vector3i &p_min, const Vector3i &p_max) const {
        return Vector3i(CLAMP(x, p_min.x, p_max.x), CLAMP(y, p_min.y, p_max.y), CLAMP(z, p_min.z, p_max.z));
    }

    inline Vector3i operator+(const Vector3i &p_v) const { return Vector3i(x + p_v.x, y + p_v.y, z + p_v.z); }
    inline void operator+=(const Vector3i &p_v) { *this = *this + p_v; }
    inline Vector3i operator-(const Vector3i &p_v) const { return Vector3i(x - p_v.x, y - p_v.y, z - p_v.z); }
    inline void operator-=(const Vector3i &p_v) { *this = *this - p_v; }
    inline Vector3i operator*(const Vector3i &p_v) const { return Vector3i(x * p_v.x, y * p_v.y, z * p_v.z); }
    inline Vector3i operator*(const int32_t p_scalar) const {
        return Vector3i(x * p_scalar, y * p_scalar, z * p_scalar);
    }
    inline void operator*=(const int32_t p_scalar) { *this = *this * p_scalar; }
    // Integer division truncates towards zero, so -7 / 2 is -3, and no component of the divisor
    // may be zero.
    inline Vector3i operator/(const Vector3i &p_v) const { return Vector3i(x / p_v.x, y / p_v.y, z / p_v.z); }
    inline Vector3i operator/(const int32_t p_scalar) const {
        return Vector3i(x / p_scalar, y / p_scalar, z / p_scalar);
    }
    inline void operator/=(const int32_t p_scalar) { *this = *this / p_scalar; }
    // The remainder takes the sign of the left operand: -7 % 2 is -1, not 1.
    inline Vector3i operator%(const Vector3i &p_v) const { return Vector3i(x % p_v.x, y % p_v.y, z % p_v.z); }
    inline Vector3i operator%(const int32_t p_scalar) const {
        return Vector3i(x % p_scalar, y % p_scalar, z % p_scalar);
    }
    inline Vector3i operator-() const { return Vector3i(-x, -y, -z); }

    inline bool operator==(const Vector3i &p_v) const { return x == p_v.x && y == p_v.y && z == p_v.z; }
    inline bool operator!=(const Vector3i &p_v) const { return !(*this == p_v); }
    // Lexicographic: y counts when x ties, and z when both tie, so (1, 9, 9) < (2, 0, 0). Equal
    // vectors are not less than each other, as ordered containers require.
    inline bool operator<(const Vector3i &p_v) const {
        if (x == p_v.x) {
            return y == p_v.y ? z < p_v.z : y < p_v.y;
        }
        return x < p_v.x;
    }
    inline bool operator>(const Vector3i &p_v) const { return p_v < *this; }
    inline bool operator<=(const Vector3i &p_v) const { return !(p_v < *this); }
    inline bool operator>=(const Vector3i &p_v) const { return !(*this < p_v); }

    operator Vector3() const;
    operator String() const;

    inline Vector3i() {}
    inline Vector3i(int32_t p_x, int32_t p_y, int32_t p_z) {
        x = p_x;
        y = p_y;
        z = p_z;
    }
};

inline Vector3i operator*(int32_t p_scalar, const Vector3i &p_vector) {
    return p_vector * p_scalar;
}
// The scalar is narrowed to 32 bits before the multiplication, so it must fit in int32_t.
inline Vector3i operator*(int64_t p_scalar, const Vector3i &p_vector) {
    return p_vector * (int32_t)p_scalar;
}

} // namespace godot
