/*
 * Represents 3D rotations as four numbers and applies them to vectors. Rotation goes through
 * xform, which expects unit length; the componentwise operators do not keep that length, so their
 * results need normalize() or normalized() before they rotate anything. Values also convert to and
 * from Euler angles and axis-angle pairs.
 */
#pragma once

#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/core/math.hpp>
#include <godot_cpp/variant/vector3.hpp>

namespace godot {

// The forward declaration is enough to declare operator String, so this header need not include
// string.hpp.
class String;

// A rotation as a unit quaternion (x, y, z imaginary, w real); identity by default.
// A Basis converts to a Quaternion (Basis::get_quaternion / Basis::operator Quaternion) and back
// (Basis(const Quaternion &)).
struct Quaternion {
    // The named fields and components share storage, so index 0 is x and index 3 is w. Reordering
    // the fields would change what operator[] returns.
    union {
        struct {
            real_t x;
            real_t y;
            real_t z;
            real_t w;
        };
        // This initialiser makes the default constructor, whose body is empty, produce the
        // identity.
        real_t components[4] = {0, 0, 0, 1.0};
    };

    inline real_t &operator[](int p_idx) { return components[p_idx]; }
    inline const real_t &operator[](int p_idx) const { return components[p_idx]; }

    inline real_t length_squared() const { return dot(*this); }
    inline real_t length() const { return Math::sqrt(length_squared()); }
    // The length must not be zero, because the components are multiplied by its reciprocal.
    inline void normalize() { *this /= length(); }
    inline Quaternion normalized() const { return *this / length(); }
    // Compares the squared length with 1, which avoids a square root.
    inline bool is_normalized() const {
        return Math::is_equal_approx(length_squared(), (real_t)1, (real_t)UNIT_EPSILON);
    }
    // Compares component by component, so q and -q count as different although they describe the
    // same rotation.
    inline bool is_equal_approx(const Quaternion &p_q) const {
        return Math::is_equal_approx(x, p_q.x) && Math::is_equal_approx(y, p_q.y) && Math::is_equal_approx(z, p_q.z) &&
               Math::is_equal_approx(w, p_q.w);
    }
    inline bool is_finite() const {
        return Math::is_finite(x) && Math::is_finite(y) && Math::is_finite(z) && Math::is_finite(w);
    }

    Quaternion inverse() const;
    inline real_t dot(const Quaternion &p_q) const { return x * p_q.x + y * p_q.y + z * p_q.z + w * p_q.w; }
    real_t angle_to(const Quaternion &p_to) const;

    // Euler angles of the rotation (radians); get_euler is in the engine's default YXZ order.
    Vector3 get_euler_xyz() const;
    Vector3 get_euler_yxz() const;
    Vector3 get_euler() const { return get_euler_yxz(); }

    Quaternion slerp(const Quaternion &p_to, real_t p_weight) const;
    Quaternion slerpni(const Quaternion &p_to, real_t p_weight) const;

    Vector3 get_axis() const;
    real_t get_angle() const;

    // For a unit quaternion w is cos(angle / 2) and (x, y, z) is the axis times sin(angle / 2), so
    // dividing by sqrt(1 - w * w) recovers the axis. With w = 0.5 the angle is 2 * acos(0.5),
    // about 2.094 radians, and r is about 1.155.
    inline void get_axis_angle(Vector3 &r_axis, real_t &r_angle) const {
        r_angle = 2 * Math::acos(w);
        real_t r = ((real_t)1) / Math::sqrt(1 - w * w);
        r_axis.x = x * r;
        r_axis.y = y * r;
        r_axis.z = z * r;
    }

    void operator*=(const Quaternion &p_q);
    Quaternion operator*(const Quaternion &p_q) const;

    // Rotates a vector: v' = q v q^-1.
    inline Vector3 xform(const Vector3 &p_v) const {
#ifdef MATH_CHECKS
        // Only builds with MATH_CHECKS test the length; on failure the vector comes back
        // unrotated.
        ERR_FAIL_COND_V_MSG(!is_normalized(), p_v, "The quaternion must be normalized.");
#endif
        Vector3 u(x, y, z);
        // Two cross products replace the full q v q^-1 product, which holds only for unit length.
        // For 90 degrees about Z, u = (0, 0, 0.707) and w = 0.707; the vector (1, 0, 0) gives uv =
        // (0, 0.707, 0), the doubled sum is (-1, 1, 0), and the result is (0, 1, 0).
        Vector3 uv = u.cross(p_v);
        return p_v + ((uv * w) + u.cross(uv)) * ((real_t)2);
    }
    inline Vector3 xform_inv(const Vector3 &p_v) const {
        return inverse().xform(p_v);
    }
    inline Vector3 operator*(const Vector3 &p_v) const {
        return xform(p_v);
    }

    // A sum of unit quaternions is generally not a unit one: identity plus identity has w = 2.
    inline void operator+=(const Quaternion &p_q) {
        x += p_q.x;
        y += p_q.y;
        z += p_q.z;
        w += p_q.w;
    }
    inline void operator-=(const Quaternion &p_q) {
        x -= p_q.x;
        y -= p_q.y;
        z -= p_q.z;
        w -= p_q.w;
    }
    inline void operator*=(real_t p_s) {
        x *= p_s;
        y *= p_s;
        z *= p_s;
        w *= p_s;
    }
    inline void operator/=(real_t p_s) {
        *this *= 1.0f / p_s;
    }
    inline Quaternion operator+(const Quaternion &p_q2) const {
        return Quaternion(x + p_q2.x, y + p_q2.y, z + p_q2.z, w + p_q2.w);
    }
    inline Quaternion operator-(const Quaternion &p_q2) const {
        return Quaternion(x - p_q2.x, y - p_q2.y, z - p_q2.z, w - p_q2.w);
    }
    // Negates all four components, which leaves the rotation unchanged because xform multiplies
    // them in pairs.
    inline Quaternion operator-() const {
        return Quaternion(-x, -y, -z, -w);
    }
    inline Quaternion operator*(real_t p_s) const {
        return Quaternion(x * p_s, y * p_s, z * p_s, w * p_s);
    }
    inline Quaternion operator/(real_t p_s) const {
        return *this * (1.0f / p_s);
    }

    inline bool operator==(const Quaternion &p_q) const {
        return x == p_q.x && y == p_q.y && z == p_q.z && w == p_q.w;
    }
    inline bool operator!=(const Quaternion &p_q) const {
        return !(*this == p_q);
    }
    operator String() const;

    inline Quaternion() {}
    inline Quaternion(real_t p_x, real_t p_y, real_t p_z, real_t p_w) {
        x = p_x;
        y = p_y;
        z = p_z;
        w = p_w;
    }
    // The rotation of the Euler angles (radians, YXZ order).
    Quaternion(const Vector3 &p_euler);
    // Rotation by p_angle radians about the normalised p_axis (right-handed).
    Quaternion(const Vector3 &p_axis, real_t p_angle);
    // Shortest arc that rotates the unit vector p_v0 onto the unit vector p_v1.
    Quaternion(const Vector3 &p_v0, const Vector3 &p_v1);
};

// The scalar-first forms are free functions because their left operand is not a class. Having both
// float and double gives either type an exact match.
inline Quaternion operator*(float p_real, const Quaternion &p_quaternion) {
    return p_quaternion * p_real;
}
inline Quaternion operator*(double p_real, const Quaternion &p_quaternion) {
    return p_quaternion * (real_t)p_real;
}

} // namespace godot
