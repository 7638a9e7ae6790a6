/*
 * Provides a pair of real_t values that serves as a point, a direction or a size, with arithmetic,
 * ordering, interpolation and angle operations. Both numbers live in one union, so x and y, width
 * and height, and coord are different names for the same storage. The const methods return new
 * values, while normalize, set_all and the compound assignments change the vector in place.
 * Methods built on normalize let a zero vector through unchanged; those that divide directly, such
 * as project and aspect, need a nonzero divisor from the caller.
 */
#pragma once

#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/core/math.hpp>

#include <cstdint>

namespace godot {

// Incomplete types suffice for the conversion operators declared below, so this header and the one
// for Vector2i need not include each other.
class String;
struct Vector2i;

struct Vector2 {
    static const int AXIS_COUNT = 2;

    enum Axis {
        AXIS_X,
        AXIS_Y,
    };

    // x and width share the first number, y and height the second, and coord spans both: after
    // width = 5, coord[0] is 5 too. Adding a plain member outside the union would change the size
    // and break this two-number layout.
    union {
        struct {
            union {
                real_t x;
                real_t width;
            };
            union {
                real_t y;
                real_t height;
            };
        };
        // A union may have only one default initializer. Placed on coord it clears both
        // components, which is why the empty default constructor yields (0, 0).
        real_t coord[2] = {0, 0};
    };

    // There is no range check, so p_axis must be 0 or 1.
    inline real_t &operator[](int p_axis) { return coord[p_axis]; }
    inline const real_t &operator[](int p_axis) const { return coord[p_axis]; }

    inline void set_all(real_t p_value) { x = y = p_value; }

    // A tie goes to Y here and to X in max_axis_index, so the two never name the same axis: (3, 3)
    // gives AXIS_Y and then AXIS_X.
    inline Vector2::Axis min_axis_index() const { return x < y ? Vector2::AXIS_X : Vector2::AXIS_Y; }
    inline Vector2::Axis max_axis_index() const { return x < y ? Vector2::AXIS_Y : Vector2::AXIS_X; }

    inline real_t length() const { return Math::sqrt(x * x + y * y); }
    // Spares the square root when lengths are only compared: to test for a length under 5, compare
    // this with 25.
    inline real_t length_squared() const { return x * x + y * y; }

    // A zero vector stays zero.
    inline void normalize() {
        // Holds the squared length until the zero test has passed, since dividing 0 by 0 would
        // fill the vector with NaN. For (3, 4) it is 25, then 5 after the root, and the result is
        // (0.6, 0.8).
        real_t l = x * x + y * y;
        if (l != 0) {
            l = Math::sqrt(l);
            x /= l;
            y /= l;
        }
    }
    inline Vector2 normalized() const {
        Vector2 v = *this;
        v.normalize();
        return v;
    }
    inline bool is_normalized() const {
        // Tests the squared length to avoid a root. Near 1 the square drifts twice as fast as the
        // length, so a length may be off by only about half of UNIT_EPSILON.
        return Math::is_equal_approx(length_squared(), (real_t)1, (real_t)UNIT_EPSILON);
    }

    Vector2 limit_length(real_t p_len = 1.0) const;

    inline Vector2 min(const Vector2 &p_v) const { return Vector2(MIN(x, p_v.x), MIN(y, p_v.y)); }
    inline Vector2 max(const Vector2 &p_v) const { return Vector2(MAX(x, p_v.x), MAX(y, p_v.y)); }

    inline real_t distance_to(const Vector2 &p_v) const {
        return Math::sqrt((x - p_v.x) * (x - p_v.x) + (y - p_v.y) * (y - p_v.y));
    }
    inline real_t distance_squared_to(const Vector2 &p_v) const {
        return (x - p_v.x) * (x - p_v.x) + (y - p_v.y) * (y - p_v.y);
    }
    // Signed angle from this vector to p_v. cross grows with the sine and dot with the cosine,
    // both scaled by the same lengths, so neither vector has to be normalised. From (1, 0) to (0,
    // 1) it is atan2(1, 0), or PI/2.
    inline real_t angle_to(const Vector2 &p_v) const { return Math::atan2(cross(p_v), dot(p_v)); }
    // Treats both vectors as positions and measures the line between them against the +X axis:
    // from (1, 1) to (1, 3) the difference is (0, 2), giving PI/2.
    inline real_t angle_to_point(const Vector2 &p_v) const { return (p_v - *this).angle(); }
    // Two equal positions give (0, 0), not a unit vector.
    inline Vector2 direction_to(const Vector2 &p_to) const {
        Vector2 ret(p_to.x - x, p_to.y - y);
        ret.normalize();
        return ret;
    }

