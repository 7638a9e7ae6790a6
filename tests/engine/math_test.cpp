// Math value types of the binding layer: the conventions a guess gets wrong (columns vs rows,
// composition order, rotation direction, Euler order, look-at front) and the documented edge
// cases of the helpers (tolerances, no overshoot, zero vectors).

#include <godot_cpp/core/math.hpp>
#include <godot_cpp/templates/hashfuncs.hpp>
#include <godot_cpp/variant/aabb.hpp>
#include <godot_cpp/variant/basis.hpp>
#include <godot_cpp/variant/color.hpp>
#include <godot_cpp/variant/plane.hpp>
#include <godot_cpp/variant/quaternion.hpp>
#include <godot_cpp/variant/rect2.hpp>
#include <godot_cpp/variant/rect2i.hpp>
#include <godot_cpp/variant/rid.hpp>
#include <godot_cpp/variant/string.hpp>
#include <godot_cpp/variant/transform2d.hpp>
#include <godot_cpp/variant/transform3d.hpp>
#include <godot_cpp/variant/vector2.hpp>
#include <godot_cpp/variant/vector2i.hpp>
#include <godot_cpp/variant/vector3.hpp>
#include <godot_cpp/variant/vector3i.hpp>
#include <godot_cpp/variant/vector4.hpp>
#include <godot_cpp/variant/vector4i.hpp>

#include "core/templates/rid_access.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <ostream>
#include <vector>

namespace godot {
// Readable failure messages (found by gtest through ADL).
void PrintTo(const Vector2 &p_v, std::ostream *p_os) {
    *p_os << "(" << p_v.x << ", " << p_v.y << ")";
}
void PrintTo(const Vector3 &p_v, std::ostream *p_os) {
    *p_os << "(" << p_v.x << ", " << p_v.y << ", " << p_v.z << ")";
}
// Written in the order of the four-real constructor, with w last.
void PrintTo(const Quaternion &p_q, std::ostream *p_os) {
    *p_os << "(" << p_q.x << ", " << p_q.y << ", " << p_q.z << ", " << p_q.w << ")";
}
void PrintTo(const Basis &p_b, std::ostream *p_os) {
    *p_os << "[";
    // Prints rows, while the three-vector constructor takes columns, so a basis built from vectors
    // appears transposed in a failure message.
    for (int i = 0; i < 3; i++) {
        PrintTo(p_b.rows[i], p_os);
    }
    *p_os << "]";
}
void PrintTo(const Transform3D &p_t, std::ostream *p_os) {
    PrintTo(p_t.basis, p_os);
    *p_os << " @ ";
    PrintTo(p_t.origin, p_os);
}
// The newer types print as the engine does.
template <class T> void print_as_text(const T &p_value, std::ostream *p_os) {
    *p_os << String(p_value).utf8().get_data();
}
// One overload for each type, because gtest finds PrintTo by the type of its argument; the
// template does the work.
void PrintTo(const Rect2 &p_r, std::ostream *p_os) {
    print_as_text(p_r, p_os);
}
void PrintTo(const Rect2i &p_r, std::ostream *p_os) {
    print_as_text(p_r, p_os);
}
void PrintTo(const AABB &p_b, std::ostream *p_os) {
    print_as_text(p_b, p_os);
}
void PrintTo(const Plane &p_p, std::ostream *p_os) {
    print_as_text(p_p, p_os);
}
void PrintTo(const Transform2D &p_t, std::ostream *p_os) {
    print_as_text(p_t, p_os);
}
} // namespace godot

using namespace godot;

