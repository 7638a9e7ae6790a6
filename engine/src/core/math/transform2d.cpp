/*
 * Implements 2D affine transforms held as three columns: the two basis axes and the origin.
 * Composition goes through operator*=, which the product operator and, through it, rotated and
 * scaled rely on. Each copying inverse duplicates the transform and runs its in-place counterpart.
 */
#include <godot_cpp/variant/transform2d.hpp>

#include <godot_cpp/variant/string.hpp>

#include "core/math/component_text.h"

namespace godot {

Transform2D::Transform2D(real_t p_rot, const Vector2 &p_pos) {
    const real_t cosine = Math::cos(p_rot);
    const real_t sine = Math::sin(p_rot);
    columns[0] = Vector2(cosine, sine);
    columns[1] = Vector2(-sine, cosine);
    columns[2] = p_pos;
}

Size2 Transform2D::get_scale() const {
    // Lengths carry no sign, so a mirrored basis is reported as a negative y scale: axes (-1, 0)
    // and (0, 1) give (1, -1).
    return Size2(columns[0].length(), SIGN(basis_determinant()) * columns[1].length());
}

void Transform2D::invert() {
    // This transposes the basis, which equals its inverse only for orthonormal axes; scale or skew
    // needs affine_invert.
    SWAP(columns[0][1], columns[1][0]);
    columns[2] = basis_xform(-columns[2]);
}

Transform2D Transform2D::inverse() const {
    Transform2D inverted = *this;
    inverted.invert();
    return inverted;
}

void Transform2D::affine_invert() {
    const real_t determinant = basis_determinant();
    // On a zero determinant the transform is left unchanged, so affine_inverse then returns a
    // plain copy.
    ERR_FAIL_COND(determinant == 0);
    const real_t inverse_determinant = 1 / determinant;
    // Swapping the diagonal and negating the off-diagonal entries, all divided by the determinant,
    // inverts the basis. Scale (2, 4) with origin (6, 8) becomes scale (0.5, 0.25) with origin
    // (-3, -2).
    SWAP(columns[0][0], columns[1][1]);
    columns[0] *= Vector2(inverse_determinant, -inverse_determinant);
    columns[1] *= Vector2(-inverse_determinant, inverse_determinant);
    columns[2] = basis_xform(-columns[2]);
}

Transform2D Transform2D::affine_inverse() const {
    Transform2D inverted = *this;
    inverted.affine_invert();
    return inverted;
}

Transform2D Transform2D::rotated(real_t p_angle) const {
    return Transform2D(p_angle, Vector2()) * *this;
}

Transform2D Transform2D::scaled(const Size2 &p_scale) const {
    return Transform2D(p_scale.x, 0, 0, p_scale.y, 0, 0) * *this;
}

Transform2D Transform2D::translated(const Vector2 &p_offset) const {
    return Transform2D(columns[0], columns[1], columns[2] + p_offset);
}

void Transform2D::operator*=(const Transform2D &p_transform) {
    columns[2] = xform(p_transform.columns[2]);
    // Both axes are computed before either is stored, because basis_xform still reads the old
    // columns.
    const Vector2 x = basis_xform(p_transform.columns[0]);
    const Vector2 y = basis_xform(p_transform.columns[1]);
    columns[0] = x;
    columns[1] = y;
}

Transform2D Transform2D::operator*(const Transform2D &p_transform) const {
    Transform2D product = *this;
    product *= p_transform;
    return product;
}

bool Transform2D::is_equal_approx(const Transform2D &p_transform) const {
    return columns[0].is_equal_approx(p_transform.columns[0]) && columns[1].is_equal_approx(p_transform.columns[1]) &&
           columns[2].is_equal_approx(p_transform.columns[2]);
}

bool Transform2D::is_finite() const {
    return columns[0].is_finite() && columns[1].is_finite() && columns[2].is_finite();
}

bool Transform2D::operator==(const Transform2D &p_transform) const {
    return columns[0] == p_transform.columns[0] && columns[1] == p_transform.columns[1] &&
           columns[2] == p_transform.columns[2];
}

Transform2D::operator String() const {
    return engine::labelled_text({{"X", columns[0]}, {"Y", columns[1]}, {"O", columns[2]}});
}

} // namespace godot
