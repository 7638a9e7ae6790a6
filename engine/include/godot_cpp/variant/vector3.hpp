/*
 * Keeps three real_t numbers as one value and supplies the arithmetic, geometry and ordering on
 * it. Some methods change the vector in place, such as normalize and the compound operators, while
 * their const counterparts return a new vector and leave this one alone. Unit vectors come from
 * normalize, which normalized and direction_to apply to a local copy; angles are built on cross
 * and dot, distances on subtraction and the length methods. Basis, Vector2, Vector3i and String
 * are only declared here, which is enough for the signatures, so code that calls the methods using
 * them needs their full definitions.
 */
#pragma once

#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/core/math.hpp>

#include <cstdint>

namespace godot {

class String;
struct Basis;
struct Vector2;
struct Vector3i;

struct Vector3 {
    static const int AXIS_COUNT = 3;

    // The values 0, 1 and 2 are also the indices into coord, so a result of min_axis_index or
    // max_axis_index can go straight into operator[].
    enum Axis {
        AXIS_X,
        AXIS_Y,
        AXIS_Z,
    };

    // The named members and the array share one storage: a write to y is read back as coord[1].
    // The order of x, y and z must therefore stay that of the indices.
    union {
        struct {
            real_t x;
            real_t y;
            real_t z;
        };
        real_t coord[3] = {0, 0, 0};
    };

    // The index is not checked here, so p_axis must be 0, 1 or 2. The same holds for set_axis and
    // get_axis.
    inline const real_t &operator[](int p_axis) const { return coord[p_axis]; }
    inline real_t &operator[](int p_axis) { return coord[p_axis]; }

    inline void set_axis(int p_axis, real_t p_value) { coord[p_axis] = p_value; }
    inline real_t get_axis(int p_axis) const { return coord[p_axis]; }
    inline void set_all(real_t p_value) { x = y = z = p_value; }
    inline void zero() { x = y = z = 0; }

    // On a tie the later axis wins: (2, 2, 5) gives AXIS_Y, and three equal components give
    // AXIS_Z.
    inline Vector3::Axis min_axis_index() const {
        return x < y ? (x < z ? Vector3::AXIS_X : Vector3::AXIS_Z) : (y < z ? Vector3::AXIS_Y : Vector3::AXIS_Z);
    }
    // On a tie the earlier axis wins, the reverse of min_axis_index: (1, 4, 4) gives AXIS_Y, and
    // three equal components give AXIS_X.
    inline Vector3::Axis max_axis_index() const {
        return x < y ? (y < z ? Vector3::AXIS_Z : Vector3::AXIS_Y) : (x < z ? Vector3::AXIS_Z : Vector3::AXIS_X);
    }

    inline real_t length() const { return Math::sqrt(x * x + y * y + z * z); }
    // Spares the square root, which is enough to compare lengths or to test for zero.
    inline real_t length_squared() const { return x * x + y * y + z * z; }

    // A zero vector stays zero.
    inline void normalize() {
        // (3, 0, 4) has the squared length 25, is divided by 5 and becomes (0.6, 0, 0.8). The zero
        // test keeps 0 / 0 from filling the vector with NaN; components so small that their
        // squares underflow to 0 take that branch too.
        real_t lengthsq = length_squared();
        if (lengthsq == 0) {
            x = y = z = 0;
        } else {
            real_t length = Math::sqrt(lengthsq);
            x /= length;
            y /= length;
            z /= length;
        }
    }
    inline Vector3 normalized() const {
        Vector3 v = *this;
        v.normalize();
        return v;
    }
    inline bool is_normalized() const {
        // The tolerance applies to the squared length, where a deviation counts about twice: a
        // length of 1.001 is compared as roughly 1.002.
        return Math::is_equal_approx(length_squared(), (real_t)1, (real_t)UNIT_EPSILON);
    }
    // The reciprocal of each component, not the opposite vector; a component of 0 becomes
    // infinite.
    inline Vector3 inverse() const { return Vector3(1 / x, 1 / y, 1 / z); }
    Vector3 limit_length(real_t p_len = 1.0) const;

