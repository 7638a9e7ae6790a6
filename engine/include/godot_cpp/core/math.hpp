/*
 * Wraps the standard library's scalar functions and builds interpolation, wrapping, snapping and
 * tolerant comparison on top of them. The helpers lean on one another: remap chains inverse_lerp
 * into lerp, smoothstep and wrapf use is_equal_approx, and move_toward uses abs and sign. Nothing
 * here keeps state. Where a function exists only as a double and a float overload, a call that
 * mixes the two types or passes only integers is ambiguous and needs a cast.
 */
#pragma once

// Scalar maths of the binding layer: the constants, namespace godot::Math and the MIN/MAX/CLAMP/SIGN/ABS
// templates. Semantics follow the engine's documented behaviour (e.g. is_equal_approx's
// relative-or-absolute tolerance, move_toward never overshooting, fposmod's sign of the divisor).

#include <godot_cpp/core/defs.hpp>

#include <cmath>
#include <cstdint>

// The engine checks the preconditions of its maths (normalised axes, non-zero targets...) in
// debug builds and reports violations through the error macros; we do the same.
#if defined(DEBUG_ENABLED) && !defined(MATH_CHECKS)
#define MATH_CHECKS
#endif

#define Math_SQRT12 0.7071067811865475244008443621048490
#define Math_SQRT2 1.4142135623730950488016887242
#define Math_LN2 0.6931471805599453094172321215
#define Math_TAU 6.2831853071795864769252867666
#define Math_PI 3.1415926535897932384626433833
#define Math_E 2.7182818284590452353602874714
// INFINITY and NAN are floats, so Math::min(x, Math_INF) with a double x fails to deduce its
// single type; MIN accepts the mix.
#define Math_INF INFINITY
#define Math_NAN NAN

// A float, as in the binding, where real_t is float.
#define CMP_EPSILON 0.00001f
// A product of two floats, meant for comparing squared quantities without taking a root.
#define CMP_EPSILON2 (CMP_EPSILON * CMP_EPSILON)
#define UNIT_EPSILON 0.001

#ifndef SWAP
// Both arguments must be lvalues of the same type, because swap_values binds them to two T
// references.
#define SWAP(m_x, m_y) ::godot::Math::swap_values((m_x), (m_y))
#endif

// Templates, not macros, as in the binding: each argument is evaluated once and mixed types work.
#undef ABS
#undef SIGN
#undef MIN
#undef MAX
#undef CLAMP

