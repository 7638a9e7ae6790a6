/*
 * Implements the 2D vector operations that need more than a line or two of arithmetic, along with
 * hashing, text and the conversions to and from Vector2i. Operations return new vectors and leave
 * the operand unchanged.
 */
#include <godot_cpp/variant/vector2.hpp>
#include <godot_cpp/variant/vector2i.hpp>

#include <godot_cpp/variant/string.hpp>

#include "core/math/component_text.h"

#include <cstring>

namespace godot {

Vector2 Vector2::limit_length(real_t p_len) const {
    const real_t l = length();
    Vector2 v = *this;
    // Shorter vectors pass through unchanged, and the zero test avoids dividing by a zero length.
    // Limiting (3, 4) to 2 gives (1.2, 1.6).
    if (l > 0 && p_len < l) {
        v /= l;
        v *= p_len;
    }
    return v;
}

Vector2 Vector2::slerp(const Vector2 &p_to, real_t p_weight) const {
    real_t start_length_sq = length_squared();
    real_t end_length_sq = p_to.length_squared();
    if (unlikely(start_length_sq == 0.0f || end_length_sq == 0.0f)) {
        // A zero vector has no direction: fall back to the straight interpolation.
        return lerp(p_to, p_weight);
    }
    real_t start_length = Math::sqrt(start_length_sq);
    real_t result_length = Math::lerp(start_length, Math::sqrt(end_length_sq), p_weight);
    real_t angle = angle_to(p_to);
    // Rotation keeps the start length, so the ratio brings it to the blended one. From (1, 0) to
    // (0, 3) at 0.5, the turn is 45 degrees and the length 2, giving about (1.41, 1.41).
    return rotated(angle * p_weight) * (result_length / start_length);
}

Vector2 Vector2::move_toward(const Vector2 &p_to, real_t p_delta) const {
    Vector2 v = *this;
    Vector2 vd = p_to - v;
    real_t len = vd.length();
    // Returning p_to itself prevents overshoot and a division by a tiny length. A negative delta
    // moves away from the target.
    return len <= p_delta || len < (real_t)CMP_EPSILON ? p_to : v + vd / len * p_delta;
}

Vector2 Vector2::slide(const Vector2 &p_normal) const {
#ifdef MATH_CHECKS
    ERR_FAIL_COND_V_MSG(!p_normal.is_normalized(), Vector2(), "The normal Vector2 must be normalized.");
#endif
    return *this - p_normal * dot(p_normal);
}

// With normal (0, 1), (3, -4) reflects to (-3, -4) and so bounces to (3, 4).
Vector2 Vector2::bounce(const Vector2 &p_normal) const {
    return -reflect(p_normal);
}

Vector2 Vector2::reflect(const Vector2 &p_normal) const {
#ifdef MATH_CHECKS
    ERR_FAIL_COND_V_MSG(!p_normal.is_normalized(), Vector2(), "The normal Vector2 must be normalized.");
#endif
    return 2.0f * p_normal * dot(p_normal) - *this;
}

static inline uint32_t _mix_hash(uint32_t p_hash, real_t p_value) {
    // Normalise -0 to 0 so that equal vectors hash equally.
    if (p_value == 0) {
        p_value = 0;
    }
    // One word for a float real_t, two for a double.
    uint32_t bits[sizeof(real_t) / sizeof(uint32_t)];
    std::memcpy(bits, &p_value, sizeof(real_t));
    for (uint32_t b : bits) {
        p_hash ^= b;
        p_hash *= 16777619u; // FNV-1a step on whole words.
        p_hash ^= p_hash >> 15;
    }
    return p_hash;
}

uint32_t Vector2::hash() const {
    uint32_t h = 2166136261u;
    h = _mix_hash(h, x);
    h = _mix_hash(h, y);
    return h;
}

// The casts drop the fraction, so -1.7 becomes -1; values must fit in int32_t.
Vector2::operator Vector2i() const {
    return Vector2i((int32_t)x, (int32_t)y);
}

Vector2i::operator Vector2() const {
    return Vector2((real_t)x, (real_t)y);
}

Vector2::operator String() const {
    return engine::component_text({engine::real_text(x), engine::real_text(y)});
}

} // namespace godot