namespace {

// Default tolerance of the comparison helpers. It is absolute, so tests that chain several
// operations pass a larger one.
constexpr real_t kTol = 1e-4f;
const real_t kHalfPi = (real_t)(Math_PI / 2);

::testing::AssertionResult Near(const Vector3 &p_a, const Vector3 &p_b, real_t p_tol = kTol) {
    // Measures the distance between the two points, so the tolerance bounds the whole difference
    // and not each component. A difference that is not a number fails the comparison and is
    // reported.
    if ((p_a - p_b).length() <= p_tol) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << ::testing::PrintToString(p_a) << " vs " << ::testing::PrintToString(p_b);
}

::testing::AssertionResult Near(const Basis &p_a, const Basis &p_b, real_t p_tol = kTol) {
    // Rows are compared one by one as vectors, and the first one too far off ends the search. Both
    // bases are then printed whole.
    for (int i = 0; i < 3; i++) {
        if ((p_a.rows[i] - p_b.rows[i]).length() > p_tol) {
            return ::testing::AssertionFailure()
                   << ::testing::PrintToString(p_a) << " vs " << ::testing::PrintToString(p_b);
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult Near(const Transform3D &p_a, const Transform3D &p_b, real_t p_tol = kTol) {
    // Basis and origin are measured apart under the same tolerance, so a large origin does not
    // hide an error in the basis.
    if (Near(p_a.basis, p_b.basis, p_tol) && Near(p_a.origin, p_b.origin, p_tol)) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << ::testing::PrintToString(p_a) << " vs " << ::testing::PrintToString(p_b);
}

// Same rotation (q and -q are the same rotation).
::testing::AssertionResult SameRotation(const Quaternion &p_a, const Quaternion &p_b, real_t p_tol = kTol) {
    // For unit quaternions the dot product is the cosine of half the angle between the rotations,
    // so its size is 1 when they agree. A tolerance of 1e-4 lets through a half angle of about
    // 0.014, a rotation of about 1.6 degrees. Both arguments must be normalised.
    if (Math::abs(Math::abs(p_a.dot(p_b)) - 1) <= p_tol) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << ::testing::PrintToString(p_a) << " vs " << ::testing::PrintToString(p_b);
}

real_t deg(real_t p_degrees) {
    return Math::deg_to_rad(p_degrees);
}

// A basis with rotation, non-uniform scale and shear: nothing about it is symmetric.
Basis skewed_basis() {
    // The nine reals are rows. The determinant is 5.375, so the matrix can be inverted and holds
    // no mirroring, which the test that orthonormalizes it into a rotation relies on.
    return Basis(2, 0.5f, -1, 0.25f, 3, 0.75f, -0.5f, 1, 1.5f);
}

} // namespace

// Results are widened to double, so that the float, integer and macro helpers fit in one table.
TEST(MathScalar, HelpersFollowTheEngine) {
    struct Case {
        const char *what;
        double got;
        double expected;
    };
    // Worked examples: posmod(-7, 3) starts from the remainder -1 and adds 3, giving 2.
    // fposmod(1.5, -1) takes the sign of its divisor, giving -0.5. lerp_angle from 170 to -170
    // degrees has 20 degrees to go the short way, so halfway is 180 and not 0.
    const std::vector<Case> cases = {
        {"sign(-3)", Math::sign(-3.0), -1},
        {"sign(0)", Math::sign(0.0), 0},
        {"sign(2.5f)", Math::sign(2.5f), 1},
        {"SIGN(-0.1)", SIGN(-0.1), -1},
        {"clamp below", Math::clamp(-2.0, 0.0, 1.0), 0},
        {"clamp above (int)", (double)Math::clamp(7, 0, 5), 5},
        {"clamp inside", Math::clamp(0.25f, 0.0f, 1.0f), 0.25},
        {"CLAMP", CLAMP(3, 4, 6), 4},
        {"MIN", MIN(2, -1), -1},
        {"MAX", MAX(2, -1), 2},
        {"ABS", ABS(-4), 4},
        {"min", Math::min(1.5, 2.5), 1.5},
        {"max", Math::max(1.5f, 2.5f), 2.5},
        {"move_toward short of target", Math::move_toward(0.0, 10.0, 3.0), 3},
        {"move_toward no overshoot", Math::move_toward(9.0, 10.0, 3.0), 10},
        {"move_toward downwards", Math::move_toward(5.0f, -5.0f, 2.0f), 3},
        {"move_toward already there", Math::move_toward(4.0, 4.0, 1.0), 4},
        {"fposmod negative", Math::fposmod(-1.5, 1.0), 0.5},
        {"fposmod negative divisor", Math::fposmod(1.5, -1.0), -0.5},
        {"fmod negative (C semantics)", Math::fmod(-1.5, 1.0), -0.5},
        {"posmod", (double)Math::posmod(-7, 3), 2},
        {"snapped", Math::snapped(7.3, 0.5), 7.5},
        {"snapped half rounds up", Math::snapped(-0.25, 0.5), 0},
        {"snapped zero step", Math::snapped(7.3, 0.0), 7.3},
        {"wrapf above", Math::wrapf(370.0, 0.0, 360.0), 10},
        {"wrapf below", Math::wrapf(-10.0, 0.0, 360.0), 350},
        {"wrapf max maps to min", Math::wrapf(360.0, 0.0, 360.0), 0},
        {"lerp", Math::lerp(2.0, 4.0, 0.25), 2.5},
        {"lerp extrapolates", Math::lerp(2.0, 4.0, 1.5), 5},
        {"inverse_lerp", Math::inverse_lerp(2.0, 4.0, 3.0), 0.5},
        {"remap", Math::remap(5.0, 0.0, 10.0, 100.0, 200.0), 150},
        {"lerp_angle short way", Math::lerp_angle(deg(170), deg(-170), 0.5f), Math_PI},
        {"deg_to_rad", Math::deg_to_rad(180.0), Math_PI},
        {"rad_to_deg", Math::rad_to_deg(Math_PI / 2), 90},
        {"round half away from zero", Math::round(-2.5), -3},
        {"smoothstep mid", Math::smoothstep(0.0, 2.0, 1.0), 0.5},
        {"smoothstep clamps", Math::smoothstep(0.0, 2.0, 5.0), 1},
        {"cubic_interpolate at 0", Math::cubic_interpolate(1.0, 2.0, 0.0, 3.0, 0.0), 1},
        {"cubic_interpolate linear data", Math::cubic_interpolate(1.0, 2.0, 0.0, 3.0, 0.5), 1.5},
        {"acos clamps rounding noise", Math::acos(1.0000001), 0},
    };
    for (const Case &c : cases) {
        // The tolerance leaves room for entries computed in float. A result that is not a number
        // would fail here, which is what the acos entry just above 1 checks.
        EXPECT_NEAR(c.got, c.expected, 1e-5) << c.what;
    }
}

TEST(MathScalar, IsEqualApproxToleranceRule) {
    // equal, or |a - b| < max(CMP_EPSILON * |a|, CMP_EPSILON)
    struct Case {
        double a, b;
        bool expected;
    };
    // At 1000 the tolerance is 0.00001 * 1000 = 0.01, so a difference of 0.009 passes and 0.011
    // does not; at a million it is 10. The infinite pair needs the plain equality test, since
    // infinity minus infinity is not a number.
    const std::vector<Case> cases = {
        {1.0, 1.0, true},
        {0.0, 0.000009, true}, // absolute floor near zero
        {0.0, 0.000011, false},
        {1000.0, 1000.009, true}, // relative: tolerance 0.01
        {1000.0, 1000.011, false},
        {-1000.0, -1000.009, true},
        {1e6, 1e6 + 9, true},
        {1e6, 1e6 + 11, false},
        {(double)INFINITY, (double)INFINITY, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(Math::is_equal_approx(c.a, c.b), c.expected) << c.a << " ~ " << c.b;
        // The same pairs again in single precision. They lie far enough from the limit that
        // rounding to float does not change the answer.
        EXPECT_EQ(Math::is_equal_approx((float)c.a, (float)c.b), c.expected) << "float " << c.a << " ~ " << c.b;
    }
    // A third argument replaces the relative rule with a fixed tolerance: 0.05 is within 0.1 and
    // 0.2 is not.
    EXPECT_TRUE(Math::is_equal_approx(1.0, 1.05, 0.1));
    EXPECT_FALSE(Math::is_equal_approx(1.0, 1.2, 0.1));
    EXPECT_TRUE(Math::is_zero_approx(0.000009f));
    EXPECT_FALSE(Math::is_zero_approx(0.00002f));
    EXPECT_TRUE(Math::is_nan(NAN));
    EXPECT_TRUE(Math::is_inf(-INFINITY));
    EXPECT_FALSE(Math::is_finite(INFINITY));
    EXPECT_TRUE(Vector3(1, 2, 3).is_equal_approx(Vector3(1.000001f, 2, 3)));
    EXPECT_FALSE(Vector3(1, 2, 3).is_equal_approx(Vector3(1.001f, 2, 3)));
}

TEST(MathVector, VectorHelpers) {
    // Zero vectors stay zero; normalised lengths are one.
    EXPECT_EQ(Vector3().normalized(), Vector3(0, 0, 0));
    // Exact comparison: dividing by the zero length would give components that are not numbers.
    EXPECT_EQ(Vector2().normalized(), Vector2(0, 0));
    EXPECT_TRUE(Near(Vector3(3, 0, 4).normalized(), Vector3(0.6f, 0, 0.8f)));
    EXPECT_TRUE(Vector3(0, 0, -2).normalized().is_normalized());
    EXPECT_FALSE(Vector3(0, 0, 1.1f).is_normalized());

    // move_toward never overshoots, and moves exactly delta otherwise.
    struct MoveCase {
        Vector3 from, to;
        real_t delta;
        Vector3 expected;
    };
    // The distance to (3, 4, 0) is 5. A delta of 10 passes it and stops at the target, and 2.5
    // covers half, giving (1.5, 2, 0). The last case starts on its target, where there is no
    // direction to move in.
    const std::vector<MoveCase> moves = {
        {Vector3(0, 0, 0), Vector3(10, 0, 0), 3, Vector3(3, 0, 0)},
        {Vector3(0, 0, 0), Vector3(3, 4, 0), 10, Vector3(3, 4, 0)},
        {Vector3(0, 0, 0), Vector3(3, 4, 0), 2.5f, Vector3(1.5f, 2, 0)},
        {Vector3(1, 1, 1), Vector3(1, 1, 1), 1, Vector3(1, 1, 1)},
    };
    for (const MoveCase &m : moves) {
        EXPECT_TRUE(Near(m.from.move_toward(m.to, m.delta), m.expected));
    }
    EXPECT_TRUE(Vector2(0, 0).move_toward(Vector2(0, 1), 5).is_equal_approx(Vector2(0, 1)));

    // Shortens along the same direction: (3, 4, 0) has length 5 and is divided by it. The next
    // check shows that a vector already short enough is left alone.
    EXPECT_TRUE(Near(Vector3(3, 4, 0).limit_length(1), Vector3(0.6f, 0.8f, 0)));
    EXPECT_EQ(Vector3(0.1f, 0, 0).limit_length(1), Vector3(0.1f, 0, 0));
    EXPECT_EQ(Vector3(1, -2, 0).clamp(Vector3(0, 0, 0), Vector3(0.5f, 1, 1)), Vector3(0.5f, 0, 0));
    EXPECT_EQ(Vector3(-2, 0, 3).sign(), Vector3(-1, 0, 1));
    // Halves go away from zero, so -1.5 becomes -2 and 2.5 becomes 3, while floor goes down for
    // both signs.
    EXPECT_EQ(Vector3(-1.5f, 0.5f, 2.5f).round(), Vector3(-2, 1, 3));
    EXPECT_EQ(Vector3(-1.5f, 0.5f, 2.5f).floor(), Vector3(-2, 0, 2));
    EXPECT_EQ(Vector3(-1.5f, 0.5f, 2.5f).abs(), Vector3(1.5f, 0.5f, 2.5f));
    // The reciprocal of each component, not the opposite vector.
    EXPECT_EQ(Vector3(2, 4, -8).inverse(), Vector3(0.5f, 0.25f, -0.125f));

    // Cross product is right-handed; slide/reflect/bounce/project against a unit normal.
    EXPECT_EQ(Vector3(1, 0, 0).cross(Vector3(0, 1, 0)), Vector3(0, 0, 1));
    const Vector3 n(0, 1, 0);
    // With n the dot product is -2. slide takes that part away and leaves (1, 0, 3).
    EXPECT_EQ(Vector3(1, -2, 3).slide(n), Vector3(1, 0, 3));
    // reflect keeps the part along the normal and turns the rest round: 2 * -2 * n - v = (-1, -2,
    // -3). bounce is its opposite and is the one that sends a falling vector back up.
    EXPECT_EQ(Vector3(1, -2, 3).reflect(n), Vector3(-1, -2, -3));
    EXPECT_EQ(Vector3(1, -2, 3).bounce(n), Vector3(1, 2, 3));
    // The target need not be a unit vector: 8 / 16 of (4, 0, 0) is (2, 0, 0).
    EXPECT_TRUE(Near(Vector3(2, 3, 0).project(Vector3(4, 0, 0)), Vector3(2, 0, 0)));
    EXPECT_TRUE(Near(Vector3(1, 1, 0).direction_to(Vector3(1, 5, 0)), Vector3(0, 1, 0)));
    EXPECT_NEAR(Vector3(1, 2, 3).distance_to(Vector3(1, 2, 5)), 2, kTol);
    EXPECT_NEAR(Vector3(1, 2, 3).distance_squared_to(Vector3(1, 2, 5)), 4, kTol);

    // Angles: angle_to is unsigned, signed_angle_to takes its sign from the axis.
    EXPECT_NEAR(Vector3(1, 0, 0).angle_to(Vector3(0, 0, -1)), kHalfPi, kTol);
    // Turning +X to -Z is a positive quarter turn about +Y, and turning it to +Z a negative one.
    EXPECT_NEAR(Vector3(1, 0, 0).signed_angle_to(Vector3(0, 0, -1), Vector3(0, 1, 0)), kHalfPi, kTol);
    EXPECT_NEAR(Vector3(1, 0, 0).signed_angle_to(Vector3(0, 0, 1), Vector3(0, 1, 0)), -kHalfPi, kTol);
    // Lengths are interpolated along with the direction: halfway between 2 and 4 is 3, pointing 45
    // degrees between +X and -Z.
    EXPECT_TRUE(Near(Vector3(2, 0, 0).slerp(Vector3(0, 0, -4), 0.5f), Vector3(3 * Math_SQRT12, 0, -3 * Math_SQRT12)));

    // Axis indices and the lexicographic order used by sorted containers.
    EXPECT_EQ(Vector3(3, -1, 2).min_axis_index(), Vector3::AXIS_Y);
    EXPECT_EQ(Vector3(3, -1, 2).max_axis_index(), Vector3::AXIS_X);
    EXPECT_EQ(Vector2(3, -1).min_axis_index(), Vector2::AXIS_Y);
    // The first component that differs decides, so the larger y and z on the left do not matter.
    // Equal vectors are not less than each other, as sorted containers require.
    EXPECT_TRUE(Vector3(1, 5, 5) < Vector3(2, 0, 0));
    EXPECT_TRUE(Vector3(1, 2, 5) < Vector3(1, 3, 0));
    EXPECT_TRUE(Vector3(1, 2, 3) < Vector3(1, 2, 4));
    EXPECT_FALSE(Vector3(1, 2, 3) < Vector3(1, 2, 3));
    EXPECT_TRUE(Vector2(1, 9) < Vector2(2, 0));

    // Scalars on either side, indexing through coord / operator[].
    Vector3 v(1, 2, 3);
    EXPECT_EQ(2 * v, v * 2);
    EXPECT_EQ(2.0 * v, Vector3(2, 4, 6));
    EXPECT_EQ(v / 2, Vector3(0.5f, 1, 1.5f));
    EXPECT_EQ(v * Vector3(2, 0, -1), Vector3(2, 0, -3));
    // Writes through the index operator and reads back through coord, which must be the same
    // storage.
    v[Vector3::AXIS_Z] = 7;
    EXPECT_EQ(v.coord[2], 7);
    EXPECT_EQ(v.hash(), Vector3(1, 2, 7).hash());
    // Zero and negative zero compare equal, so they must hash alike for a hash container to find
    // the key.
    EXPECT_EQ(Vector3(0.0f, 0, 0).hash(), Vector3(-0.0f, 0, 0).hash());

    // Vector2: angle from +X towards +Y, rotated counter-clockwise, orthogonal is (y, -x).
    EXPECT_NEAR(Vector2(0, 1).angle(), kHalfPi, kTol);
    // The angle lies at the top of its range: straight along -X is +pi.
    EXPECT_NEAR(Vector2(-1, 0).angle(), Math_PI, kTol);
    EXPECT_LT((Vector2(1, 0).rotated(kHalfPi) - Vector2(0, 1)).length(), kTol);
    EXPECT_EQ(Vector2(1, 2).orthogonal(), Vector2(2, -1));
    EXPECT_NEAR(Vector2(1, 0).angle_to(Vector2(0, -1)), -kHalfPi, kTol);
    // The remainder is not negative for a positive divisor: -1.5 becomes 0.5 by adding 2, and 2.5
    // becomes 0.5 by taking 2 away.
    EXPECT_EQ(Vector2(-1.5f, 2.5f).posmod(2), Vector2(0.5f, 0.5f));

    // Integer vectors truncate toward zero.
    EXPECT_EQ(Vector2i(Vector2(1.7f, -1.7f)), Vector2i(1, -1));
    EXPECT_EQ(Vector3i(Vector3(2.9f, -0.5f, 3)), Vector3i(2, 0, 3));
    EXPECT_EQ(Vector3(Vector3i(1, 2, 3)), Vector3(1, 2, 3));
}

TEST(MathBasis, ColumnsRowsAndTransforms) {
    // Basis(x, y, z) takes COLUMNS; operator[] is a ROW.
    const Basis b(Vector3(1, 2, 3), Vector3(4, 5, 6), Vector3(7, 8, 9));
    EXPECT_EQ(b.get_column(0), Vector3(1, 2, 3));
    EXPECT_EQ(b.get_column(2), Vector3(7, 8, 9));
    // The first row gathers the x components of the three columns: 1, 4 and 7.
    EXPECT_EQ(b[0], Vector3(1, 4, 7));
    EXPECT_EQ(b.rows[1], Vector3(2, 5, 8));
    EXPECT_EQ(b, Basis(1, 4, 7, 2, 5, 8, 3, 6, 9)); // the nine-real constructor is row-major
    EXPECT_EQ(b.get_main_diagonal(), Vector3(1, 5, 9));

    // xform = x_col * v.x + y_col * v.y + z_col * v.z; xform_inv multiplies by the transpose.
    EXPECT_EQ(b.xform(Vector3(1, 0, 0)), Vector3(1, 2, 3));
    // With ones as input the result is the sum of the columns: 1 + 4 + 7 = 12, and so on.
    EXPECT_EQ(b.xform(Vector3(1, 1, 1)), Vector3(12, 15, 18));
    // Takes the dot product of the vector with each column. That undoes xform for an orthonormal
    // basis; this one is not orthonormal, so the check is about the transpose alone.
    EXPECT_EQ(b.xform_inv(Vector3(1, 0, 0)), Vector3(1, 4, 7));
    EXPECT_EQ(b.transposed().xform(Vector3(0, 1, 2)), b.xform_inv(Vector3(0, 1, 2)));

    Basis c;
    EXPECT_EQ(c, Basis(1, 0, 0, 0, 1, 0, 0, 0, 1));
    // The y column gets length 2 and stays perpendicular to the others, so the scale read back is
    // 2 on y alone.
    c.set_column(1, Vector3(0, 2, 0));
    EXPECT_EQ(c.get_scale(), Vector3(1, 2, 1));

    // Product order: (A * B).xform(v) == A.xform(B.xform(v)).
    const Basis a = Basis(Vector3(0, 1, 0), deg(30)).scaled(Vector3(1, 2, 3));
    const Basis s = skewed_basis();
    const Vector3 v(0.3f, -1.2f, 2.0f);
    EXPECT_TRUE(Near((a * s).xform(v), a.xform(s.xform(v))));
    Basis acc = a;
    acc *= s;
    // Exact equality: the in-place product has to give the same numbers as the operator.
    EXPECT_EQ(acc, a * s);

    // Inverse, determinant, transpose.
    EXPECT_TRUE(Near(s * s.inverse(), Basis()));
    EXPECT_TRUE(Near(s.inverse() * s, Basis()));
    // The determinant is the factor by which volume grows: 2 * 3 * 4 = 24.
    EXPECT_NEAR(Basis::from_scale(Vector3(2, 3, 4)).determinant(), 24, kTol);
    EXPECT_NEAR(s.determinant(), s.transposed().determinant(), kTol);
    const Basis r(Vector3(1, 1, 0).normalized(), deg(40));
    // Holds for a pure rotation, whose columns are unit length and perpendicular. This is why
    // xform_inv can work with the transpose.
    EXPECT_TRUE(Near(r.inverse(), r.transposed()));
    EXPECT_TRUE(r.is_rotation());
    EXPECT_FALSE(s.is_rotation());

    // scaled scales the rows (global axes), scaled_local the columns (own axes).
    const Basis rot_z(Vector3(0, 0, 1), deg(90));
    EXPECT_TRUE(Near(rot_z.scaled(Vector3(2, 1, 1)), Basis::from_scale(Vector3(2, 1, 1)) * rot_z));
    EXPECT_TRUE(Near(rot_z.scaled_local(Vector3(2, 1, 1)), rot_z * Basis::from_scale(Vector3(2, 1, 1))));
    // Scaling the own x axis doubles its column to (0, 2, 0). In the next check the global x axis
    // is stretched, and the column, which has no x component, stays as it is.
    EXPECT_TRUE(Near(rot_z.scaled_local(Vector3(2, 1, 1)).get_column(0), Vector3(0, 2, 0)));
    EXPECT_TRUE(Near(rot_z.scaled(Vector3(2, 1, 1)).get_column(0), Vector3(0, 1, 0)));
    EXPECT_TRUE(Near(r.scaled_local(Vector3(2, 3, 4)).get_scale(), Vector3(2, 3, 4)));
    // A reflection shows up as negative scale on every axis.
    EXPECT_TRUE(Near(Basis::from_scale(Vector3(1, -1, 1)).get_scale(), Vector3(-1, -1, -1)));

    // orthonormalize keeps the x column's direction and makes the rest perpendicular.
    const Basis o = s.orthonormalized();
    EXPECT_TRUE(o.is_rotation());
    // The other two columns are adjusted to fit the x column, so its direction is the one that
    // survives.
    EXPECT_TRUE(Near(o.get_column(0), s.get_column(0).normalized()));
    // orthogonalized straightens the axes but keeps their lengths, where orthonormalized makes
    // them 1.
    EXPECT_TRUE(Near(s.orthogonalized().get_scale_abs(), s.get_scale_abs()));
}

TEST(MathBasis, RotationDirection) {
    // Right-handed, positive angle counter-clockwise looking down the axis.
    struct Case {
        Vector3 axis;
        real_t degrees;
        Vector3 input;
        Vector3 expected;
    };
    // The third of a turn about (1, 1, 1) carries each axis to the next one, so +X lands on +Y. It
    // covers an axis that is not one of the coordinate axes.
    const std::vector<Case> cases = {
        {Vector3(0, 1, 0), 90, Vector3(1, 0, 0), Vector3(0, 0, -1)},
        {Vector3(0, 1, 0), 90, Vector3(0, 0, 1), Vector3(1, 0, 0)},
        {Vector3(0, 1, 0), -90, Vector3(1, 0, 0), Vector3(0, 0, 1)},
        {Vector3(1, 0, 0), 90, Vector3(0, 1, 0), Vector3(0, 0, 1)},
        {Vector3(1, 0, 0), 90, Vector3(0, 0, 1), Vector3(0, -1, 0)},
        {Vector3(0, 0, 1), 90, Vector3(1, 0, 0), Vector3(0, 1, 0)},
        {Vector3(0, 0, 1), 180, Vector3(1, 2, 3), Vector3(-1, -2, 3)},
        {Vector3(1, 1, 1).normalized(), 120, Vector3(1, 0, 0), Vector3(0, 1, 0)},
    };
    for (const Case &c : cases) {
        const real_t angle = deg(c.degrees);
        // The same rotation is run through the basis, the vector and the quaternion, and the last
        // check converts between two of them. A direction that is wrong in one type shows at once.
        EXPECT_TRUE(Near(Basis(c.axis, angle).xform(c.input), c.expected)) << "basis " << c.degrees;
        EXPECT_TRUE(Near(c.input.rotated(c.axis, angle), c.expected)) << "vector " << c.degrees;
        EXPECT_TRUE(Near(Quaternion(c.axis, angle).xform(c.input), c.expected)) << "quaternion " << c.degrees;
        EXPECT_TRUE(Near(Basis(Quaternion(c.axis, angle)), Basis(c.axis, angle)));
    }

    // rotated: global (Basis(axis, angle) * this); rotated_local: this * Basis(axis, angle).
    const Basis base(Vector3(1, 0, 0), deg(90));
    const Basis spin(Vector3(0, 1, 0), deg(90));
    EXPECT_TRUE(Near(base.rotated(Vector3(0, 1, 0), deg(90)), spin * base));
    EXPECT_TRUE(Near(base.rotated_local(Vector3(0, 1, 0), deg(90)), base * spin));
    // The two orders must differ for these angles; otherwise the checks above could not tell
    // global from local rotation.
    EXPECT_FALSE(Near(spin * base, base * spin));
}

TEST(MathBasis, EulerRoundTrip) {
    // The orders the binding reads: the name lists the axes in the order of composition.
    struct Order {
        const char *name;
        // Builds the basis from single-axis rotations, independent of set_euler, so the reader is
        // not tested against its own counterpart.
        std::function<Basis(const Vector3 &)> compose;
        std::function<Vector3(const Basis &)> read;
    };
    // Returns the rotations about X, Y and Z at indices 0, 1 and 2. The order of multiplication is
    // left to the caller.
    const auto rotation = [](float x, float y, float z) {
        return std::array<Basis, 3>{Basis(Vector3(1, 0, 0), x), Basis(Vector3(0, 1, 0), y), Basis(Vector3(0, 0, 1), z)};
    };
    // YXZ has to stay at index 1, since the check of the default order below picks it by position.
    const std::vector<Order> orders = {
        {"XYZ",
         [&](const Vector3 &e) {
             const auto r = rotation(e.x, e.y, e.z);
             return r[0] * r[1] * r[2];
         },
         [](const Basis &b) { return b.get_euler_xyz(); }},
        {"YXZ",
         [&](const Vector3 &e) {
             const auto r = rotation(e.x, e.y, e.z);
             return r[1] * r[0] * r[2];
         },
         [](const Basis &b) { return b.get_euler_yxz(); }},
    };
    // Lock happens when the middle angle is 90 degrees either way: that is x for YXZ and y for
    // XYZ. There the outer two axes line up and many angle sets give one rotation.
    const Vector3 angle_sets[] = {
        Vector3(0.3f, -0.7f, 1.1f),     Vector3(-1.2f, 2.5f, -0.4f),
        Vector3(0.1f, 0.2f, -3.0f),     Vector3(kHalfPi, 0.6f, 0.3f), // gimbal lock for YXZ
        Vector3(0.4f, -kHalfPi, 0.8f),                                // ... and for XYZ
        Vector3(-kHalfPi, -0.6f, 0.3f),                               // and the opposite locks
        Vector3(0.4f, kHalfPi, -0.8f),  Vector3(0, 0, 0),
    };
    for (const Order &order : orders) {
        for (const Vector3 &e : angle_sets) {
            const Basis b = order.compose(e);
            // The rebuilt bases are compared and not the angles, because a locked or out-of-range
            // set may come back as another set for the same rotation. The tolerance is wider, as
            // angles read near 90 degrees are less exact.
            EXPECT_TRUE(Near(order.compose(order.read(b)), b, 2e-3f)) << order.name;
        }
        // Inside the principal range (middle angle within +-90 degrees) the angles come back.
        const Vector3 e(0.3f, -0.7f, 1.1f);
        // The middle angle is -0.7 for XYZ and 0.3 for YXZ, both well inside 90 degrees, so one
        // set serves both orders.
        EXPECT_TRUE(Near(order.read(order.compose(e)), e)) << order.name;
    }

    // YXZ is the default: set_euler, get_euler and the Quaternion's Euler constructor use it.
    const Vector3 e(0.3f, -0.7f, 1.1f);
    // Composed by hand as Y * X * Z, as the reference for what the default functions return.
    const Basis composed = orders[1].compose(e);
    Basis set;
    set.set_euler(e);
    EXPECT_TRUE(Near(set, composed));
    EXPECT_TRUE(Near(composed.get_euler(), e));
    // The two quaternions may differ in sign and still be the same rotation, so they are not
    // compared component by component.
    EXPECT_TRUE(SameRotation(Quaternion(e), composed.get_quaternion()));
    EXPECT_TRUE(Near(Quaternion(e).get_euler(), e));
    EXPECT_TRUE(Near(Quaternion(e).get_euler_xyz(), composed.get_euler_xyz()));

    // Single-axis rotations past 90 degrees come back as themselves.
    EXPECT_TRUE(Near(Basis(Vector3(0, 1, 0), deg(135)).get_euler(), Vector3(0, deg(135), 0)));
    // X is the middle angle of YXZ and 120 degrees is past its range. The set (60, 180, 180)
    // describes the same rotation, but the single angle has to come back.
    EXPECT_TRUE(Near(Basis(Vector3(1, 0, 0), deg(120)).get_euler(), Vector3(deg(120), 0, 0)));
    EXPECT_TRUE(Near(Basis(Vector3(0, 1, 0), deg(120)).get_euler_xyz(), Vector3(0, deg(120), 0)));
}

TEST(MathBasis, LookingAt) {
    struct Case {
        Vector3 target;
        Vector3 up;
    };
    // The last target points steeply downwards, so it takes +Z as its up direction instead of +Y.
    const std::vector<Case> cases = {
        {Vector3(0, 0, -1), Vector3(0, 1, 0)},
        {Vector3(1, 0, 0), Vector3(0, 1, 0)},
        {Vector3(3, 1, -2), Vector3(0, 1, 0)},
        {Vector3(0, -5, 1), Vector3(0, 0, 1)},
    };
    for (const Case &c : cases) {
        const Basis b = Basis::looking_at(c.target, c.up);
        // The front is -Z, so the z column points away from the target. The targets are not unit
        // vectors, hence the normalising.
        EXPECT_TRUE(Near(-b.get_column(2), c.target.normalized()));
        EXPECT_TRUE(b.is_rotation());
        // +X is perpendicular to up, +Y leans towards up.
        EXPECT_NEAR(b.get_column(0).dot(c.up), 0, kTol);
        // The y column cannot equal up when the target is not level, so the check asks only that
        // the two lean the same way.
        EXPECT_GT(b.get_column(1).dot(c.up), 0);
    }
    // Without a second argument up is +Y, and looking along -Z is the unrotated state.
    EXPECT_TRUE(Near(Basis::looking_at(Vector3(0, 0, -1)), Basis()));
    // Facing +X with +Y up, the right-hand side is forward cross up, which is +Z.
    EXPECT_TRUE(Near(Basis::looking_at(Vector3(1, 0, 0)).get_column(0), Vector3(0, 0, 1)));
}

TEST(MathQuaternion, MatchesBasis) {
    const Quaternion a(Vector3(0, 1, 0), deg(70));
    const Quaternion b(Vector3(1, 2, -1).normalized(), deg(-40));
    const Vector3 v(0.5f, -1, 2);

    // The default is the identity rotation, with w at 1, and not a quaternion of zeros.
    EXPECT_EQ(Quaternion(), Quaternion(0, 0, 0, 1));
    EXPECT_NEAR(a.length(), 1, kTol);
    // Composition order matches Basis: (a * b).xform(v) == a.xform(b.xform(v)).
    EXPECT_TRUE(Near((a * b).xform(v), a.xform(b.xform(v))));
    EXPECT_TRUE(Near(Basis(a * b), Basis(a) * Basis(b)));
    EXPECT_TRUE(Near(a * v, Basis(a).xform(v)));
    // Undoes the rotation in two ways: through the inverse quaternion, and through xform_inv
    // directly.
    EXPECT_TRUE(Near(a.inverse().xform(a.xform(v)), v));
    EXPECT_TRUE(Near(a.xform_inv(a.xform(v)), v));

    // Basis <-> Quaternion round trips, including the w ~ 0 branch (180 degrees).
    const Quaternion half_turn(Vector3(0, 0, 1), deg(180));
    for (const Quaternion &q : {a, b, half_turn, Quaternion(Vector3(1, 0, 0), deg(179))}) {
        EXPECT_TRUE(SameRotation(Basis(q).get_quaternion(), q));
        // Here the conversion comes from the assignment and not from a named call; both routes
        // must agree.
        const Quaternion converted = Basis(q); // Basis converts to Quaternion
        EXPECT_TRUE(SameRotation(converted, q));
    }
    // A scaled basis still yields its rotation through get_rotation_quaternion.
    EXPECT_TRUE(SameRotation(Basis(b).scaled_local(Vector3(2, 3, 4)).get_rotation_quaternion(), b));

    // slerp halfway is half the angle, on the short arc.
    const Quaternion id;
    EXPECT_TRUE(SameRotation(id.slerp(a, 0.5f), Quaternion(Vector3(0, 1, 0), deg(35))));
    // -a is the same rotation as a, but its dot product with the identity is negative. Unless
    // slerp flips a sign it would take the long arc and miss the 35 degrees.
    EXPECT_TRUE(SameRotation(id.slerp(-a, 0.5f), Quaternion(Vector3(0, 1, 0), deg(35))));
    EXPECT_TRUE(SameRotation(a.slerp(b, 0), a));
    EXPECT_TRUE(SameRotation(a.slerp(b, 1), b));
    EXPECT_NEAR(id.angle_to(a), deg(70), kTol);
    EXPECT_NEAR(a.get_angle(), deg(70), kTol);
    EXPECT_TRUE(Near(a.get_axis(), Vector3(0, 1, 0)));
    // The components hold the half angle: 70 degrees about Y stores the sine and the cosine of 35.
    EXPECT_TRUE(a.is_equal_approx(Quaternion(0, Math::sin(deg(35)), 0, Math::cos(deg(35)))));
    // The constructor from two directions gives the rotation that carries the first onto the
    // second.
    EXPECT_TRUE(Near(Quaternion(Vector3(1, 0, 0), Vector3(0, 1, 0)).xform(Vector3(1, 0, 0)), Vector3(0, 1, 0)));

    // Basis::slerp interpolates rotation.
    EXPECT_TRUE(Near(Basis().slerp(Basis(a), 0.5f), Basis(Vector3(0, 1, 0), deg(35))));
}

TEST(MathTransform3D, CompositionAndInverse) {
    const Transform3D parent(Basis(Vector3(0, 1, 0), deg(90)), Vector3(10, 0, 0));
    const Transform3D child(Basis(), Vector3(0, 0, 2));
    // The child's global transform is parent * local: its origin turns with the parent.
    const Transform3D global = parent * child;
    // The quarter turn about Y carries the child's (0, 0, 2) to (2, 0, 0), and the parent's origin
    // adds 10 to x.
    EXPECT_TRUE(Near(global.origin, Vector3(12, 0, 0)));
    EXPECT_TRUE(Near(global.basis, parent.basis));

    // Rotation, uneven scale and an offset here, shear in b below: between them they would show a
    // wrong order of factors or a forgotten origin.
    const Transform3D a(Basis(Vector3(1, 0, 1).normalized(), deg(25)).scaled(Vector3(1, 2, 0.5f)), Vector3(1, -2, 3));
    const Transform3D b(skewed_basis(), Vector3(-4, 0.5f, 2));
    const Vector3 v(0.7f, 1.3f, -2.1f);
    EXPECT_TRUE(Near((a * b).xform(v), a.xform(b.xform(v))));
    Transform3D acc = a;
    acc *= b;
    EXPECT_TRUE(Near(acc, a * b));
    EXPECT_TRUE(Near(a * v, a.xform(v)));
    // A point goes through the basis first and the origin is added afterwards, so the offset
    // itself is neither turned nor scaled.
    EXPECT_TRUE(Near(a.xform(v), a.basis.xform(v) + a.origin));

    // affine_inverse undoes any invertible transform; inverse assumes an orthonormal basis.
    for (const Transform3D &t : {a, b, parent}) {
        // A wider tolerance, because the rounding of the inverse and of the product add up.
        EXPECT_TRUE(Near(t.affine_inverse().xform(t.xform(v)), v, 1e-3f));
        EXPECT_TRUE(Near(t * t.affine_inverse(), Transform3D(), 1e-3f));
        EXPECT_TRUE(Near(t.affine_inverse() * t, Transform3D(), 1e-3f));
    }
    // This one rotates and moves without scaling, so the cheaper inverse has to agree with the
    // general one.
    EXPECT_TRUE(Near(parent.inverse(), parent.affine_inverse()));
    EXPECT_TRUE(Near(parent.xform_inv(parent.xform(v)), v));
    EXPECT_FALSE(Near(a.inverse().xform(a.xform(v)), v)); // scaled: inverse() is not the inverse

    // The constructors: basis columns + origin, and twelve reals (basis rows, then origin).
    const Transform3D by_columns(Vector3(1, 2, 3), Vector3(4, 5, 6), Vector3(7, 8, 9), Vector3(10, 11, 12));
    // The same transform written out by rows: the first three reals are the x components of the
    // columns, 1, 4 and 7. The origin closes the list.
    const Transform3D by_reals(1, 4, 7, 2, 5, 8, 3, 6, 9, 10, 11, 12);
    EXPECT_EQ(by_columns, by_reals);
    EXPECT_EQ(by_columns.basis.get_column(0), Vector3(1, 2, 3));
    EXPECT_EQ(by_columns.origin, Vector3(10, 11, 12));
    EXPECT_EQ(Transform3D(), Transform3D(Basis(), Vector3()));
    EXPECT_NE(by_columns, Transform3D());
}

TEST(MathTransform3D, GlobalAndLocalOperations) {
    const Transform3D t(Basis(Vector3(0, 1, 0), deg(90)), Vector3(1, 0, 0));
    // Its local +X points to global -Z.
    struct Case {
        const char *what;
        Transform3D got;
        Transform3D expected;
    };
    const Basis yaw90(Vector3(0, 1, 0), deg(90));
    // The expected values follow from the turned basis. A global quarter turn carries the origin
    // (1, 0, 0) to (0, 0, -1). A local step of (1, 0, 0) runs along the own x axis, which is
    // global -Z, and ends at (1, 0, -1).
    const std::vector<Case> cases = {
        {"rotated turns the origin about the parent origin", t.rotated(Vector3(0, 1, 0), deg(90)),
         Transform3D(yaw90 * yaw90, Vector3(0, 0, -1))},
        {"rotated_local keeps the origin", t.rotated_local(Vector3(0, 1, 0), deg(90)),
         Transform3D(yaw90 * yaw90, Vector3(1, 0, 0))},
        {"translated is global", t.translated(Vector3(1, 0, 0)), Transform3D(yaw90, Vector3(2, 0, 0))},
        {"translated_local follows the basis", t.translated_local(Vector3(1, 0, 0)),
         Transform3D(yaw90, Vector3(1, 0, -1))},
        {"scaled scales the origin too", t.scaled(Vector3(2, 2, 2)),
         Transform3D(yaw90.scaled(Vector3(2, 2, 2)), Vector3(2, 0, 0))},
        {"scaled_local keeps the origin", t.scaled_local(Vector3(2, 1, 1)),
         Transform3D(yaw90 * Basis::from_scale(Vector3(2, 1, 1)), Vector3(1, 0, 0))},
        {"orthonormalized", t.scaled_local(Vector3(2, 3, 4)).orthonormalized(), t},
    };
    for (const Case &c : cases) {
        EXPECT_TRUE(Near(c.got, c.expected)) << c.what;
    }

    // looking_at keeps the origin and points -Z at the target.
    const Transform3D eye(Basis::from_scale(Vector3(3, 3, 3)), Vector3(1, 2, 3));
    // The target is straight ahead along -Z at the same x and y, so the expected basis is the
    // identity. The scale of 3 that the eye started with is gone.
    const Transform3D look = eye.looking_at(Vector3(1, 2, -7));
    EXPECT_TRUE(Near(look.origin, eye.origin));
    EXPECT_TRUE(Near(look.basis, Basis()));
    EXPECT_TRUE(Near(-eye.looking_at(Vector3(5, 2, 3)).basis.get_column(2), Vector3(1, 0, 0)));

    // interpolate_with: endpoints exact, middle slerps rotation and lerps scale and origin.
    const Transform3D from(Basis(), Vector3(0, 0, 0));
    // The turn, the scale and the origin all differ from the start, so the halfway check sees each
    // part: 45 degrees, (1 + 3) / 2 = 2 and x at 2.
    const Transform3D to(Basis(Vector3(0, 1, 0), deg(90)).scaled_local(Vector3(3, 3, 3)), Vector3(4, 0, 0));
    EXPECT_TRUE(Near(from.interpolate_with(to, 0), from));
    EXPECT_TRUE(Near(from.interpolate_with(to, 1), to));
    EXPECT_TRUE(Near(from.interpolate_with(to, 0.5f),
                     Transform3D(Basis(Vector3(0, 1, 0), deg(45)).scaled_local(Vector3(2, 2, 2)), Vector3(2, 0, 0))));
    // An offset of a millionth on the origin is within the tolerance of the approximate
    // comparison.
    EXPECT_TRUE(t.is_equal_approx(Transform3D(t.basis, t.origin + Vector3(0.000001f, 0, 0))));
}

TEST(MathMisc, ColorAndRid) {
    EXPECT_EQ(Color(), Color(0, 0, 0, 1));
    EXPECT_EQ(Color(0.5f, 0.25f, 1), Color(0.5f, 0.25f, 1, 1));
    // Alpha is interpolated like the other channels.
    EXPECT_TRUE(Color(0, 0, 0, 0).lerp(Color(1, 0.5f, 0, 1), 0.5f).is_equal_approx(Color(0.5f, 0.25f, 0, 0.5f)));
    EXPECT_NE(Color(1, 0, 0), Color(0, 1, 0));
    // Red is in the highest byte and alpha in the lowest. The half blue is 127.5 of 255 and comes
    // out as 128, or 80 in hexadecimal.
    EXPECT_EQ(Color(1, 0, 0.5f, 1).to_rgba32(), 0xFF0080FFu);
    // Hue runs from 0 to 1 round the colour circle: a third is green, and two thirds, as the next
    // check reads back, is blue.
    EXPECT_TRUE(Color::from_hsv(1.0f / 3.0f, 1, 1).is_equal_approx(Color(0, 1, 0)));
    EXPECT_NEAR(Color(0, 0, 1).get_h(), 2.0f / 3.0f, kTol);

    const RID none;
    EXPECT_FALSE(none.is_valid());
    // An id of zero marks a RID that refers to nothing, and it is what a default one holds.
    EXPECT_EQ(none.get_id(), 0);
    const RID a = engine::RIDAccess::make(5);
    const RID b = engine::RIDAccess::make(9);
    EXPECT_TRUE(a.is_valid());
    EXPECT_EQ(a.get_id(), 5);
    // Equality goes by id, so two RIDs made apart with the same number are equal.
    EXPECT_EQ(a, engine::RIDAccess::make(5));
    EXPECT_NE(a, b);
    EXPECT_TRUE(a < b);
    EXPECT_EQ(HashMapHasherDefault::hash(a), HashMapHasherDefault::hash(engine::RIDAccess::make(5)));
    // Different ids may collide in a hash in general; this pins down that 5 and 9 do not.
    EXPECT_NE(HashMapHasherDefault::hash(a), HashMapHasherDefault::hash(b));
}

namespace {

::testing::AssertionResult Near(const Vector2 &p_a, const Vector2 &p_b, real_t p_tol = kTol) {
    if ((p_a - p_b).length() <= p_tol) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << ::testing::PrintToString(p_a) << " vs " << ::testing::PrintToString(p_b);
}

::testing::AssertionResult Near(const Transform2D &p_a, const Transform2D &p_b, real_t p_tol = kTol) {
    // The third column is the origin, so position is covered along with the two axes.
    for (int i = 0; i < 3; i++) {
        if (!Near(p_a.columns[i], p_b.columns[i], p_tol)) {
            return ::testing::AssertionFailure()
                   << ::testing::PrintToString(p_a) << " vs " << ::testing::PrintToString(p_b);
        }
    }
    return ::testing::AssertionSuccess();
}

// The same box in 3D, one unit deep, so that the 2D and 3D answers can be compared.
AABB as_aabb(const Rect2 &p_rect) {
    // The shared depth from 0 to 1 gives the box a volume and makes two such boxes overlap in z,
    // so x and y alone decide the answer.
    return AABB(Vector3(p_rect.position.x, p_rect.position.y, 0), Vector3(p_rect.size.x, p_rect.size.y, 1));
}

} // namespace

TEST(MathBoxes, PointsAndOverlapsAgreeAcrossTheBoxTypes) {
    const Rect2 r(1, 2, 4, 3); // x from 1 to 5, y from 2 to 5
    struct PointCase {
        Vector2 point;
        bool in_rect;
        bool in_aabb; // the AABB keeps its far faces
    };
    // The rectangle includes its near edges and leaves out its far ones, so x = 5 and y = 5 are
    // outside. Neighbouring rectangles therefore do not share points.
    const std::vector<PointCase> points = {
        {Vector2(1, 2), true, true},       {Vector2(3, 3), true, true},  {Vector2(4.99f, 4.99f), true, true},
        {Vector2(5, 3), false, true},      {Vector2(3, 5), false, true}, {Vector2(0.99f, 3), false, false},
        {Vector2(3, 5.01f), false, false},
    };
    for (const PointCase &c : points) {
        EXPECT_EQ(r.has_point(c.point), c.in_rect) << ::testing::PrintToString(c.point);
        // The point is placed at z = 1, on the far face of the box, so that face is tested along
        // with the ones in x and y.
        EXPECT_EQ(as_aabb(r).has_point(Vector3(c.point.x, c.point.y, 1)), c.in_aabb)
            << ::testing::PrintToString(c.point);
    }
    EXPECT_FALSE(Rect2i(1, 2, 4, 3).has_point(Vector2i(5, 3)));
    // For integers the last cell inside is position + size - 1, here (4, 4).
    EXPECT_TRUE(Rect2i(1, 2, 4, 3).has_point(Vector2i(4, 4)));

    struct OverlapCase {
        const char *what;
        Rect2 other;
        bool strict;
        bool with_borders;
    };
    // Touching boxes share an edge but no area, so the strict test says no and the one with
    // borders says yes.
    const std::vector<OverlapCase> overlaps = {
        {"overlapping a corner", Rect2(4, 4, 2, 2), true, true},
        {"touching the right edge", Rect2(5, 2, 1, 1), false, true},
        {"touching the top edge", Rect2(2, 5, 1, 1), false, true},
        {"apart", Rect2(6, 2, 1, 1), false, false},
        {"inside", Rect2(2, 3, 1, 1), true, true},
        {"around", Rect2(0, 0, 10, 10), true, true},
    };
    for (const OverlapCase &c : overlaps) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(r.intersects(c.other), c.strict);
        // Asked the other way round as well, since overlap must not depend on which box is asked.
        EXPECT_EQ(c.other.intersects(r), c.strict);
        EXPECT_EQ(r.intersects(c.other, true), c.with_borders);
        // The coordinates in the table are whole numbers, so the integer conversion loses nothing
        // and the same answers apply.
        EXPECT_EQ(Rect2i(r).intersects(Rect2i(c.other)), c.strict);
        EXPECT_EQ(as_aabb(r).intersects(as_aabb(c.other)), c.strict);
        EXPECT_EQ(as_aabb(r).intersects_inclusive(as_aabb(c.other)), c.with_borders);
    }

    struct EnclosesCase {
        Rect2 other;
        bool enclosed;
    };
    // A box encloses itself, so shared edges are allowed. The last two stick out: one begins at x
    // = 0, the other ends at x = 6.
    const std::vector<EnclosesCase> encloses = {
        {Rect2(2, 3, 1, 1), true},
        {r, true},
        {Rect2(0, 2, 2, 1), false},
        {Rect2(4, 4, 2, 1), false},
    };
    for (const EnclosesCase &c : encloses) {
        EXPECT_EQ(r.encloses(c.other), c.enclosed) << ::testing::PrintToString(c.other);
        EXPECT_EQ(Rect2i(r).encloses(Rect2i(c.other)), c.enclosed) << ::testing::PrintToString(c.other);
        EXPECT_EQ(as_aabb(r).encloses(as_aabb(c.other)), c.enclosed) << ::testing::PrintToString(c.other);
    }
}

TEST(MathBoxes, Rect2Operations) {
    const Rect2 r(1, 2, 4, 3);
    struct Case {
        const char *what;
        Rect2 got;
        Rect2 expected;
    };
    // Worked examples: growing by 1 moves the position by 1 and adds 2 to each size. The
    // four-sided form takes left, top, right and bottom, so the width is 4 + 1 + 3 = 8 and the
    // height 3 + 2 + 4 = 9. A size of (-2, -3) from (5, 5) starts at (3, 2) once made positive.
    const std::vector<Case> cases = {
        {"merge covers both", Rect2(0, 0, 1, 1).merge(Rect2(2, 3, 1, 1)), Rect2(0, 0, 3, 4)},
        {"intersection of overlapping", r.intersection(Rect2(4, 4, 2, 2)), Rect2(4, 4, 1, 1)},
        {"intersection of apart is empty", r.intersection(Rect2(6, 2, 1, 1)), Rect2()},
        {"expand to a point outside", Rect2(1, 1, 1, 1).expand(Vector2(3, 0)), Rect2(1, 0, 2, 2)},
        {"expand to a point inside", r.expand(Vector2(2, 3)), r},
        {"grow", r.grow(1), Rect2(0, 1, 6, 5)},
        {"shrink", r.grow(-1), Rect2(2, 3, 2, 1)},
        {"grow each side", r.grow_individual(1, 2, 3, 4), Rect2(0, 0, 8, 9)},
        {"abs of a negative size", Rect2(5, 5, -2, -3).abs(), Rect2(3, 2, 2, 3)},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.got, c.expected) << c.what;
    }
    Rect2 grown = r;
    // The in-place forms are run on copies, so that r stays the reference for the checks that
    // follow.
    grown.grow_by(1);
    EXPECT_EQ(grown, r.grow(1));
    Rect2 expanded = r;
    expanded.expand_to(Vector2(9, 0));
    // Reaching (9, 0) moves the far x to 9 and the near y to 0; the other two edges stay.
    EXPECT_EQ(expanded, Rect2(1, 0, 8, 5));

    EXPECT_EQ(r.get_end(), Vector2(5, 5));
    EXPECT_EQ(r.get_center(), Vector2(3, 3.5f));
    EXPECT_EQ(r.get_area(), 12);
    EXPECT_TRUE(r.has_area());
    EXPECT_FALSE(Rect2(1, 1, 0, 5).has_area());
    Rect2 moved = r;
    moved.set_end(Vector2(2, 2));
    // Setting the end keeps the position and recomputes the size: (2, 2) - (1, 2) = (1, 0).
    EXPECT_EQ(moved.size, Vector2(1, 0));
    EXPECT_TRUE(r.is_equal_approx(Rect2(1.000001f, 2, 4, 3)));
    EXPECT_FALSE(r.is_equal_approx(Rect2(1.01f, 2, 4, 3)));
    EXPECT_NE(r, Rect2(1, 2, 4, 4));
    EXPECT_FALSE(Rect2(0, 0, INFINITY, 1).is_finite());

    // Integer rectangles: truncating conversions, areas past 32 bits, integer centres.
    EXPECT_EQ(Rect2i(Rect2(1.7f, -1.7f, 2.5f, 3.9f)), Rect2i(1, -1, 2, 3));
    EXPECT_EQ(Rect2(Rect2i(1, 2, 3, 4)), Rect2(1, 2, 3, 4));
    // The product is ten thousand million, so the multiplication has to be done in 64 bits.
    EXPECT_EQ(Rect2i(0, 0, 100000, 100000).get_area(), 10000000000LL);
    // Half of the odd height 3 is cut to 1, so the centre is at y = 3 where the real rectangle has
    // 3.5.
    EXPECT_EQ(Rect2i(1, 2, 4, 3).get_center(), Vector2i(3, 3));
    EXPECT_EQ(Rect2i(0, 0, 1, 1).merge(Rect2i(2, 3, 1, 1)), Rect2i(0, 0, 3, 4));
    EXPECT_EQ(Rect2i(1, 2, 4, 3).intersection(Rect2i(4, 4, 2, 2)), Rect2i(4, 4, 1, 1));
    EXPECT_EQ(Rect2i(1, 2, 4, 3).grow(1), Rect2i(0, 1, 6, 5));
    EXPECT_EQ(Rect2i(5, 5, -2, -3).abs(), Rect2i(3, 2, 2, 3));
}

TEST(MathBoxes, AabbOperations) {
    const AABB box(Vector3(1, 2, 3), Vector3(2, 5, 3));
    EXPECT_EQ(box.get_volume(), 30);
    EXPECT_TRUE(box.has_volume());
    EXPECT_FALSE(AABB(Vector3(), Vector3(2, 0, 4)).has_volume());
    // A flat box has a surface but no volume; the default box, with no size at all, has neither.
    EXPECT_TRUE(AABB(Vector3(), Vector3(2, 0, 4)).has_surface());
    EXPECT_FALSE(AABB().has_surface());
    EXPECT_EQ(box.get_end(), Vector3(3, 7, 6));
    EXPECT_EQ(box.get_center(), Vector3(2, 4.5f, 4.5f));
    EXPECT_EQ(box.get_longest_axis_index(), Vector3::AXIS_Y);
    EXPECT_EQ(box.get_longest_axis_size(), 5);
    EXPECT_EQ(box.get_shortest_axis_index(), Vector3::AXIS_X);
    EXPECT_EQ(box.get_shortest_axis_size(), 2);

    struct Case {
        const char *what;
        AABB got;
        AABB expected;
    };
    // For the overlap, take the larger start and the smaller end on each axis: x 2 to 3, y 2 to 3,
    // z 3 to 4. Boxes apart give the default box and not one with negative sizes.
    const std::vector<Case> cases = {
        {"merge", AABB(Vector3(), Vector3(1, 1, 1)).merge(AABB(Vector3(2, -1, 0), Vector3(1, 1, 1))),
         AABB(Vector3(0, -1, 0), Vector3(3, 2, 1))},
        {"intersection", box.intersection(AABB(Vector3(2, 0, 0), Vector3(5, 3, 4))),
         AABB(Vector3(2, 2, 3), Vector3(1, 1, 1))},
        {"intersection of apart is empty", box.intersection(AABB(Vector3(10, 10, 10), Vector3(1, 1, 1))), AABB()},
        {"expand", box.expand(Vector3(0, 10, 4)), AABB(Vector3(0, 2, 3), Vector3(3, 8, 3))},
        {"grow keeps the centre", box.grow(1), AABB(Vector3(0, 1, 2), Vector3(4, 7, 5))},
        {"abs", AABB(Vector3(3, 3, 3), Vector3(-1, 2, -3)).abs(), AABB(Vector3(2, 3, 0), Vector3(1, 2, 3))},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(c.got, c.expected) << c.what;
    }
    AABB merged = box;
    merged.merge_with(AABB(Vector3(), Vector3(1, 1, 1)));
    // The result runs from the smaller corner, the origin, to the box's own end at (3, 7, 6).
    EXPECT_EQ(merged, AABB(Vector3(), Vector3(3, 7, 6)));
    AABB grown = box;
    grown.grow_by(1);
    EXPECT_EQ(grown, box.grow(1));

    // Corners: bit 2 picks the far x, bit 1 the far y, bit 0 the far z.
    const AABB corners(Vector3(1, 2, 3), Vector3(10, 20, 30));
    EXPECT_EQ(corners.get_endpoint(0), Vector3(1, 2, 3));
    EXPECT_EQ(corners.get_endpoint(7), Vector3(11, 22, 33));
    // 4 is 100 in binary, so x alone is at the far side: 1 + 10 = 11.
    EXPECT_EQ(corners.get_endpoint(4), Vector3(11, 2, 3));
    EXPECT_EQ(corners.get_endpoint(1), Vector3(1, 2, 33));
    EXPECT_TRUE(box.is_equal_approx(AABB(Vector3(1, 2, 3.000001f), Vector3(2, 5, 3))));
    EXPECT_NE(box, AABB(Vector3(1, 2, 3), Vector3(2, 5, 4)));
}

TEST(MathBoxes, AabbSegmentsAndRays) {
    const AABB box(Vector3(0, 0, 0), Vector3(2, 2, 2));
    struct Case {
        const char *what;
        Vector3 from;
        Vector3 to;
        bool hit;
        Vector3 clip;
        Vector3 normal;
    };
    // In the slanted case z reaches 0 halfway along, where x is 1.25. In the corner case the
    // segment meets x = 0 at y = 3, already above the box, although its range overlaps the box on
    // every axis. A start inside gives the start itself and no normal.
    const std::vector<Case> cases = {
        {"enters by -x", Vector3(-1, 1, 1), Vector3(3, 1, 1), true, Vector3(0, 1, 1), Vector3(-1, 0, 0)},
        {"enters by +x", Vector3(3, 1, 1), Vector3(-1, 1, 1), true, Vector3(2, 1, 1), Vector3(1, 0, 0)},
        {"enters by +y", Vector3(1, 3, 1), Vector3(1, -3, 1), true, Vector3(1, 2, 1), Vector3(0, 1, 0)},
        {"enters by -z, slanted", Vector3(1, 1, -2), Vector3(1.5f, 1, 2), true, Vector3(1.25f, 1, 0),
         Vector3(0, 0, -1)},
        {"starts inside", Vector3(1, 1, 1), Vector3(5, 1, 1), true, Vector3(1, 1, 1), Vector3()},
        {"ends short", Vector3(-3, 1, 1), Vector3(-1, 1, 1), false, Vector3(), Vector3()},
        {"parallel outside", Vector3(-1, 3, 1), Vector3(3, 3, 1), false, Vector3(), Vector3()},
        {"passes over a corner", Vector3(-1, 1, 1), Vector3(1, 5, 1), false, Vector3(), Vector3()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Filled with a value that no case expects, so an output that is not written on a hit
        // shows up.
        Vector3 clip(9, 9, 9);
        Vector3 normal(9, 9, 9);
        ASSERT_EQ(box.intersects_segment(c.from, c.to, &clip, &normal), c.hit);
        // The outputs are optional, and leaving them out must not change the answer.
        EXPECT_EQ(box.intersects_segment(c.from, c.to), c.hit);
        // Without a hit there is no point or normal to compare, so the outputs are not looked at.
        if (c.hit) {
            EXPECT_TRUE(Near(clip, c.clip));
            EXPECT_EQ(normal, c.normal);
            // A ray along the segment hits the same point.
            Vector3 ray_clip;
            // The ray takes a direction and not an end point, hence the subtraction.
            EXPECT_TRUE(box.intersects_ray(c.from, c.to - c.from, &ray_clip));
            EXPECT_TRUE(Near(ray_clip, c.clip));
        }
    }
    // A ray goes on where its segment stopped, and never backwards.
    Vector3 clip;
    // The step is 0.1 long and the box is 3 away, so the length of the direction must not limit
    // the reach.
    EXPECT_TRUE(box.intersects_ray(Vector3(-3, 1, 1), Vector3(0.1f, 0, 0), &clip));
    EXPECT_TRUE(Near(clip, Vector3(0, 1, 1)));
    // The box lies behind the start, and a ray has no negative part.
    EXPECT_FALSE(box.intersects_ray(Vector3(-1, 1, 1), Vector3(-1, 0, 0)));
}

TEST(MathPlane, DistancesSidesAndConstruction) {
    // A plane is the set of points whose dot product with the normal equals d, so d is the
    // distance from the origin along the normal.
    const Plane floor(Vector3(0, 1, 0), 2); // y == 2
    EXPECT_EQ(floor.distance_to(Vector3(4, 5, 0)), 3);
    EXPECT_EQ(floor.distance_to(Vector3()), -2);
    EXPECT_TRUE(floor.is_point_over(Vector3(0, 3, 0)));
    // A point on the plane is not over it; over means strictly on the side of the normal.
    EXPECT_FALSE(floor.is_point_over(Vector3(0, 2, 0)));
    EXPECT_FALSE(floor.is_point_over(Vector3(0, 1, 0)));
    EXPECT_TRUE(floor.has_point(Vector3(7, 2, -3)));
    EXPECT_FALSE(floor.has_point(Vector3(0, 2.1f, 0)));
    EXPECT_TRUE(floor.has_point(Vector3(0, 2.1f, 0), 0.2f));
    // Moves the point along the normal until it lies on the plane: y goes from 7 to 2, the rest
    // stays.
    EXPECT_EQ(floor.project(Vector3(3, 7, 1)), Vector3(3, 2, 1));
    EXPECT_EQ(floor.get_center(), Vector3(0, 2, 0));
    // Built from a normal and a point on the plane: d is their dot product, and just the z of 3
    // counts.
    EXPECT_EQ(Plane(Vector3(0, 0, 1), Vector3(5, 5, 3)).d, 3);
    EXPECT_EQ(Plane(0, 1, 0, 2), floor);

    // Flipping the plane flips the sides, not the points on it.
    const Plane ceiling = -floor;
    // Normal and d both change sign. Were d left alone, the plane would move to y = -2.
    EXPECT_EQ(ceiling, Plane(Vector3(0, -1, 0), -2));
    EXPECT_EQ(ceiling.distance_to(Vector3(4, 5, 0)), -3);
    EXPECT_TRUE(ceiling.has_point(Vector3(1, 2, 1)));

    // Three points: seen from the side the normal points to, CLOCKWISE ones run clockwise.
    const Vector3 a(0, 0, 2), b(1, 0, 2), c(0, 1, 2); // counter-clockwise seen from +z
    // Clockwise is the default. Seen from +z these points run the other way, so the normal is -z,
    // and z = 2 then gives d = -2.
    EXPECT_TRUE(Plane(a, b, c).is_equal_approx(Plane(Vector3(0, 0, -1), -2)));
    EXPECT_TRUE(Plane(a, b, c, CLOCKWISE).is_equal_approx(Plane(a, b, c)));
    EXPECT_TRUE(Plane(a, b, c, COUNTERCLOCKWISE).is_equal_approx(Plane(Vector3(0, 0, 1), 2)));

    // The normal has length 5 and d is divided along with it, 10 / 5 = 2, so the plane stays where
    // it was.
    EXPECT_TRUE(Plane(0, 3, 4, 10).normalized().is_equal_approx(Plane(0, 0.6f, 0.8f, 2)));
    // A normal of zero length cannot be scaled to one, so the result is the default plane and the
    // 5 is dropped.
    EXPECT_EQ(Plane(0, 0, 0, 5).normalized(), Plane());
    EXPECT_FALSE(Plane(0, 1, 0, NAN).is_finite());
}

TEST(MathPlane, Intersections) {
    const Plane floor(Vector3(0, 1, 0), 2);
    struct SegmentCase {
        const char *what;
        Vector3 begin;
        Vector3 end;
        bool hit;
        Vector3 point;
    };
    // The side a segment comes from does not matter, and an end that just reaches the plane counts
    // as a hit. A parallel segment has no single crossing point and misses.
    const std::vector<SegmentCase> segments = {
        {"crossing upwards", Vector3(1, 0, 1), Vector3(1, 4, 1), true, Vector3(1, 2, 1)},
        {"crossing downwards", Vector3(1, 4, 1), Vector3(1, 0, 1), true, Vector3(1, 2, 1)},
        {"slanted", Vector3(0, 0, 0), Vector3(4, 4, 0), true, Vector3(2, 2, 0)},
        {"ending on the plane", Vector3(1, 0, 1), Vector3(1, 2, 1), true, Vector3(1, 2, 1)},
        {"ending short", Vector3(1, 0, 1), Vector3(1, 1, 1), false, Vector3()},
        {"parallel", Vector3(0, 0, 0), Vector3(4, 0, 0), false, Vector3()},
    };
    for (const SegmentCase &c : segments) {
        Vector3 point(9, 9, 9);
        EXPECT_EQ(floor.intersects_segment(c.begin, c.end, &point), c.hit) << c.what;
        if (c.hit) {
            EXPECT_TRUE(Near(point, c.point)) << c.what;
        }
    }

    Vector3 point;
    EXPECT_TRUE(floor.intersects_ray(Vector3(1, 0, 1), Vector3(0, 1, 0), &point));
    EXPECT_TRUE(Near(point, Vector3(1, 2, 1)));
    // From above with a direction half a unit long: the plane is 48 away, far beyond one step, and
    // the ray still reaches it.
    EXPECT_TRUE(floor.intersects_ray(Vector3(1, 50, 1), Vector3(0, -0.5f, 0), &point));
    EXPECT_TRUE(Near(point, Vector3(1, 2, 1)));
    // The same start as the first ray, but heading away from the plane; the next one runs parallel
    // to it.
    EXPECT_FALSE(floor.intersects_ray(Vector3(1, 0, 1), Vector3(0, -1, 0), &point));
    EXPECT_FALSE(floor.intersects_ray(Vector3(1, 0, 1), Vector3(1, 0, 0), &point));

    EXPECT_TRUE(Plane(1, 0, 0, 1).intersect_3(Plane(0, 1, 0, 2), Plane(0, 0, 1, 3), &point));
    EXPECT_TRUE(Near(point, Vector3(1, 2, 3)));
    // Built through (1, 2, 3), which also lies on the other two planes, so the meeting point is
    // known although the normal is slanted.
    const Plane slanted = Plane(Vector3(1, 1, 0).normalized(), Vector3(1, 2, 3));
    EXPECT_TRUE(slanted.intersect_3(Plane(0, 1, 0, 2), Plane(0, 0, 1, 3), &point));
    EXPECT_TRUE(Near(point, Vector3(1, 2, 3)));
    // Two of the three planes, x = 1 and x = 2, are parallel and share no point.
    EXPECT_FALSE(Plane(1, 0, 0, 1).intersect_3(Plane(1, 0, 0, 2), Plane(0, 0, 1, 3), &point));
}

TEST(MathVector4, ComponentsAndConversions) {
    const Vector4 v(1, 2, 3, 4);
    EXPECT_EQ(v + Vector4(1, 1, 1, 1), Vector4(2, 3, 4, 5));
    EXPECT_EQ(v - Vector4(1, 1, 1, 1), Vector4(0, 1, 2, 3));
    EXPECT_EQ(v * 2, Vector4(2, 4, 6, 8));
    EXPECT_EQ(2.0 * v, v * 2);
    EXPECT_EQ(v / 2, Vector4(0.5f, 1, 1.5f, 2));
    EXPECT_EQ(v * Vector4(0, 1, -1, 2), Vector4(0, 2, -3, 8));
    EXPECT_EQ(-v, Vector4(-1, -2, -3, -4));
    EXPECT_EQ(v.dot(Vector4(1, 0, 0, 1)), 5);
    // Chosen for a whole result: 1 + 4 + 4 + 16 = 25, whose root is 5.
    EXPECT_EQ(Vector4(1, 2, 2, 4).length(), 5);
    EXPECT_EQ(Vector4().normalized(), Vector4());
    EXPECT_TRUE(Vector4(0, 0, 3, 4).normalized().is_equal_approx(Vector4(0, 0, 0.6f, 0.8f)));
    EXPECT_EQ(Vector4(-1, 2, -3, 0).abs(), Vector4(1, 2, 3, 0));
    EXPECT_EQ(v.lerp(Vector4(3, 2, 1, 0), 0.5f), Vector4(2, 2, 2, 2));
    EXPECT_TRUE(v < Vector4(1, 2, 3, 5));
    // The third component decides, 4 against 3, so the larger w on the right does not count.
    EXPECT_FALSE(Vector4(1, 2, 4, 0) < Vector4(1, 2, 3, 9));
    EXPECT_EQ(v[Vector4::AXIS_W], 4);
    EXPECT_FALSE(Vector4(0, 0, 0, INFINITY).is_finite());

    EXPECT_EQ(Vector4i(Vector4(1.9f, -1.9f, 0.5f, -0.5f)), Vector4i(1, -1, 0, 0));
    EXPECT_EQ(Vector4(Vector4i(1, 2, 3, 4)), v);
    // Two squares of 100000 add up to twenty thousand million, which does not fit in 32 bits.
    EXPECT_EQ(Vector4i(100000, 100000, 0, 0).length_squared(), 20000000000LL);
    EXPECT_EQ(Vector4i(1, 2, 3, 4) + Vector4i(1, 1, 1, 1), Vector4i(2, 3, 4, 5));
    // Integer division drops the fraction towards zero: -7 / 2 is -3 and 9 / 2 is 4.
    EXPECT_EQ(Vector4i(7, -7, 8, 9) / 2, Vector4i(3, -3, 4, 4));
    EXPECT_TRUE(Vector4i(1, 2, 3, 4) < Vector4i(1, 3, 0, 0));
}

TEST(MathTransform2D, ColumnsCompositionAndInverse) {
    const Transform2D identity;
    EXPECT_EQ(identity.columns[0], Vector2(1, 0));
    EXPECT_EQ(identity.columns[1], Vector2(0, 1));
    EXPECT_EQ(identity.get_origin(), Vector2());

    // The six reals are the x column, the y column, then the origin.
    const Transform2D by_reals(1, 2, 3, 4, 5, 6);
    EXPECT_EQ(by_reals, Transform2D(Vector2(1, 2), Vector2(3, 4), Vector2(5, 6)));
    EXPECT_EQ(by_reals[1], Vector2(3, 4));
    // The x column plus the origin: (1, 2) + (5, 6) = (6, 8).
    EXPECT_EQ(by_reals.xform(Vector2(1, 0)), Vector2(6, 8));
    EXPECT_EQ(by_reals.xform(Vector2(0, 1)), Vector2(8, 10));
    // Leaves the origin out, as needed for directions and sizes; xform gave (8, 10) for the same
    // input.
    EXPECT_EQ(by_reals.basis_xform(Vector2(0, 1)), Vector2(3, 4));
    // 1 * 4 - 2 * 3 = -2. The sign says that these axes are mirrored.
    EXPECT_EQ(by_reals.basis_determinant(), -2);

    // Rotation goes from +X towards +Y.
    const Transform2D turn(deg(90), Vector2(1, 0));
    // The quarter turn takes (1, 0) to (0, 1), and the origin then adds 1 to x.
    EXPECT_TRUE(Near(turn.xform(Vector2(1, 0)), Vector2(1, 1)));
    EXPECT_NEAR(turn.get_rotation(), kHalfPi, kTol);
    EXPECT_TRUE(Near(turn.xform_inv(turn.xform(Vector2(3, -2))), Vector2(3, -2)));
    // A turn and a move without scale, so the inverse that assumes an orthonormal basis agrees
    // with the general one.
    EXPECT_TRUE(Near(turn.inverse(), turn.affine_inverse()));

    // (A * B).xform(v) == A.xform(B.xform(v)); affine_inverse undoes scale and shear too.
    const Transform2D a = Transform2D(deg(30), Vector2(2, -1)).scaled(Vector2(2, 3));
    const Transform2D b(2, 0.5f, -1, 3, 4, 5);
    const Vector2 v(0.7f, -1.3f);
    EXPECT_TRUE(Near((a * b).xform(v), a.xform(b.xform(v))));
    Transform2D accumulated = a;
    accumulated *= b;
    EXPECT_TRUE(Near(accumulated, a * b));
    for (const Transform2D &t : {a, b, turn}) {
        EXPECT_TRUE(Near(t * t.affine_inverse(), identity, 1e-3f));
        EXPECT_TRUE(Near(t.affine_inverse().xform(t.xform(v)), v, 1e-3f));
    }
    EXPECT_FALSE(Near(b.inverse().xform(b.xform(v)), v)); // not orthonormal: inverse() is not the inverse

    // A mirror shows as a negative y scale.
    EXPECT_EQ(Transform2D(2, 0, 0, 3, 0, 0).get_scale(), Vector2(2, 3));
    // The mirror is on x, but the x scale is read as a length and is positive, so the negative
    // determinant puts the sign on y.
    EXPECT_EQ(Transform2D(-2, 0, 0, 3, 0, 0).get_scale(), Vector2(2, -3));

    // The global operations move the origin too.
    const Transform2D placed(0, Vector2(1, 0));
    // A global turn carries the origin from (1, 0) to (0, 1) along with the axes.
    EXPECT_TRUE(Near(placed.rotated(deg(90)), Transform2D(deg(90), Vector2(0, 1))));
    EXPECT_EQ(placed.translated(Vector2(2, 3)).get_origin(), Vector2(3, 3));
    EXPECT_EQ(placed.translated(Vector2(2, 3)).columns[0], Vector2(1, 0));
    // Scaling multiplies the columns and the origin alike, so (1, 1) becomes (2, 3).
    EXPECT_EQ(Transform2D(0, Vector2(1, 1)).scaled(Vector2(2, 3)), Transform2D(2, 0, 0, 3, 2, 3));
    EXPECT_TRUE(turn.is_equal_approx(Transform2D(turn[0], turn[1], turn[2] + Vector2(0.000001f, 0))));
    EXPECT_NE(turn, identity);
}