namespace godot {

// Negative zero is not below zero, so it comes back as -0.0, unlike Math::abs. The lowest value of
// a signed integer type has no positive counterpart and must not be passed.
template <typename T> constexpr T ABS(T m_v) {
    return m_v < 0 ? -m_v : m_v;
}

// NaN fails both comparisons and therefore yields +1.
template <typename T> constexpr const T SIGN(const T m_v) {
    return m_v == 0 ? 0.0f : (m_v < 0 ? -1.0f : +1.0f);
}

// The result has the common type of both arguments: MIN(1, 2.5) is the double 1.0. Mixing signed
// and unsigned compares as unsigned, so MIN(-1, 1u) gives 1. If either argument is NaN, m_b is
// returned.
template <typename T, typename T2> constexpr auto MIN(const T m_a, const T2 m_b) {
    return m_a < m_b ? m_a : m_b;
}

template <typename T, typename T2> constexpr auto MAX(const T m_a, const T2 m_b) {
    return m_a > m_b ? m_a : m_b;
}

// The lower bound is tested first, so with swapped bounds CLAMP(5, 10, 0) gives 10 while CLAMP(15,
// 10, 0) gives 0. A NaN value passes through.
template <typename T, typename T2, typename T3> constexpr auto CLAMP(const T m_a, const T2 m_min, const T3 m_max) {
    return m_a < m_min ? m_min : (m_a > m_max ? m_max : m_a);
}

namespace Math {

template <typename T> inline void swap_values(T &p_a, T &p_b) {
    T tmp = p_a;
    p_a = p_b;
    p_b = tmp;
}

// Generic helpers (templates, as in the binding).
template <typename T> inline T abs(T p_x) {
    return p_x < T(0) ? -p_x : p_x;
}
inline double abs(double p_x) {
    return std::fabs(p_x);
} // -0.0 gives +0.0
inline float abs(float p_x) {
    return std::fabs(p_x);
}

template <typename T> inline T sign(T p_x) {
    return static_cast<T>(SIGN(p_x));
}

// Unlike MIN, both arguments must share one type, which is also the type of the result.
template <typename T> inline T min(T p_a, T p_b) {
    return p_a < p_b ? p_a : p_b;
}

template <typename T> inline T max(T p_a, T p_b) {
    return p_a > p_b ? p_a : p_b;
}

template <typename T> inline T clamp(T p_x, T p_min, T p_max) {
    if (p_x < p_min) {
        return p_min;
    }
    if (p_x > p_max) {
        return p_max;
    }
    return p_x;
}

// Transcendental functions, in double and float flavours.
inline double sin(double p_x) {
    // The std:: qualifier is essential in these wrappers: an unqualified sin would find this very
    // function and recurse.
    return std::sin(p_x);
}
inline float sin(float p_x) {
    return std::sin(p_x);
}
inline double cos(double p_x) {
    return std::cos(p_x);
}
inline float cos(float p_x) {
    return std::cos(p_x);
}
inline double tan(double p_x) {
    return std::tan(p_x);
}
inline float tan(float p_x) {
    return std::tan(p_x);
}
inline double sinh(double p_x) {
    return std::sinh(p_x);
}
inline float sinh(float p_x) {
    return std::sinh(p_x);
}
inline double cosh(double p_x) {
    return std::cosh(p_x);
}
inline float cosh(float p_x) {
    return std::cosh(p_x);
}
inline double tanh(double p_x) {
    return std::tanh(p_x);
}
inline float tanh(float p_x) {
    return std::tanh(p_x);
}

// asin/acos clamp their argument, so rounding noise never yields NaN.
inline double asin(double p_x) {
    // A NaN argument fails both range tests and still comes out as NaN.
    return p_x < -1 ? (-Math_PI / 2) : (p_x > 1 ? (Math_PI / 2) : std::asin(p_x));
}
inline float asin(float p_x) {
    // The constant is narrowed first so that the float overload stays in float arithmetic.
    return p_x < -1 ? (-(float)Math_PI / 2) : (p_x > 1 ? ((float)Math_PI / 2) : std::asin(p_x));
}
inline double acos(double p_x) {
    return p_x < -1 ? Math_PI : (p_x > 1 ? 0 : std::acos(p_x));
}
inline float acos(float p_x) {
    return p_x < -1 ? (float)Math_PI : (p_x > 1 ? 0.0f : std::acos(p_x));
}
inline double atan(double p_x) {
    return std::atan(p_x);
}
inline float atan(float p_x) {
    return std::atan(p_x);
}
inline double atan2(double p_y, double p_x) {
    // The y coordinate comes first. The signs of both select the quadrant: atan2(1, -1) is 3/4 of
    // pi, where atan(1 / -1) would give -pi/4.
    return std::atan2(p_y, p_x);
}
inline float atan2(float p_y, float p_x) {
    return std::atan2(p_y, p_x);
}

inline double sqrt(double p_x) {
    // A negative argument gives NaN, not an error.
    return std::sqrt(p_x);
}
inline float sqrt(float p_x) {
    return std::sqrt(p_x);
}
inline double pow(double p_x, double p_y) {
    return std::pow(p_x, p_y);
}
inline float pow(float p_x, float p_y) {
    return std::pow(p_x, p_y);
}
inline double exp(double p_x) {
    return std::exp(p_x);
}
inline float exp(float p_x) {
    return std::exp(p_x);
}
inline double log(double p_x) {
    // Zero gives minus infinity and a negative argument gives NaN.
    return std::log(p_x);
}
inline float log(float p_x) {
    return std::log(p_x);
}

inline double fmod(double p_x, double p_y) {
    // The result keeps the sign of p_x: fmod(-1.5, 1.0) is -0.5. Use fposmod where the sign of the
    // divisor is wanted.
    return std::fmod(p_x, p_y);
}
inline float fmod(float p_x, float p_y) {
    return std::fmod(p_x, p_y);
}
inline double floor(double p_x) {
    return std::floor(p_x);
}
inline float floor(float p_x) {
    return std::floor(p_x);
}
inline double ceil(double p_x) {
    return std::ceil(p_x);
}
inline float ceil(float p_x) {
    return std::ceil(p_x);
}
// Halfway cases round away from zero.
inline double round(double p_x) {
    return std::round(p_x);
}
inline float round(float p_x) {
    return std::round(p_x);
}

inline bool is_nan(double p_x) {
    return std::isnan(p_x);
}
inline bool is_nan(float p_x) {
    return std::isnan(p_x);
}
inline bool is_inf(double p_x) {
    return std::isinf(p_x);
}
inline bool is_inf(float p_x) {
    return std::isinf(p_x);
}
inline bool is_finite(double p_x) {
    return std::isfinite(p_x);
}
inline bool is_finite(float p_x) {
    return std::isfinite(p_x);
}

// Remainder that takes the sign of the divisor: fposmod(-1.5, 1.0) == 0.5.
inline double fposmod(double p_x, double p_y) {
    double value = std::fmod(p_x, p_y);
    // Shift by one divisor only when the signs disagree: for 7 and -3 the remainder 1 becomes -2,
    // while for -7 and -3 the remainder -1 stays.
    if ((value < 0 && p_y > 0) || (value > 0 && p_y < 0)) {
        value += p_y;
    }
    // fmod(-2.0, 1.0) is -0.0, which the test above does not catch; adding +0.0 turns it into
    // +0.0.
    value += 0.0; // No negative zero.
    return value;
}
inline float fposmod(float p_x, float p_y) {
    float value = std::fmod(p_x, p_y);
    if ((value < 0 && p_y > 0) || (value > 0 && p_y < 0)) {
        value += p_y;
    }
    value += 0.0f;
    return value;
}
// Integer counterpart of fposmod: posmod(-7, 3) takes the remainder -1 and returns 2. p_y must not
// be zero, since integer division by zero is undefined.
inline int64_t posmod(int64_t p_x, int64_t p_y) {
    int64_t value = p_x % p_y;
    if ((value < 0 && p_y > 0) || (value > 0 && p_y < 0)) {
        value += p_y;
    }
    return value;
}

inline double deg_to_rad(double p_y) {
    return p_y * (Math_PI / 180.0);
}
inline float deg_to_rad(float p_y) {
    return p_y * (float)(Math_PI / 180.0);
}
inline double rad_to_deg(double p_y) {
    return p_y * (180.0 / Math_PI);
}
inline float rad_to_deg(float p_y) {
    return p_y * (float)(180.0 / Math_PI);
}

// The weight is not clamped, so values outside 0 to 1 extrapolate: lerp(10, 20, 1.5) is 25.
inline double lerp(double p_from, double p_to, double p_weight) {
    return p_from + (p_to - p_from) * p_weight;
}
inline float lerp(float p_from, float p_to, float p_weight) {
    return p_from + (p_to - p_from) * p_weight;
}
// The two ends must differ, or the division by zero yields an infinity or NaN.
inline double inverse_lerp(double p_from, double p_to, double p_value) {
    return (p_value - p_from) / (p_to - p_from);
}
inline float inverse_lerp(float p_from, float p_to, float p_value) {
    return (p_value - p_from) / (p_to - p_from);
}
// Finds the weight of p_value in the input range and applies it to the output range: remap(5, 0,
// 10, 100, 200) has weight 0.5 and gives 150. Values outside the input range extrapolate.
inline double remap(double p_value, double p_istart, double p_istop, double p_ostart, double p_ostop) {
    return lerp(p_ostart, p_ostop, inverse_lerp(p_istart, p_istop, p_value));
}
inline float remap(float p_value, float p_istart, float p_istop, float p_ostart, float p_ostop) {
    return lerp(p_ostart, p_ostop, inverse_lerp(p_istart, p_istop, p_value));
}

// Interpolates along the shortest arc between two angles.
inline double lerp_angle(double p_from, double p_to, double p_weight) {
    // In degrees, going from 10 to 350: the difference is 340, twice that modulo 360 is 320, and
    // 320 - 340 leaves a distance of -20. The result is not wrapped, so weight 1 ends at -10
    // rather than 350.
    double difference = std::fmod(p_to - p_from, Math_TAU);
    double distance = std::fmod(2.0 * difference, Math_TAU) - difference;
    return p_from + distance * p_weight;
}
inline float lerp_angle(float p_from, float p_to, float p_weight) {
    float difference = std::fmod(p_to - p_from, (float)Math_TAU);
    float distance = std::fmod(2.0f * difference, (float)Math_TAU) - difference;
    return p_from + distance * p_weight;
}

// Runs from p_from at weight 0 to p_to at weight 1. The outer values only shape the slopes, which
// are (p_to - p_pre) / 2 at the start and (p_post - p_from) / 2 at the end.
inline double cubic_interpolate(double p_from, double p_to, double p_pre, double p_post, double p_weight) {
    return 0.5 * ((p_from * 2.0) + (-p_pre + p_to) * p_weight +
                  (2.0 * p_pre - 5.0 * p_from + 4.0 * p_to - p_post) * (p_weight * p_weight) +
                  (-p_pre + 3.0 * p_from - 3.0 * p_to + p_post) * (p_weight * p_weight * p_weight));
}
inline float cubic_interpolate(float p_from, float p_to, float p_pre, float p_post, float p_weight) {
    return 0.5f * ((p_from * 2.0f) + (-p_pre + p_to) * p_weight +
                   (2.0f * p_pre - 5.0f * p_from + 4.0f * p_to - p_post) * (p_weight * p_weight) +
                   (-p_pre + 3.0f * p_from - 3.0f * p_to + p_post) * (p_weight * p_weight * p_weight));
}

// A cubic Bezier from p_start to p_end through the two control values, and its derivative in p_t.
inline double bezier_interpolate(double p_start, double p_control_1, double p_control_2, double p_end, double p_t) {
    const double rest = 1.0 - p_t;
    // At p_t 0.5 the four values weigh 1, 3, 3 and 1 eighths: 0, 0, 10, 10 gives 40 / 8 = 5.
    return p_start * rest * rest * rest + p_control_1 * 3.0 * rest * rest * p_t + p_control_2 * 3.0 * rest * p_t * p_t +
           p_end * p_t * p_t * p_t;
}
inline float bezier_interpolate(float p_start, float p_control_1, float p_control_2, float p_end, float p_t) {
    const float rest = 1.0f - p_t;
    return p_start * rest * rest * rest + p_control_1 * 3.0f * rest * rest * p_t +
           p_control_2 * 3.0f * rest * p_t * p_t + p_end * p_t * p_t * p_t;
}
inline double bezier_derivative(double p_start, double p_control_1, double p_control_2, double p_end, double p_t) {
    const double rest = 1.0 - p_t;
    // For the same values 0, 0, 10, 10 at 0.5 only the middle term remains: 10 * 6 * 0.5 * 0.5 =
    // 15.
    return (p_control_1 - p_start) * 3.0 * rest * rest + (p_control_2 - p_control_1) * 6.0 * rest * p_t +
           (p_end - p_control_2) * 3.0 * p_t * p_t;
}
inline float bezier_derivative(float p_start, float p_control_1, float p_control_2, float p_end, float p_t) {
    const float rest = 1.0f - p_t;
    return (p_control_1 - p_start) * 3.0f * rest * rest + (p_control_2 - p_control_1) * 6.0f * rest * p_t +
           (p_end - p_control_2) * 3.0f * p_t * p_t;
}

// Equal, or closer than CMP_EPSILON scaled by the magnitude of the first value (at least CMP_EPSILON).
inline bool is_equal_approx(double p_a, double p_b) {
    if (p_a == p_b) {
        return true; // Also covers equal infinities.
    }
    // For 1000000 and 1000005 the tolerance is about 10, so they count as equal. Near zero the
    // scaled value would vanish, hence the floor of CMP_EPSILON. NaN compares unequal to
    // everything.
    double tolerance = CMP_EPSILON * abs(p_a);
    if (tolerance < CMP_EPSILON) {
        tolerance = CMP_EPSILON;
    }
    return abs(p_a - p_b) < tolerance;
}
inline bool is_equal_approx(float p_a, float p_b) {
    if (p_a == p_b) {
        return true;
    }
    float tolerance = (float)CMP_EPSILON * abs(p_a);
    if (tolerance < (float)CMP_EPSILON) {
        tolerance = (float)CMP_EPSILON;
    }
    return abs(p_a - p_b) < tolerance;
}
inline bool is_equal_approx(double p_a, double p_b, double p_tolerance) {
    // Needed for a zero tolerance, where the strict comparison below would reject even identical
    // values.
    if (p_a == p_b) {
        return true;
    }
    return abs(p_a - p_b) < p_tolerance;
}
inline bool is_equal_approx(float p_a, float p_b, float p_tolerance) {
    if (p_a == p_b) {
        return true;
    }
    return abs(p_a - p_b) < p_tolerance;
}
// Uses an absolute bound, so very small but meaningful quantities count as zero too.
inline bool is_zero_approx(double p_value) {
    return abs(p_value) < CMP_EPSILON;
}
inline bool is_zero_approx(float p_value) {
    return abs(p_value) < (float)CMP_EPSILON;
}

inline double smoothstep(double p_from, double p_to, double p_s) {
    // Returns before the division when the two edges nearly coincide.
    if (is_equal_approx(p_from, p_to)) {
        return p_from;
    }
    // For edges 0 and 10 and p_s 2.5, s is 0.25 and the result 0.0625 * 2.5 = 0.15625. Clamping s
    // holds the curve flat at 0 and 1 beyond the edges.
    double s = CLAMP((p_s - p_from) / (p_to - p_from), 0.0, 1.0);
    return s * s * (3.0 - 2.0 * s);
}
inline float smoothstep(float p_from, float p_to, float p_s) {
    if (is_equal_approx(p_from, p_to)) {
        return p_from;
    }
    float s = CLAMP((p_s - p_from) / (p_to - p_from), 0.0f, 1.0f);
    return s * s * (3.0f - 2.0f * s);
}

// Moves p_from towards p_to by at most p_delta, never past p_to.
inline double move_toward(double p_from, double p_to, double p_delta) {
    // From 3 to 10 with a delta of 2 gives 5; from 9 it lands exactly on 10. A negative delta
    // moves away from the target.
    return abs(p_to - p_from) <= p_delta ? p_to : p_from + sign(p_to - p_from) * p_delta;
}
inline float move_toward(float p_from, float p_to, float p_delta) {
    return abs(p_to - p_from) <= p_delta ? p_to : p_from + sign(p_to - p_from) * p_delta;
}

// Rounds to the nearest multiple of p_step (a zero step leaves the value alone).
inline double snapped(double p_value, double p_step) {
    if (p_step != 0) {
        // Ties go up, not away from zero as in round: snapped(-2.5, 1) takes floor(-2.0) and gives
        // -2.
        p_value = std::floor(p_value / p_step + 0.5) * p_step;
    }
    return p_value;
}
inline float snapped(float p_value, float p_step) {
    if (p_step != 0) {
        p_value = std::floor(p_value / p_step + 0.5f) * p_step;
    }
    return p_value;
}

// Wraps into [min, max); an empty range gives min.
inline double wrapf(double p_value, double p_min, double p_max) {
    double range = p_max - p_min;
    // A range narrower than CMP_EPSILON counts as empty, which also keeps the division below away
    // from zero.
    if (is_zero_approx(range)) {
        return p_min;
    }
    // Subtracts whole ranges: for -10 in 0 to 360 the floor is -1, giving 350; for 370 it is 1,
    // giving 10.
    double result = p_value - (range * std::floor((p_value - p_min) / range));
    // Rounding can land the result on p_max, which lies outside the half-open range. Values just
    // short of p_max therefore become p_min too: 359.9999 in 0 to 360 gives 0.
    if (is_equal_approx(result, p_max)) {
        return p_min;
    }
    return result;
}
inline float wrapf(float p_value, float p_min, float p_max) {
    float range = p_max - p_min;
    if (is_zero_approx(range)) {
        return p_min;
    }
    float result = p_value - (range * std::floor((p_value - p_min) / range));
    if (is_equal_approx(result, p_max)) {
        return p_min;
    }
    return result;
}
inline int64_t wrapi(int64_t p_value, int64_t p_min, int64_t p_max) {
    int64_t range = p_max - p_min;
    // The first remainder may be negative, so range is added and the second remainder removes any
    // excess: -1 in 0 to 3 goes -1, 2, 2, and 4 goes 1, 4, 1.
    return range == 0 ? p_min : p_min + ((((p_value - p_min) % range) + range) % range);
}

} // namespace Math

} // namespace godot
