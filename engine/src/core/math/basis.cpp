/*
 * Does the matrix arithmetic of Basis: inverting, squaring up, scaling, turning, and converting to
 * and from Euler angles, quaternions and axis with angle. The matrix is stored by rows, while its
 * columns are the images of the X, Y and Z axes. Operations come in pairs, where one form changes
 * the basis and the other works on a copy, each built on its partner. Multiplying on the left acts
 * in the parent's space, on the right along the basis's own axes. Checks under MATH_CHECKS exist
 * only in builds that define it, so callers must meet those preconditions themselves.
 */
#include <godot_cpp/variant/basis.hpp>

#include <godot_cpp/variant/string.hpp>

#include "core/math/component_text.h"

namespace godot {

// Cofactor of element (r, c); the cyclic index order carries the sign.
static inline real_t _cofactor(const Basis &p_m, int p_r, int p_c) {
    // For (0, 1) the indices become rows 1, 2 and columns 2, 0, giving m12 * m20 - m10 * m22: the
    // minor already negated, with no separate sign step.
    const int r1 = (p_r + 1) % 3;
    const int r2 = (p_r + 2) % 3;
    const int c1 = (p_c + 1) % 3;
    const int c2 = (p_c + 2) % 3;
    return p_m.rows[r1][c1] * p_m.rows[r2][c2] - p_m.rows[r1][c2] * p_m.rows[r2][c1];
}

// The engine's numbering of the quarter-turn rotations, rows first: 0 is the identity, 10 a half turn about Y, 16 a
// quarter turn about Y and 22 a quarter turn back.
static const Basis ORTHOGONAL_BASES[24] = {
    Basis(1, 0, 0, 0, 1, 0, 0, 0, 1),    Basis(0, -1, 0, 1, 0, 0, 0, 0, 1),  Basis(-1, 0, 0, 0, -1, 0, 0, 0, 1),
    Basis(0, 1, 0, -1, 0, 0, 0, 0, 1),   Basis(1, 0, 0, 0, 0, -1, 0, 1, 0),  Basis(0, 0, 1, 1, 0, 0, 0, 1, 0),
    Basis(-1, 0, 0, 0, 0, 1, 0, 1, 0),   Basis(0, 0, -1, -1, 0, 0, 0, 1, 0), Basis(1, 0, 0, 0, -1, 0, 0, 0, -1),
    Basis(0, 1, 0, 1, 0, 0, 0, 0, -1),   Basis(-1, 0, 0, 0, 1, 0, 0, 0, -1), Basis(0, -1, 0, -1, 0, 0, 0, 0, -1),
    Basis(1, 0, 0, 0, 0, 1, 0, -1, 0),   Basis(0, 0, -1, 1, 0, 0, 0, -1, 0), Basis(-1, 0, 0, 0, 0, -1, 0, -1, 0),
    Basis(0, 0, 1, -1, 0, 0, 0, -1, 0),  Basis(0, 0, 1, 0, 1, 0, -1, 0, 0),  Basis(0, -1, 0, 0, 0, 1, -1, 0, 0),
    Basis(0, 0, -1, 0, -1, 0, -1, 0, 0), Basis(0, 1, 0, 0, 0, -1, -1, 0, 0), Basis(0, 0, 1, 0, -1, 0, 1, 0, 0),
    Basis(0, 1, 0, 0, 0, 1, 1, 0, 0),    Basis(0, 0, -1, 0, 1, 0, 1, 0, 0),  Basis(0, -1, 0, 0, 0, -1, 1, 0, 0),
};

int Basis::get_orthogonal_index() const {
    // Scale goes first, so that the 0.5 thresholds below see unit columns. A turn of 20 degrees
    // about Y then has 0.94 and 0.34, which round to 1 and 0, the identity.
    Basis rounded = orthonormalized();
    for (int row = 0; row < 3; row++) {
        for (int column = 0; column < 3; column++) {
            const real_t value = rounded.rows[row][column];
            rounded.rows[row][column] = value > 0.5f ? 1 : (value < -0.5f ? -1 : 0);
        }
    }
    for (int index = 0; index < 24; index++) {
        // Exact comparison works here because rounding left nothing but -1, 0 and 1.
        if (ORTHOGONAL_BASES[index] == rounded) {
            return index;
        }
    }
    // Zero also stands for no match: 45 degrees about Y rounds 0.71 up to 1 in both places of a
    // row, which is no entry of the table.
    return 0;
}

void Basis::set_orthogonal_index(int p_index) {
    // An index outside 0 to 23 reports an error and leaves the basis as it was.
    ERR_FAIL_INDEX(p_index, 24);
    *this = ORTHOGONAL_BASES[p_index];
}

void Basis::invert() {
    // All nine cofactors are taken before set() overwrites the rows they are read from.
    real_t co[3][3];
    for (int r = 0; r < 3; r++) {
        for (int c = 0; c < 3; c++) {
            co[r][c] = _cofactor(*this, r, c);
        }
    }
    // Expansion along the first row, reusing the cofactors already at hand.
    const real_t det = rows[0][0] * co[0][0] + rows[0][1] * co[0][1] + rows[0][2] * co[0][2];
#ifdef MATH_CHECKS
    // A singular basis has no inverse; with the check on, it is left unchanged.
    ERR_FAIL_COND(det == 0);
#endif
    const real_t s = 1.0f / det;
    // The inverse is the transposed cofactor matrix over the determinant.
    set(co[0][0] * s, co[1][0] * s, co[2][0] * s, co[0][1] * s, co[1][1] * s, co[2][1] * s, co[0][2] * s, co[1][2] * s,
        co[2][2] * s);
}

void Basis::transpose() {
    // Swapping the three pairs across the diagonal is enough. For a pure rotation the result is
    // also its inverse, at far less cost than invert().
    Math::swap_values(rows[0][1], rows[1][0]);
    Math::swap_values(rows[0][2], rows[2][0]);
    Math::swap_values(rows[1][2], rows[2][1]);
}

Basis Basis::inverse() const {
    Basis inv = *this;
    inv.invert();
    return inv;
}

Basis Basis::transposed() const {
    Basis tr = *this;
    tr.transpose();
    return tr;
}

void Basis::orthonormalize() {
#ifdef MATH_CHECKS
    ERR_FAIL_COND(determinant() == 0);
#endif
    // Gram-Schmidt on the columns: X keeps its direction, Y gives up its part along X, and Z its
    // parts along both. The sign of the determinant survives, so a reflection stays one.
    Vector3 x = get_column(0);
    Vector3 y = get_column(1);
    Vector3 z = get_column(2);
    x.normalize();
    // This projection needs x at unit length already. With columns (2, 0, 0) and (1, 1, 0), x
    // becomes (1, 0, 0), the dot product is 1 and y becomes (0, 1, 0).
    y = (y - x * (x.dot(y)));
    y.normalize();
    z = (z - x * (x.dot(z)) - y * (y.dot(z)));
    z.normalize();
    set_columns(x, y, z);
}

Basis Basis::orthonormalized() const {
    Basis c = *this;
    c.orthonormalize();
    return c;
}

void Basis::orthogonalize() {
    // The scale has to be read first, since orthonormalize() brings each column to length 1.
    Vector3 scl = get_scale();
    orthonormalize();
    scale_local(scl);
}

Basis Basis::orthogonalized() const {
    Basis c = *this;
    c.orthogonalize();
    return c;
}

bool Basis::is_orthogonal() const {
    Basis identity;
    // The product holds the dot products of the rows, so it is the identity just when they are
    // perpendicular and of unit length. A uniform scale of 2 puts 4 on the diagonal and fails; a
    // reflection passes.
    Basis m = (*this) * transposed();
    return m.is_equal_approx(identity);
}

bool Basis::is_diagonal() const {
    // The diagonal itself is not looked at, so zeros there pass too.
    return Math::is_zero_approx(rows[0][1]) && Math::is_zero_approx(rows[0][2]) && Math::is_zero_approx(rows[1][0]) &&
           Math::is_zero_approx(rows[1][2]) && Math::is_zero_approx(rows[2][0]) && Math::is_zero_approx(rows[2][1]);
}

bool Basis::is_rotation() const {
    // Both tests are needed: the determinant turns away reflections, which have -1, and
    // is_orthogonal() turns away a scale such as (2, 0.5, 1), whose determinant is 1.
    return Math::is_equal_approx(determinant(), (real_t)1, (real_t)UNIT_EPSILON) && is_orthogonal();
}

Basis Basis::from_scale(const Vector3 &p_scale) {
    return Basis(p_scale.x, 0, 0, 0, p_scale.y, 0, 0, 0, p_scale.z);
}

void Basis::scale(const Vector3 &p_scale) {
    // Scaling rows is the product S * M: it stretches along the parent's axes, after the rotation
    // already in the basis.
    rows[0] *= p_scale.x;
    rows[1] *= p_scale.y;
    rows[2] *= p_scale.z;
}

Basis Basis::scaled(const Vector3 &p_scale) const {
    Basis m = *this;
    m.scale(p_scale);
    return m;
}

void Basis::scale_local(const Vector3 &p_scale) {
    *this = scaled_local(p_scale);
}

Basis Basis::scaled_local(const Vector3 &p_scale) const {
    // The scale on the right multiplies the columns, so it stretches along the basis's own axes,
    // before its rotation.
    return (*this) * Basis::from_scale(p_scale);
}

real_t Basis::get_uniform_scale() const {
    return (rows[0].length() + rows[1].length() + rows[2].length()) / 3.0f;
}

void Basis::make_scale_uniform() {
    // The mean length must be taken before the loop normalizes the rows. A diagonal of 1, 2, 3
    // ends up as 2, 2, 2.
    real_t l = (rows[0].length() + rows[1].length() + rows[2].length()) / 3.0f;
    for (int i = 0; i < 3; i++) {
        rows[i].normalize();
        rows[i] *= l;
    }
}

Vector3 Basis::get_scale_abs() const {
    // For a rotation times a scale, R * S, column lengths are the sizes of the scale factors;
    // their signs are lost here.
    return Vector3(get_column(0).length(), get_column(1).length(), get_column(2).length());
}

Vector3 Basis::get_scale_local() const {
    real_t det_sign = SIGN(determinant());
    // Row lengths give the factors when the scale was applied after the rotation, as scale() does.
    return det_sign * Vector3(rows[0].length(), rows[1].length(), rows[2].length());
}

Vector3 Basis::get_scale() const {
    // A negative determinant means a reflection; it is reported as a negative scale on all axes,
    // which together with get_rotation_quaternion() reproduces the basis.
    real_t det_sign = SIGN(determinant());
    // A basis with diagonal (-1, 1, 1) reports (-1, -1, -1), and get_rotation_quaternion() then
    // gives the half turn about X, diagonal (1, -1, -1); their product is the basis again. A zero
    // determinant makes the whole scale zero.
    return det_sign * get_scale_abs();
}

void Basis::rotate(const Vector3 &p_axis, real_t p_angle) {
    *this = rotated(p_axis, p_angle);
}

Basis Basis::rotated(const Vector3 &p_axis, real_t p_angle) const {
    // On the left, the new turn comes after the existing one, about an axis given in the parent's
    // space.
    return Basis(p_axis, p_angle) * (*this);
}

void Basis::rotate_local(const Vector3 &p_axis, real_t p_angle) {
    *this = rotated_local(p_axis, p_angle);
}

Basis Basis::rotated_local(const Vector3 &p_axis, real_t p_angle) const {
    // On the right, the axis is read in the basis's own space.
    return (*this) * Basis(p_axis, p_angle);
}

void Basis::rotate(const Vector3 &p_euler) {
    *this = rotated(p_euler);
}

Basis Basis::rotated(const Vector3 &p_euler) const {
    Basis rotation;
    // The angles are combined in the YXZ order of set_euler().
    rotation.set_euler(p_euler);
    return rotation * (*this);
}

void Basis::rotate(const Quaternion &p_quaternion) {
    *this = rotated(p_quaternion);
}

Basis Basis::rotated(const Quaternion &p_quaternion) const {
    return Basis(p_quaternion) * (*this);
}

Quaternion Basis::get_rotation_quaternion() const {
    // Strip scale (and a reflection, as a negative uniform scale) before converting.
    Basis m = orthonormalized();
    real_t det = m.determinant();
    // After orthonormalizing, the determinant is 1 or -1. Negating all three axes multiplies it by
    // -1, which leaves a proper rotation that get_quaternion() accepts.
    if (det < 0) {
        m.scale(Vector3(-1, -1, -1));
    }
    return m.get_quaternion();
}

// Single-axis rotation matrices used by the Euler conversions.
static inline Basis _rot_x(real_t p_a) {
    // A positive angle turns Y towards Z.
    const real_t c = Math::cos(p_a);
    const real_t s = Math::sin(p_a);
    return Basis(1, 0, 0, 0, c, -s, 0, s, c);
}
static inline Basis _rot_y(real_t p_a) {
    // A positive angle turns Z towards X, which is why the minus sign sits below the diagonal here
    // and above it in the other two.
    const real_t c = Math::cos(p_a);
    const real_t s = Math::sin(p_a);
    return Basis(c, 0, s, 0, 1, 0, -s, 0, c);
}
static inline Basis _rot_z(real_t p_a) {
    const real_t c = Math::cos(p_a);
    const real_t s = Math::sin(p_a);
    return Basis(c, -s, 0, s, c, 0, 0, 0, 1);
}

// Beyond this the middle angle's sine counts as +-1: gimbal lock.
constexpr real_t EULER_SINE_LIMIT = 1.0f - CMP_EPSILON;
constexpr real_t HALF_PI = real_t(Math_PI / 2.0);

// YXZ, the engine's default order: Basis = Ry * Rx * Rz.
void Basis::set_euler(const Vector3 &p_euler) {
    *this = _rot_y(p_euler.y) * _rot_x(p_euler.x) * _rot_z(p_euler.z);
}

// Each decomposition reads the middle angle from the one element that is a pure sine of it; at
// gimbal lock (that sine at +-1) one outer angle is set to zero and the other recovered alone.
Vector3 Basis::get_euler_xyz() const {
    const real_t lim = EULER_SINE_LIMIT;
    const real_t half_pi = HALF_PI;
    Vector3 euler;
    // m02 = sin(y); m12 = -sin(x)cos(y), m22 = cos(x)cos(y); m01 = -cos(y)sin(z), m00 = cos(y)cos(z).
    const real_t sy = rows[0][2];
    if (sy < lim) {
        if (sy > -lim) {
            if (rows[1][0] == 0 && rows[0][1] == 0 && rows[1][2] == 0 && rows[2][1] == 0 && rows[1][1] == 1) {
                // Pure Y rotation: report it as such rather than as (PI, PI - y, PI).
                euler.x = 0;
                // Taking atan2 of sine and cosine covers the full circle, while asin stops at 90
                // degrees either way.
                euler.y = Math::atan2(rows[0][2], rows[0][0]);
                euler.z = 0;
            } else {
                euler.x = Math::atan2(-rows[1][2], rows[2][2]);
                // The limits tested above keep the argument inside the domain of asin despite
                // rounding.
                euler.y = Math::asin(sy);
                euler.z = Math::atan2(-rows[0][1], rows[0][0]);
            }
        } else {
            // At the lock X and Z turn about the same line, so only their combination is known.
            // With Z set to zero, m21 is sin(x) and m11 is cos(x).
            euler.x = Math::atan2(rows[2][1], rows[1][1]);
            euler.y = -half_pi;
            euler.z = 0;
        }
    } else {
        euler.x = Math::atan2(rows[2][1], rows[1][1]);
        euler.y = half_pi;
        euler.z = 0;
    }
    return euler;
}

Vector3 Basis::get_euler_yxz() const {
    const real_t lim = EULER_SINE_LIMIT;
    const real_t half_pi = HALF_PI;
    Vector3 euler;
    // m12 = -sin(x); m02 = sin(y)cos(x), m22 = cos(y)cos(x); m10 = cos(x)sin(z), m11 = cos(x)cos(z).
    const real_t sx = -rows[1][2];
    if (sx < lim) {
        if (sx > -lim) {
            if (rows[1][0] == 0 && rows[0][1] == 0 && rows[0][2] == 0 && rows[2][0] == 0 && rows[0][0] == 1) {
                // Pure X rotation: report it as such.
                euler.x = Math::atan2(-rows[1][2], rows[1][1]);
                euler.y = 0;
                euler.z = 0;
            } else {
                euler.x = Math::asin(sx);
                euler.y = Math::atan2(rows[0][2], rows[2][2]);
                euler.z = Math::atan2(rows[1][0], rows[1][1]);
            }
        } else {
            euler.x = -half_pi;
            // With Z at zero, m00 is cos(y) and m01 is sin(y) * sin(x). Here sin(x) is -1, hence
            // the minus that the opposite lock below does without.
            euler.y = -Math::atan2(rows[0][1], rows[0][0]);
            euler.z = 0;
        }
    } else {
        euler.x = half_pi;
        euler.y = Math::atan2(rows[0][1], rows[0][0]);
        euler.z = 0;
    }
    return euler;
}

Quaternion Basis::get_quaternion() const {
#ifdef MATH_CHECKS
    ERR_FAIL_COND_V_MSG(
        !is_rotation(), Quaternion(),
        "Basis must be normalized in order to be casted to a Quaternion. Use get_rotation_quaternion() or call "
        "orthonormalized() if the Basis contains linearly independent vectors.");
#endif
    // Pick the numerically largest of w, x, y, z to divide by.
    const real_t trace = rows[0][0] + rows[1][1] + rows[2][2];
    real_t q[4]; // x, y, z, w
    // The trace equals 4w² - 1, so a positive one means w is above one half in size and fit to
    // divide by. The identity has trace 3, giving s = 2 and w = 1.
    if (trace > 0.0f) {
        real_t s = Math::sqrt(trace + 1.0f);
        q[3] = s * 0.5f;
        s = 0.5f / s;
        q[0] = (rows[2][1] - rows[1][2]) * s;
        q[1] = (rows[0][2] - rows[2][0]) * s;
        q[2] = (rows[1][0] - rows[0][1]) * s;
    } else {
        // Picks the largest diagonal element. A half turn about Y has diagonal (-1, 1, -1), so i
        // is 1, the root is 2 and y comes out as 1.
        int i = rows[0][0] < rows[1][1] ? (rows[1][1] < rows[2][2] ? 2 : 1) : (rows[0][0] < rows[2][2] ? 2 : 0);
        // Taking j and k in cyclic order lets one set of formulas serve all three axes with the
        // right signs.
        int j = (i + 1) % 3;
        int k = (i + 2) % 3;
        real_t s = Math::sqrt(rows[i][i] - rows[j][j] - rows[k][k] + 1.0f);
        q[i] = s * 0.5f;
        s = 0.5f / s;
        q[3] = (rows[k][j] - rows[j][k]) * s;
        q[j] = (rows[j][i] + rows[i][j]) * s;
        q[k] = (rows[k][i] + rows[i][k]) * s;
    }
    return Quaternion(q[0], q[1], q[2], q[3]);
}

void Basis::set_quaternion(const Quaternion &p_quaternion) {
    // Dividing by the squared length makes any non-zero quaternion give a pure rotation: (0, 2, 0,
    // 0) has d = 4 and s = 0.5, and yields the half turn about Y. A zero quaternion would divide
    // by zero.
    const real_t d = p_quaternion.length_squared();
    const real_t s = 2.0f / d;
    const real_t xs = p_quaternion.x * s, ys = p_quaternion.y * s, zs = p_quaternion.z * s;
    const real_t wx = p_quaternion.w * xs, wy = p_quaternion.w * ys, wz = p_quaternion.w * zs;
    const real_t xx = p_quaternion.x * xs, xy = p_quaternion.x * ys, xz = p_quaternion.x * zs;
    const real_t yy = p_quaternion.y * ys, yz = p_quaternion.y * zs, zz = p_quaternion.z * zs;
    set(1.0f - (yy + zz), xy - wz, xz + wy, xy + wz, 1.0f - (xx + zz), yz - wx, xz - wy, yz + wx, 1.0f - (xx + yy));
}

void Basis::get_axis_angle(Vector3 &r_axis, real_t &r_angle) const {
    Quaternion q = get_rotation_quaternion();
    // A quaternion and its negative are the same rotation. A turn of 200 degrees about Y is thus
    // reported as 160 degrees about -Y.
    if (q.w < 0) {
        q = -q; // Angle in [0, PI].
    }
    const real_t sin_half = Math::sqrt(q.x * q.x + q.y * q.y + q.z * q.z);
    // With hardly any turn the axis is undefined and the division below would blow up, so Y with
    // angle zero is returned.
    if (sin_half < (real_t)CMP_EPSILON) {
        r_axis = Vector3(0, 1, 0);
        r_angle = 0;
        return;
    }
    r_axis = Vector3(q.x, q.y, q.z) / sin_half;
    // Using both sine and cosine keeps small angles accurate, where acos of w alone loses digits.
    r_angle = 2.0f * Math::atan2(sin_half, q.w);
}

void Basis::set_axis_angle(const Vector3 &p_axis, real_t p_angle) {
#ifdef MATH_CHECKS
    ERR_FAIL_COND_MSG(!p_axis.is_normalized(), "The axis Vector3 must be normalized.");
#endif
    // Rodrigues: R = cos * I + sin * [axis]x + (1 - cos) * axis axis^T.
    const Vector3 &a = p_axis;
    const real_t c = Math::cos(p_angle);
    const real_t s = Math::sin(p_angle);
    const real_t t = 1.0f - c;
    // The same as c + t * a.x², the diagonal term of the formula above.
    rows[0][0] = a.x * a.x + c * (1.0f - a.x * a.x);
    rows[1][1] = a.y * a.y + c * (1.0f - a.y * a.y);
    rows[2][2] = a.z * a.z + c * (1.0f - a.z * a.z);
    rows[0][1] = a.x * a.y * t - a.z * s;
    rows[1][0] = a.x * a.y * t + a.z * s;
    // Mirrored elements share the symmetric product and differ in the sign of the sine term. For
    // 90 degrees about Y this gives m02 = 1 and m20 = -1, as _rot_y() does.
    rows[0][2] = a.x * a.z * t + a.y * s;
    rows[2][0] = a.x * a.z * t - a.y * s;
    rows[1][2] = a.y * a.z * t - a.x * s;
    rows[2][1] = a.y * a.z * t + a.x * s;
}

void Basis::set_axis_angle_scale(const Vector3 &p_axis, real_t p_angle, const Vector3 &p_scale) {
    *this = from_scale(p_scale);
    // Scale first, then the turn on the left, makes R * S: the columns stay perpendicular even
    // when the scale is uneven, and get_scale_abs() can read the factors back.
    rotate(p_axis, p_angle);
}

void Basis::set_euler_scale(const Vector3 &p_euler, const Vector3 &p_scale) {
    *this = from_scale(p_scale);
    rotate(p_euler);
}

void Basis::set_quaternion_scale(const Quaternion &p_quaternion, const Vector3 &p_scale) {
    *this = from_scale(p_scale);
    rotate(p_quaternion);
}

bool Basis::is_equal_approx(const Basis &p_basis) const {
    return rows[0].is_equal_approx(p_basis.rows[0]) && rows[1].is_equal_approx(p_basis.rows[1]) &&
           rows[2].is_equal_approx(p_basis.rows[2]);
}

bool Basis::is_finite() const {
    return rows[0].is_finite() && rows[1].is_finite() && rows[2].is_finite();
}

bool Basis::operator==(const Basis &p_matrix) const {
    for (int i = 0; i < 3; i++) {
        for (int j = 0; j < 3; j++) {
            // No tolerance: a NaN element makes a basis unequal even to itself.
            if (rows[i][j] != p_matrix.rows[i][j]) {
                return false;
            }
        }
    }
    return true;
}

bool Basis::operator!=(const Basis &p_matrix) const {
    return !(*this == p_matrix);
}

Basis Basis::lerp(const Basis &p_to, real_t p_weight) const {
    Basis b;
    // Elements are blended one by one, so the result need not be a rotation: halfway from the
    // identity to a half turn about Y the diagonal is (0, 1, 0). slerp() turns instead.
    b.rows[0] = rows[0].lerp(p_to.rows[0], p_weight);
    b.rows[1] = rows[1].lerp(p_to.rows[1], p_weight);
    b.rows[2] = rows[2].lerp(p_to.rows[2], p_weight);
    return b;
}

Basis Basis::slerp(const Basis &p_to, real_t p_weight) const {
    // Rotation by quaternion slerp, row lengths interpolated linearly.
    Quaternion from(*this);
    Quaternion to(p_to);
    Basis b(from.slerp(to, p_weight));
    // Rows of the blended rotation have length 1, so multiplying sets their length: 1 and 3 at
    // weight 0.5 give 2.
    b.rows[0] *= Math::lerp(rows[0].length(), p_to.rows[0].length(), p_weight);
    b.rows[1] *= Math::lerp(rows[1].length(), p_to.rows[1].length(), p_weight);
    b.rows[2] *= Math::lerp(rows[2].length(), p_to.rows[2].length(), p_weight);
    return b;
}

Basis Basis::looking_at(const Vector3 &p_target, const Vector3 &p_up) {
#ifdef MATH_CHECKS
    ERR_FAIL_COND_V_MSG(p_target.is_zero_approx(), Basis(), "The target vector can't be zero.");
    ERR_FAIL_COND_V_MSG(p_up.is_zero_approx(), Basis(), "The up vector can't be zero.");
#endif
    // Cameras and most nodes look along -Z.
    const Vector3 v_z = -p_target.normalized();
    // The order of the factors keeps the basis right-handed. Target (0, 0, -1) with up (0, 1, 0)
    // gives v_z = (0, 0, 1) and v_x = (1, 0, 0), which leads to the identity.
    Vector3 v_x = p_up.cross(v_z);
#ifdef MATH_CHECKS
    ERR_FAIL_COND_V_MSG(v_x.is_zero_approx(), Basis(),
                        "The target vector and up vector can't be parallel to each other.");
#endif
    // The cross product shrinks as up nears the line of sight, so it has to be normalized.
    v_x.normalize();
    // Already of unit length, being the product of two perpendicular unit vectors. It is up with
    // its part along the view removed, so p_up need not be square to the target.
    Vector3 v_y = v_z.cross(v_x);

    Basis basis;
    basis.set_columns(v_x, v_y, v_z);
    return basis;
}

Basis::operator String() const {
    // Prints the columns, which are the axes, and not the stored rows.
    return engine::labelled_text({{"X", get_column(0)}, {"Y", get_column(1)}, {"Z", get_column(2)}});
}

} // namespace godot