    // Chosen per component, so the result may equal neither input: (1, 5, 3) and (4, 2, 3) give
    // (1, 2, 3).
    inline Vector3 min(const Vector3 &p_v) const { return Vector3(MIN(x, p_v.x), MIN(y, p_v.y), MIN(z, p_v.z)); }
    inline Vector3 max(const Vector3 &p_v) const { return Vector3(MAX(x, p_v.x), MAX(y, p_v.y), MAX(z, p_v.z)); }

    void snap(const Vector3 &p_step);
    Vector3 snapped(const Vector3 &p_step) const;

    // A direction folded onto an octahedron and flattened into the unit square, as meshes store normals.
    Vector2 octahedron_encode() const;
    static Vector3 octahedron_decode(const Vector2 &p_oct);
    // The same for a tangent, whose binormal sign goes into the second coordinate's half of the square.
    Vector2 octahedron_tangent_encode(float p_sign) const;
    static Vector3 octahedron_tangent_decode(const Vector2 &p_oct, float *r_sign);

    // Rotation about a normalised axis, counter-clockwise when looking down the axis (right-handed).
    void rotate(const Vector3 &p_axis, real_t p_angle);
    Vector3 rotated(const Vector3 &p_axis, real_t p_angle) const;

    // Moves along the straight line, so unit length is not kept on the way: halfway from (1, 0, 0)
    // to (0, 1, 0) lies (0.5, 0.5, 0), about 0.707 long.
    inline Vector3 lerp(const Vector3 &p_to, real_t p_weight) const {
        return Vector3(Math::lerp(x, p_to.x, p_weight), Math::lerp(y, p_to.y, p_weight),
                       Math::lerp(z, p_to.z, p_weight));
    }
    Vector3 slerp(const Vector3 &p_to, real_t p_weight) const;
    // The curve runs from this vector to p_b. Along it the points lie in the order p_pre_a, this,
    // p_b, p_post_b, which is not the order of the arguments.
    inline Vector3 cubic_interpolate(const Vector3 &p_b, const Vector3 &p_pre_a, const Vector3 &p_post_b,
                                     real_t p_weight) const {
        return Vector3(Math::cubic_interpolate(x, p_b.x, p_pre_a.x, p_post_b.x, p_weight),
                       Math::cubic_interpolate(y, p_b.y, p_pre_a.y, p_post_b.y, p_weight),
                       Math::cubic_interpolate(z, p_b.z, p_pre_a.z, p_post_b.z, p_weight));
    }
    Vector3 move_toward(const Vector3 &p_to, real_t p_delta) const;
    // This vector is the start of the curve and p_end its end; the two control points shape it and
    // are in general not passed through.
    inline Vector3 bezier_interpolate(const Vector3 &p_control_1, const Vector3 &p_control_2, const Vector3 &p_end,
                                      real_t p_t) const {
        return Vector3(Math::bezier_interpolate(x, p_control_1.x, p_control_2.x, p_end.x, p_t),
                       Math::bezier_interpolate(y, p_control_1.y, p_control_2.y, p_end.y, p_t),
                       Math::bezier_interpolate(z, p_control_1.z, p_control_2.z, p_end.z, p_t));
    }
    // The result is the curve's rate of change at p_t, a direction with a magnitude and not a
    // point; normalise it where only the direction matters.
    inline Vector3 bezier_derivative(const Vector3 &p_control_1, const Vector3 &p_control_2, const Vector3 &p_end,
                                     real_t p_t) const {
        return Vector3(Math::bezier_derivative(x, p_control_1.x, p_control_2.x, p_end.x, p_t),
                       Math::bezier_derivative(y, p_control_1.y, p_control_2.y, p_end.y, p_t),
                       Math::bezier_derivative(z, p_control_1.z, p_control_2.z, p_end.z, p_t));
    }

    // The order of the operands matters: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1), and swapped it
    // gives (0, 0, -1). Parallel vectors give zero.
    inline Vector3 cross(const Vector3 &p_with) const {
        return Vector3((y * p_with.z) - (z * p_with.y), (z * p_with.x) - (x * p_with.z),
                       (x * p_with.y) - (y * p_with.x));
    }
    inline real_t dot(const Vector3 &p_with) const { return x * p_with.x + y * p_with.y + z * p_with.z; }
    Basis outer(const Vector3 &p_with) const;