    inline real_t dot(const Vector2 &p_other) const { return x * p_other.x + y * p_other.y; }
    // The z component of the 3D cross product. It is positive when p_other lies on the +Y side of
    // this vector's direction, as for (1, 0) and (0, 1), and zero when the two are parallel.
    inline real_t cross(const Vector2 &p_other) const { return x * p_other.y - y * p_other.x; }

    // For a positive p_mod each component wraps into the range from 0 up to p_mod: -1 with 5 gives
    // 4, where a plain fmod would give -1.
    inline Vector2 posmod(real_t p_mod) const { return Vector2(Math::fposmod(x, p_mod), Math::fposmod(y, p_mod)); }
    inline Vector2 posmodv(const Vector2 &p_modv) const {
        return Vector2(Math::fposmod(x, p_modv.x), Math::fposmod(y, p_modv.y));
    }
    // p_to may have any length except zero, as dividing by its squared length cancels it out: (2,
    // 3) onto (4, 0) is 8 / 16 = 0.5 times (4, 0), or (2, 0).
    inline Vector2 project(const Vector2 &p_to) const { return p_to * (dot(p_to) / p_to.length_squared()); }

    // The weight is not clamped: 0 gives this vector, 1 gives p_to, and 1.5 runs on past p_to.
    inline Vector2 lerp(const Vector2 &p_to, real_t p_weight) const {
        return Vector2(Math::lerp(x, p_to.x, p_weight), Math::lerp(y, p_to.y, p_weight));
    }
    Vector2 slerp(const Vector2 &p_to, real_t p_weight) const;
    // The curve runs from this vector to p_b; the points before and after only shape its bend.
    // Note the order: p_b comes ahead of p_pre_a.
    inline Vector2 cubic_interpolate(const Vector2 &p_b, const Vector2 &p_pre_a, const Vector2 &p_post_b,
                                     real_t p_weight) const {
        return Vector2(Math::cubic_interpolate(x, p_b.x, p_pre_a.x, p_post_b.x, p_weight),
                       Math::cubic_interpolate(y, p_b.y, p_pre_a.y, p_post_b.y, p_weight));
    }
    Vector2 move_toward(const Vector2 &p_to, real_t p_delta) const;

    Vector2 slide(const Vector2 &p_normal) const;
    Vector2 bounce(const Vector2 &p_normal) const;
    Vector2 reflect(const Vector2 &p_normal) const;

    inline bool is_equal_approx(const Vector2 &p_v) const {
        return Math::is_equal_approx(x, p_v.x) && Math::is_equal_approx(y, p_v.y);
    }
    inline bool is_zero_approx() const { return Math::is_zero_approx(x) && Math::is_zero_approx(y); }
    inline bool is_finite() const { return Math::is_finite(x) && Math::is_finite(y); }

    inline Vector2 operator+(const Vector2 &p_v) const { return Vector2(x + p_v.x, y + p_v.y); }
    inline void operator+=(const Vector2 &p_v) {
        x += p_v.x;
        y += p_v.y;
    }
    inline Vector2 operator-(const Vector2 &p_v) const { return Vector2(x - p_v.x, y - p_v.y); }
    inline void operator-=(const Vector2 &p_v) {
        x -= p_v.x;
        y -= p_v.y;
    }
    inline Vector2 operator*(const Vector2 &p_v1) const { return Vector2(x * p_v1.x, y * p_v1.y); }
    inline Vector2 operator*(const real_t &p_rvalue) const { return Vector2(x * p_rvalue, y * p_rvalue); }
    inline void operator*=(const real_t &p_rvalue) {
        x *= p_rvalue;
        y *= p_rvalue;
    }
    // The product is built as a temporary before it is assigned, so v *= v reads only old values.
    inline void operator*=(const Vector2 &p_rvalue) { *this = *this * p_rvalue; }
    inline Vector2 operator/(const Vector2 &p_v1) const { return Vector2(x / p_v1.x, y / p_v1.y); }
    inline Vector2 operator/(const real_t &p_rvalue) const { return Vector2(x / p_rvalue, y / p_rvalue); }
    inline void operator/=(const real_t &p_rvalue) {
        x /= p_rvalue;
        y /= p_rvalue;
    }
    inline void operator/=(const Vector2 &p_rvalue) { *this = *this / p_rvalue; }
    inline Vector2 operator-() const { return Vector2(-x, -y); }

