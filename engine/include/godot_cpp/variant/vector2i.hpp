/*
 * Holds a pair of 32-bit integers with component-wise arithmetic, ordering and clamping, using the
 * same union of names as its floating-point counterpart. The compound assignments go through the
 * binary operators, so each rule is written once. Only the squared length widens to 64 bits; the
 * other arithmetic stays in int32_t, and the caller has to keep results within that range.
 */
#pragma once

#include <godot_cpp/core/math.hpp>

#include <cstdint>

namespace godot {

class String;
struct Vector2;

struct Vector2i {
    static const int AXIS_COUNT = 2;

    enum Axis {
        AXIS_X,
        AXIS_Y,
    };

    union {
        struct {
            union {
                int32_t x;
                int32_t width;
            };
            union {
                int32_t y;
                int32_t height;
            };
        };
        int32_t coord[2] = {0, 0};
    };

    // p_axis must be 0 or 1; nothing checks it.
    inline int32_t &operator[](int p_axis) { return coord[p_axis]; }
    inline const int32_t &operator[](int p_axis) const { return coord[p_axis]; }

    // Equal components give AXIS_Y here and AXIS_X in max_axis_index.
    inline Vector2i::Axis min_axis_index() const { return x < y ? Vector2i::AXIS_X : Vector2i::AXIS_Y; }
    inline Vector2i::Axis max_axis_index() const { return x < y ? Vector2i::AXIS_Y : Vector2i::AXIS_X; }

    // Each cast comes before its multiplication, so the product is formed in 64 bits: 50000 *
    // 50000 is 2500000000, which would overflow int32_t.
    inline int64_t length_squared() const { return (int64_t)x * x + (int64_t)y * y; }
    // Returns double whatever real_t is, as the components are integers: (3, 4) gives 5.0.
    inline double length() const { return Math::sqrt((double)length_squared()); }

    inline Vector2i min(const Vector2i &p_v) const { return Vector2i(MIN(x, p_v.x), MIN(y, p_v.y)); }
    inline Vector2i max(const Vector2i &p_v) const { return Vector2i(MAX(x, p_v.x), MAX(y, p_v.y)); }
    inline Vector2i abs() const { return Vector2i(Math::abs(x), Math::abs(y)); }
    inline Vector2i sign() const { return Vector2i(Math::sign(x), Math::sign(y)); }
    inline Vector2i clamp(const Vector2i &p_min, const Vector2i &p_max) const {
        return Vector2i(CLAMP(x, p_min.x, p_max.x), CLAMP(y, p_min.y, p_max.y));
    }

    inline Vector2i operator+(const Vector2i &p_v) const { return Vector2i(x + p_v.x, y + p_v.y); }
    inline void operator+=(const Vector2i &p_v) { *this = *this + p_v; }
    inline Vector2i operator-(const Vector2i &p_v) const { return Vector2i(x - p_v.x, y - p_v.y); }
    inline void operator-=(const Vector2i &p_v) { *this = *this - p_v; }
    inline Vector2i operator*(const Vector2i &p_v) const { return Vector2i(x * p_v.x, y * p_v.y); }
    inline Vector2i operator*(const int32_t &p_rvalue) const { return Vector2i(x * p_rvalue, y * p_rvalue); }
    inline void operator*=(const int32_t &p_rvalue) { *this = *this * p_rvalue; }
    // Rounds towards zero, not down: -7 / 2 is -3. Neither component of the divisor may be zero,
    // which is undefined for integers.
    inline Vector2i operator/(const Vector2i &p_v) const { return Vector2i(x / p_v.x, y / p_v.y); }
    inline Vector2i operator/(const int32_t &p_rvalue) const { return Vector2i(x / p_rvalue, y / p_rvalue); }
    inline void operator/=(const int32_t &p_rvalue) { *this = *this / p_rvalue; }
    // The remainder takes the sign of the left side: -7 % 4 is -3, not 1. To wrap negative
    // positions, add the divisor and take the remainder again.
    inline Vector2i operator%(const Vector2i &p_v) const { return Vector2i(x % p_v.x, y % p_v.y); }
    inline Vector2i operator%(const int32_t &p_rvalue) const { return Vector2i(x % p_rvalue, y % p_rvalue); }
    inline Vector2i operator-() const { return Vector2i(-x, -y); }

    inline bool operator==(const Vector2i &p_v) const { return x == p_v.x && y == p_v.y; }
    inline bool operator!=(const Vector2i &p_v) const { return x != p_v.x || y != p_v.y; }
    // Orders by x and looks at y only on a tie, so (1, 9) comes before (2, 0). This is a strict
    // total order, fit for sorted containers.
    inline bool operator<(const Vector2i &p_v) const { return (x == p_v.x) ? (y < p_v.y) : (x < p_v.x); }
    inline bool operator>(const Vector2i &p_v) const { return (x == p_v.x) ? (y > p_v.y) : (x > p_v.x); }
    inline bool operator<=(const Vector2i &p_v) const { return (x == p_v.x) ? (y <= p_v.y) : (x < p_v.x); }
    inline bool operator>=(const Vector2i &p_v) const { return (x == p_v.x) ? (y >= p_v.y) : (x > p_v.x); }

    operator Vector2() const;
    operator String() const;

    inline Vector2i() {}
    inline Vector2i(int32_t p_x, int32_t p_y) {
        x = p_x;
        y = p_y;
    }
};

inline Vector2i operator*(int32_t p_scalar, const Vector2i &p_vector) {
    return p_vector * p_scalar;
}
// p_scalar is narrowed before the multiplication, so it has to fit in int32_t.
inline Vector2i operator*(int64_t p_scalar, const Vector2i &p_vector) {
    return p_vector * (int32_t)p_scalar;
}

// Other names for the same type, interchangeable with it everywhere.
typedef Vector2i Size2i;
typedef Vector2i Point2i;

} // namespace godot