    inline Vector3 abs() const { return Vector3(Math::abs(x), Math::abs(y), Math::abs(z)); }
    inline Vector3 floor() const { return Vector3(Math::floor(x), Math::floor(y), Math::floor(z)); }
    inline Vector3 sign() const { return Vector3(SIGN(x), SIGN(y), SIGN(z)); }
    inline Vector3 ceil() const { return Vector3(Math::ceil(x), Math::ceil(y), Math::ceil(z)); }
    inline Vector3 round() const { return Vector3(Math::round(x), Math::round(y), Math::round(z)); }
    inline Vector3 clamp(const Vector3 &p_min, const Vector3 &p_max) const {
        return Vector3(CLAMP(x, p_min.x, p_max.x), CLAMP(y, p_min.y, p_max.y), CLAMP(z, p_min.z, p_max.z));
    }

    inline real_t distance_to(const Vector3 &p_to) const { return (p_to - *this).length(); }
    // Sorts points in the same order as distance_to without the square root; a limit compared with
    // it must be squared as well.
    inline real_t distance_squared_to(const Vector3 &p_to) const { return (p_to - *this).length_squared(); }

    // Unlike fmod, the result takes the sign of the divisor: -1 with a p_mod of 3 gives 2.
    inline Vector3 posmod(real_t p_mod) const {
        return Vector3(Math::fposmod(x, p_mod), Math::fposmod(y, p_mod), Math::fposmod(z, p_mod));
    }
    inline Vector3 posmodv(const Vector3 &p_modv) const {
        return Vector3(Math::fposmod(x, p_modv.x), Math::fposmod(y, p_modv.y), Math::fposmod(z, p_modv.z));
    }
    // Dividing by the squared length means p_to need not be normalised, but it must not be zero.
    // (3, 4, 0) onto (2, 0, 0): 6 / 4 = 1.5, giving (3, 0, 0).
    inline Vector3 project(const Vector3 &p_to) const { return p_to * (dot(p_to) / p_to.length_squared()); }

    // Unsigned angle in [0, PI].
    inline real_t angle_to(const Vector3 &p_to) const { return Math::atan2(cross(p_to).length(), dot(p_to)); }
    // Negative when the rotation from this to p_to is clockwise seen from the tip of p_axis.
    inline real_t signed_angle_to(const Vector3 &p_to, const Vector3 &p_axis) const {
        // The cross product's length grows with the sine of the angle and the dot product with its
        // cosine, both by the same factor, so atan2 cancels the lengths and neither vector has to
        // be normalised.
        Vector3 cross_to = cross(p_to);
        real_t unsigned_angle = Math::atan2(cross_to.length(), dot(p_to));
        // Only the sign is used, so p_axis may have any length. From (1, 0, 0) to (0, 1, 0) about
        // (0, 0, -1) it is -1 and the angle is -PI/2. At 0, as when p_axis lies in the plane of
        // the two vectors, the angle stays positive.
        real_t sign = cross_to.dot(p_axis);
        return (sign < 0) ? -unsigned_angle : unsigned_angle;
    }
    // Two equal points give the zero vector, through the zero case of normalize.
    inline Vector3 direction_to(const Vector3 &p_to) const {
        Vector3 ret(p_to.x - x, p_to.y - y, p_to.z - z);
        ret.normalize();
        return ret;
    }

    Vector3 slide(const Vector3 &p_normal) const;
    Vector3 bounce(const Vector3 &p_normal) const;
    Vector3 reflect(const Vector3 &p_normal) const;

    inline bool is_equal_approx(const Vector3 &p_v) const {
        return Math::is_equal_approx(x, p_v.x) && Math::is_equal_approx(y, p_v.y) && Math::is_equal_approx(z, p_v.z);
    }
    inline bool is_zero_approx() const {
        return Math::is_zero_approx(x) && Math::is_zero_approx(y) && Math::is_zero_approx(z);
    }
    inline bool is_finite() const { return Math::is_finite(x) && Math::is_finite(y) && Math::is_finite(z); }