    // Exact comparison, so results of arithmetic that differ in the last bit are unequal. Use
    // is_equal_approx for those.
    inline bool operator==(const Vector2 &p_vec2) const { return x == p_vec2.x && y == p_vec2.y; }
    inline bool operator!=(const Vector2 &p_vec2) const { return x != p_vec2.x || y != p_vec2.y; }
    // Lexicographic: x first, then y.
    inline bool operator<(const Vector2 &p_vec2) const { return x == p_vec2.x ? (y < p_vec2.y) : (x < p_vec2.x); }
    inline bool operator>(const Vector2 &p_vec2) const { return x == p_vec2.x ? (y > p_vec2.y) : (x > p_vec2.x); }
    inline bool operator<=(const Vector2 &p_vec2) const { return x == p_vec2.x ? (y <= p_vec2.y) : (x < p_vec2.x); }
    inline bool operator>=(const Vector2 &p_vec2) const { return x == p_vec2.x ? (y >= p_vec2.y) : (x > p_vec2.x); }

    // Angle from the +X axis, counter-clockwise towards +Y, in (-PI, PI].
    inline real_t angle() const { return Math::atan2(y, x); }
    // The reverse of angle(): the result has length 1, and PI/2 gives (0, 1) up to rounding.
    static inline Vector2 from_angle(real_t p_angle) { return Vector2(Math::cos(p_angle), Math::sin(p_angle)); }

    inline Vector2 abs() const { return Vector2(Math::abs(x), Math::abs(y)); }
    inline Vector2 sign() const { return Vector2(SIGN(x), SIGN(y)); }
    inline Vector2 floor() const { return Vector2(Math::floor(x), Math::floor(y)); }
    inline Vector2 ceil() const { return Vector2(Math::ceil(x), Math::ceil(y)); }
    inline Vector2 round() const { return Vector2(Math::round(x), Math::round(y)); }
    // Each axis has its own step, and a step of 0 leaves that axis alone: (7, 7) with (5, 0) gives
    // (5, 7).
    inline Vector2 snapped(const Vector2 &p_step) const {
        return Vector2(Math::snapped(x, p_step.x), Math::snapped(y, p_step.y));
    }
    inline Vector2 clamp(const Vector2 &p_min, const Vector2 &p_max) const {
        return Vector2(CLAMP(x, p_min.x, p_max.x), CLAMP(y, p_min.y, p_max.y));
    }

    // Turns +X towards +Y for a positive angle, in line with angle(): (1, 0) by PI/2 gives (0, 1)
    // up to rounding.
    inline Vector2 rotated(real_t p_by) const {
        real_t sine = Math::sin(p_by);
        real_t cosi = Math::cos(p_by);
        return Vector2(x * cosi - y * sine, x * sine + y * cosi);
    }
    // (y, -x): rotated 90 degrees clockwise in a y-up frame (counter-clockwise on screen, y down).
    inline Vector2 orthogonal() const { return Vector2(y, -x); }
    // Width over height, so 16 by 9 gives about 1.78. height must not be zero.
    inline real_t aspect() const { return width / height; }

    uint32_t hash() const;

    operator Vector2i() const;
    operator String() const;

    inline Vector2() {}
    inline Vector2(real_t p_x, real_t p_y) {
        x = p_x;
        y = p_y;
    }
};

// Free functions are needed for a scalar on the left, which a member operator can't take. One
// overload per number type gives an exact match for calls such as 2 * v.
inline Vector2 operator*(float p_scalar, const Vector2 &p_vec) {
    return p_vec * p_scalar;
}
inline Vector2 operator*(double p_scalar, const Vector2 &p_vec) {
    return p_vec * (real_t)p_scalar;
}
inline Vector2 operator*(int32_t p_scalar, const Vector2 &p_vec) {
    return p_vec * (real_t)p_scalar;
}
inline Vector2 operator*(int64_t p_scalar, const Vector2 &p_vec) {
    return p_vec * (real_t)p_scalar;
}

// Aliases, not separate types: a size can be passed as a point, and functions can't be overloaded
// on the difference.
typedef Vector2 Size2;
typedef Vector2 Point2;

} // namespace godot
