/*
 * Holds the Vector3 operations that need more than a line of arithmetic: turning through a Basis,
 * packing directions into two numbers, interpolating, reflecting, hashing and converting. The
 * octahedron encoders and decoders are inverse pairs, and the tangent pair wraps the plain one to
 * carry a sign as well. Methods given a normal need it at unit length, which is checked only when
 * MATH_CHECKS is defined.
 */
#include <godot_cpp/variant/basis.hpp>
#include <godot_cpp/variant/vector2.hpp>
#include <godot_cpp/variant/vector3.hpp>
#include <godot_cpp/variant/vector3i.hpp>

#include <godot_cpp/variant/string.hpp>

#include "core/math/component_text.h"

#include <cstring>

namespace godot {

void Vector3::rotate(const Vector3 &p_axis, real_t p_angle) {
    *this = Basis(p_axis, p_angle).xform(*this);
}

Vector3 Vector3::rotated(const Vector3 &p_axis, real_t p_angle) const {
    Vector3 r = *this;
    r.rotate(p_axis, p_angle);
    return r;
}

Vector3 Vector3::limit_length(real_t p_len) const {
    const real_t l = length();
    Vector3 v = *this;
    // Only shortens: (3, 4, 0) limited to 2 becomes (1.2, 1.6, 0). Testing l > 0 keeps a zero
    // vector from dividing by zero.
    if (l > 0 && p_len < l) {
        v /= l;
        v *= p_len;
    }
    return v;
}

void Vector3::snap(const Vector3 &p_step) {
    x = Math::snapped(x, p_step.x);
    y = Math::snapped(y, p_step.y);
    z = Math::snapped(z, p_step.z);
}

Vector3 Vector3::snapped(const Vector3 &p_step) const {
    Vector3 v = *this;
    v.snap(p_step);
    return v;
}

Vector2 Vector3::octahedron_encode() const {
    Vector3 n = *this;
    // Projects the vector onto the octahedron where the absolute components sum to 1, so x and y
    // alone fix z up to its sign. The vector must not be zero.
    n /= Math::abs(n.x) + Math::abs(n.y) + Math::abs(n.z);
    Vector2 folded(n.x, n.y);
    if (n.z < 0) {
        // The lower half is folded outwards into the corners of the square, so (0, 0, -1) lands on
        // (1, 1). Zero counts as positive here, because a sign of 0 would collapse the fold.
        folded.x = (1 - Math::abs(n.y)) * (n.x >= 0 ? 1 : -1);
        folded.y = (1 - Math::abs(n.x)) * (n.y >= 0 ? 1 : -1);
    }
    return Vector2(folded.x * 0.5f + 0.5f, folded.y * 0.5f + 0.5f);
}

Vector3 Vector3::octahedron_decode(const Vector2 &p_oct) {
    const Vector2 f(p_oct.x * 2 - 1, p_oct.y * 2 - 1);
    Vector3 n(f.x, f.y, 1 - Math::abs(f.x) - Math::abs(f.y));
    // Non-zero only for the folded lower half, where it moves x and y back: (1, 1) gives z = -1
    // and t = 1, hence (0, 0, -1).
    const real_t t = CLAMP(-n.z, real_t(0), real_t(1));
    n.x += n.x >= 0 ? -t : t;
    n.y += n.y >= 0 ? -t : t;
    return n.normalized();
}

Vector2 Vector3::octahedron_tangent_encode(float p_sign) const {
    // Kept off zero so that the sign survives in the half the coordinate lands in.
    const float bias = 1.0f / 32767.0f;
    Vector2 encoded = octahedron_encode();
    // Squeezes y into the upper half of the range; a negative sign then mirrors it into the lower.
    // An encoded y of 0.4 is stored as 0.7 or as 0.3.
    encoded.y = MAX(encoded.y, bias) * 0.5f + 0.5f;
    encoded.y = p_sign >= 0 ? encoded.y : 1 - encoded.y;
    return encoded;
}

Vector3 Vector3::octahedron_tangent_decode(const Vector2 &p_oct, float *r_sign) {
    Vector2 folded(p_oct.x, p_oct.y * 2 - 1);
    *r_sign = folded.y >= 0 ? 1.0f : -1.0f;
    // Undoes the mirroring: 0.7 and 0.3 unfold to 0.4 and -0.4, and both give back 0.4.
    folded.y = Math::abs(folded.y);
    return octahedron_decode(folded);
}

Vector3 Vector3::slerp(const Vector3 &p_to, real_t p_weight) const {
    real_t start_length_sq = length_squared();
    real_t end_length_sq = p_to.length_squared();
    if (unlikely(start_length_sq == 0.0f || end_length_sq == 0.0f)) {
        // A zero vector has no direction: fall back to the straight interpolation.
        return lerp(p_to, p_weight);
    }
    Vector3 axis = cross(p_to);
    real_t axis_length_sq = axis.length_squared();
    if (unlikely(axis_length_sq == 0.0f)) {
        // Parallel or anti-parallel: no unique rotation axis.
        return lerp(p_to, p_weight);
    }
    axis /= Math::sqrt(axis_length_sq);
    real_t start_length = Math::sqrt(start_length_sq);
    // Length and direction are interpolated apart: lengths 1 and 3 at weight 0.5 give 2.
    real_t result_length = Math::lerp(start_length, Math::sqrt(end_length_sq), p_weight);
    real_t angle = angle_to(p_to);
    // Turning keeps the start length, so the ratio brings it to the wanted one.
    return rotated(axis, angle * p_weight) * (result_length / start_length);
}

Vector3 Vector3::move_toward(const Vector3 &p_to, real_t p_delta) const {
    Vector3 v = *this;
    Vector3 vd = p_to - v;
    real_t len = vd.length();
    // Lands exactly on p_to when it is within reach, so it never overshoots by a last step. The
    // epsilon test avoids dividing by almost zero when p_delta is smaller still.
    return len <= p_delta || len < (real_t)CMP_EPSILON ? p_to : v + vd / len * p_delta;
}

Basis Vector3::outer(const Vector3 &p_with) const {
    Basis basis;
    // Row i is component i times p_with.
    basis.rows[0] = Vector3(x * p_with.x, x * p_with.y, x * p_with.z);
    basis.rows[1] = Vector3(y * p_with.x, y * p_with.y, y * p_with.z);
    basis.rows[2] = Vector3(z * p_with.x, z * p_with.y, z * p_with.z);
    return basis;
}

Vector3 Vector3::slide(const Vector3 &p_normal) const {
#ifdef MATH_CHECKS
    ERR_FAIL_COND_V_MSG(!p_normal.is_normalized(), Vector3(), "The normal Vector3 must be normalized.");
#endif
    // Removes the part along the normal: (1, -1, 0) on a floor with normal (0, 1, 0) slides as (1,
    // 0, 0).
    return *this - p_normal * dot(p_normal);
}

Vector3 Vector3::bounce(const Vector3 &p_normal) const {
    // Reversing reflect() flips only the part along the normal: (1, -1, 0) against (0, 1, 0)
    // reflects to (-1, -1, 0) and so bounces to (1, 1, 0).
    return -reflect(p_normal);
}

Vector3 Vector3::reflect(const Vector3 &p_normal) const {
#ifdef MATH_CHECKS
    ERR_FAIL_COND_V_MSG(!p_normal.is_normalized(), Vector3(), "The normal Vector3 must be normalized.");
#endif
    return 2.0f * p_normal * dot(p_normal) - *this;
}

static inline uint32_t _mix_hash(uint32_t p_hash, real_t p_value) {
    if (p_value == 0) {
        p_value = 0; // -0 hashes as 0.
    }
    // One word for a single-precision real_t, two for double, so both halves enter the hash.
    uint32_t bits[sizeof(real_t) / sizeof(uint32_t)];
    std::memcpy(bits, &p_value, sizeof(real_t));
    for (uint32_t b : bits) {
        p_hash ^= b;
        p_hash *= 16777619u;
        // Multiplying carries bits upwards only; the shift brings high bits back down.
        p_hash ^= p_hash >> 15;
    }
    return p_hash;
}

uint32_t Vector3::hash() const {
    uint32_t h = 2166136261u;
    // Chaining the components makes their order count.
    h = _mix_hash(h, x);
    h = _mix_hash(h, y);
    h = _mix_hash(h, z);
    return h;
}

Vector3::operator Vector3i() const {
    // The casts cut towards zero, so -1.7 becomes -1.
    return Vector3i((int32_t)x, (int32_t)y, (int32_t)z);
}

Vector3i::operator Vector3() const {
    // In single precision, integers beyond 16777216 may be rounded.
    return Vector3((real_t)x, (real_t)y, (real_t)z);
}

Vector3::operator String() const {
    return engine::component_text({engine::real_text(x), engine::real_text(y), engine::real_text(z)});
}

} // namespace godot