    inline Vector3 &operator+=(const Vector3 &p_v) {
        x += p_v.x;
        y += p_v.y;
        z += p_v.z;
        return *this;
    }
    inline Vector3 operator+(const Vector3 &p_v) const { return Vector3(x + p_v.x, y + p_v.y, z + p_v.z); }
    inline Vector3 &operator-=(const Vector3 &p_v) {
        x -= p_v.x;
        y -= p_v.y;
        z -= p_v.z;
        return *this;
    }
    inline Vector3 operator-(const Vector3 &p_v) const { return Vector3(x - p_v.x, y - p_v.y, z - p_v.z); }
    // Multiplies component by component; for the other products use dot or cross.
    inline Vector3 &operator*=(const Vector3 &p_v) {
        x *= p_v.x;
        y *= p_v.y;
        z *= p_v.z;
        return *this;
    }
    inline Vector3 operator*(const Vector3 &p_v) const { return Vector3(x * p_v.x, y * p_v.y, z * p_v.z); }
    inline Vector3 &operator/=(const Vector3 &p_v) {
        x /= p_v.x;
        y /= p_v.y;
        z /= p_v.z;
        return *this;
    }
    inline Vector3 operator/(const Vector3 &p_v) const { return Vector3(x / p_v.x, y / p_v.y, z / p_v.z); }

    // The scalar is taken by value, so v *= v.x multiplies all three components by the old x,
    // although x is overwritten first.
    inline Vector3 &operator*=(real_t p_scalar) {
        x *= p_scalar;
        y *= p_scalar;
        z *= p_scalar;
        return *this;
    }
    inline Vector3 operator*(real_t p_scalar) const { return Vector3(x * p_scalar, y * p_scalar, z * p_scalar); }
    inline Vector3 &operator/=(real_t p_scalar) {
        x /= p_scalar;
        y /= p_scalar;
        z /= p_scalar;
        return *this;
    }
    inline Vector3 operator/(real_t p_scalar) const { return Vector3(x / p_scalar, y / p_scalar, z / p_scalar); }

    inline Vector3 operator-() const { return Vector3(-x, -y, -z); }

    // Exact comparison, in which a NaN component makes a vector unequal even to itself. Computed
    // values are better compared with is_equal_approx.
    inline bool operator==(const Vector3 &p_v) const { return x == p_v.x && y == p_v.y && z == p_v.z; }
    inline bool operator!=(const Vector3 &p_v) const { return x != p_v.x || y != p_v.y || z != p_v.z; }
    // Lexicographic: x, then y, then z.
    inline bool operator<(const Vector3 &p_v) const {
        // A later component counts only when the earlier ones are exactly equal: (1, 2, 9) comes
        // before (1, 3, 0) because y decides.
        if (x == p_v.x) {
            if (y == p_v.y) {
                return z < p_v.z;
            }
            return y < p_v.y;
        }
        return x < p_v.x;
    }
    inline bool operator>(const Vector3 &p_v) const {
        if (x == p_v.x) {
            if (y == p_v.y) {
                return z > p_v.z;
            }
            return y > p_v.y;
        }
        return x > p_v.x;
    }
    inline bool operator<=(const Vector3 &p_v) const { return !(*this > p_v); }
    inline bool operator>=(const Vector3 &p_v) const { return !(*this < p_v); }

    uint32_t hash() const;

    // Neither conversion is explicit, so a Vector3 can be passed where a Vector3i or a String is
    // expected without a cast.
    operator Vector3i() const;
    operator String() const;

    // The empty body still yields (0, 0, 0), through the initialiser of coord in the union.
    inline Vector3() {}
    inline Vector3(real_t p_x, real_t p_y, real_t p_z) {
        x = p_x;
        y = p_y;
        z = p_z;
    }
};

// These overloads allow the scalar on the left. With float and double alone, an integer such as in
// 2 * v would convert equally well to both and the call would be ambiguous, hence the two integer
// forms.
inline Vector3 operator*(float p_scalar, const Vector3 &p_vec) {
    return p_vec * p_scalar;
}
inline Vector3 operator*(double p_scalar, const Vector3 &p_vec) {
    return p_vec * (real_t)p_scalar;
}
inline Vector3 operator*(int32_t p_scalar, const Vector3 &p_vec) {
    return p_vec * (real_t)p_scalar;
}
// The cast can round: where real_t is float, 16777217 becomes 16777216.
inline Vector3 operator*(int64_t p_scalar, const Vector3 &p_vec) {
    return p_vec * (real_t)p_scalar;
}

} // namespace godot
