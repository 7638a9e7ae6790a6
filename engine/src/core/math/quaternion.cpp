/*
 * Creates rotations as quaternions, composes them, interpolates between them and reads angles back
 * out. The formulas assume unit length, which several methods check when MATH_CHECKS is defined. q
 * and -q stand for the same rotation, and the methods differ in whether they treat the two alike.
 * Euler angles are extracted by way of Basis, so the gimbal lock handling lives there alone.
 */
#include <godot_cpp/variant/basis.hpp>
#include <godot_cpp/variant/quaternion.hpp>

#include <godot_cpp/variant/string.hpp>

#include "core/math/component_text.h"

namespace godot {

Quaternion::Quaternion(const Vector3 &p_axis, real_t p_angle) {
#ifdef MATH_CHECKS
    ERR_FAIL_COND_MSG(!p_axis.is_normalized(), "The axis Vector3 must be normalized.");
#endif
    real_t d = p_axis.length();
    if (d == 0) {
        x = 0;
        y = 0;
        z = 0;
        w = 0;
    } else {
        // Half the angle is used because a quaternion acts on a vector from both sides. A quarter
        // turn about Y gives y and w of about 0.707.
        real_t sin_angle = Math::sin(p_angle * 0.5f);
        real_t cos_angle = Math::cos(p_angle * 0.5f);
        real_t s = sin_angle / d;
        x = p_axis.x * s;
        y = p_axis.y * s;
        z = p_axis.z * s;
        w = cos_angle;
    }
}

// Finds the shortest turn from p_v0 to p_v1. Both must be unit vectors, since their dot product is
// taken as the cosine of the angle.
Quaternion::Quaternion(const Vector3 &p_v0, const Vector3 &p_v1) {
    Vector3 c = p_v0.cross(p_v1);
    real_t d = p_v0.dot(p_v1);
    // Near -1 the cross product vanishes and s approaches 0, so the general formula has no axis to
    // offer.
    if (d < -1.0f + (real_t)CMP_EPSILON) {
        // Opposite directions: half a turn about Y.
        x = 0;
        y = 1;
        z = 0;
        w = 0;
    } else {
        // s is twice the cosine of the half angle, and dividing the cross product by it leaves the
        // axis times the sine of the half angle. From X to Y, d = 0 and both z and w come to about
        // 0.707.
        real_t s = Math::sqrt((1.0f + d) * 2.0f);
        real_t rs = 1.0f / s;
        x = c.x * rs;
        y = c.y * rs;
        z = c.z * rs;
        w = s * 0.5f;
    }
}

void Quaternion::operator*=(const Quaternion &p_q) {
    *this = *this * p_q;
}

// Hamilton product: (a * b).xform(v) == a.xform(b.xform(v)).
Quaternion Quaternion::operator*(const Quaternion &p_q) const {
    return Quaternion(w * p_q.x + x * p_q.w + y * p_q.z - z * p_q.y, w * p_q.y + y * p_q.w + z * p_q.x - x * p_q.z,
                      w * p_q.z + z * p_q.w + x * p_q.y - y * p_q.x, w * p_q.w - x * p_q.x - y * p_q.y - z * p_q.z);
}

Quaternion Quaternion::inverse() const {
#ifdef MATH_CHECKS
    ERR_FAIL_COND_V_MSG(!is_normalized(), Quaternion(), "The quaternion must be normalized.");
#endif
    // Negating the vector part gives the conjugate, which is the inverse only at unit length.
    return Quaternion(-x, -y, -z, w);
}

real_t Quaternion::angle_to(const Quaternion &p_to) const {
    real_t d = dot(p_to);
    // The dot product is the cosine of half the angle between the rotations, and 2dd - 1 doubles
    // it. Squaring makes q and -q equal, and the clamp keeps rounding from leaving the domain of
    // acos.
    return Math::acos(CLAMP(d * d * 2 - 1, (real_t)-1, (real_t)1));
}

Vector3 Quaternion::get_euler_xyz() const {
#ifdef MATH_CHECKS
    ERR_FAIL_COND_V_MSG(!is_normalized(), Vector3(0, 0, 0), "The quaternion must be normalized.");
#endif
    return Basis(*this).get_euler_xyz();
}

Vector3 Quaternion::get_euler_yxz() const {
#ifdef MATH_CHECKS
    ERR_FAIL_COND_V_MSG(!is_normalized(), Vector3(0, 0, 0), "The quaternion must be normalized.");
#endif
    return Basis(*this).get_euler_yxz();
}

Quaternion::Quaternion(const Vector3 &p_euler) {
    // YXZ: rotate about Z first, then X, then Y.
    const Quaternion qx(Vector3(1, 0, 0), p_euler.x);
    const Quaternion qy(Vector3(0, 1, 0), p_euler.y);
    const Quaternion qz(Vector3(0, 0, 1), p_euler.z);
    *this = qy * qx * qz;
}

Quaternion Quaternion::slerp(const Quaternion &p_to, real_t p_weight) const {
#ifdef MATH_CHECKS
    ERR_FAIL_COND_V_MSG(!is_normalized(), Quaternion(), "The start quaternion must be normalized.");
    ERR_FAIL_COND_V_MSG(!p_to.is_normalized(), Quaternion(), "The end quaternion must be normalized.");
#endif
    Quaternion to1;
    real_t cosom = dot(p_to);
    // Take the short way round.
    if (cosom < 0.0f) {
        cosom = -cosom;
        // Negating the target changes the path, not the rotation it ends at.
        to1 = -p_to;
    } else {
        to1 = p_to;
    }
    real_t scale0;
    real_t scale1;
    // sinom tends to 0 as the two meet, so the division is kept for clearly separate inputs.
    if ((1.0f - cosom) > (real_t)CMP_EPSILON) {
        real_t omega = Math::acos(cosom);
        real_t sinom = Math::sin(omega);
        // The weights follow the arc: at weight 0.5 with omega at 60 degrees, both are sin 30 /
        // sin 60, about 0.577.
        scale0 = Math::sin((1.0f - p_weight) * omega) / sinom;
        scale1 = Math::sin(p_weight * omega) / sinom;
    } else {
        // Nearly equal: linear interpolation is accurate enough.
        scale0 = 1.0f - p_weight;
        scale1 = p_weight;
    }
    return Quaternion(scale0 * x + scale1 * to1.x, scale0 * y + scale1 * to1.y, scale0 * z + scale1 * to1.z,
                      scale0 * w + scale1 * to1.w);
}

// Unlike slerp(), the sign of p_to is kept, so a negative dot product leads the long way round.
Quaternion Quaternion::slerpni(const Quaternion &p_to, real_t p_weight) const {
#ifdef MATH_CHECKS
    ERR_FAIL_COND_V_MSG(!is_normalized(), Quaternion(), "The start quaternion must be normalized.");
    ERR_FAIL_COND_V_MSG(!p_to.is_normalized(), Quaternion(), "The end quaternion must be normalized.");
#endif
    const Quaternion &from = *this;
    real_t d = from.dot(p_to);
    // Nearly equal or opposite inputs would divide by a sine close to 0; the start is returned
    // whatever the weight.
    if (Math::abs(d) > 0.9999f) {
        return from;
    }
    real_t theta = Math::acos(d);
    // sin_t holds the reciprocal of the sine, so both factors multiply by it.
    real_t sin_t = 1.0f / Math::sin(theta);
    real_t new_factor = Math::sin(p_weight * theta) * sin_t;
    real_t inv_factor = Math::sin((1.0f - p_weight) * theta) * sin_t;
    return Quaternion(inv_factor * from.x + new_factor * p_to.x, inv_factor * from.y + new_factor * p_to.y,
                      inv_factor * from.z + new_factor * p_to.z, inv_factor * from.w + new_factor * p_to.w);
}

Vector3 Quaternion::get_axis() const {
    // With w near 1 or -1 the vector part is almost zero and has no reliable direction, so it is
    // returned without normalizing.
    if (Math::abs(w) > 1 - (real_t)CMP_EPSILON) {
        return Vector3(x, y, z);
    }
    // For a unit quaternion, 1 - w * w is the squared length of the vector part.
    real_t r = ((real_t)1) / Math::sqrt(1 - w * w);
    return Vector3(x * r, y * r, z * r);
}

real_t Quaternion::get_angle() const {
    // Negative w gives an angle above PI, whereas Basis::get_axis_angle() folds it to at most PI.
    return 2 * Math::acos(w);
}

Quaternion::operator String() const {
    return engine::component_text(
        {engine::real_text(x), engine::real_text(y), engine::real_text(z), engine::real_text(w)});
}

} // namespace godot
