/*
 * Implements 3D affine transforms as a Basis plus an origin, leaving the matrix work to Basis and
 * deciding here what happens to the origin. Methods that act in the parent's space change the
 * origin along with the basis, while the local and basis-only variants treat it separately. Most
 * copying methods duplicate the transform and run the in-place version on the copy.
 */
#include <godot_cpp/variant/transform3d.hpp>

#include <godot_cpp/variant/string.hpp>

#include "core/math/component_text.h"

namespace godot {

Transform3D::Transform3D(const Basis &p_basis, const Vector3 &p_origin) : basis(p_basis), origin(p_origin) {}

Transform3D::Transform3D(const Vector3 &p_x, const Vector3 &p_y, const Vector3 &p_z, const Vector3 &p_origin)
    : origin(p_origin) {
    basis.set_columns(p_x, p_y, p_z);
}

// The first nine values fill the basis row by row, whereas the constructor taking vectors expects
// columns.
Transform3D::Transform3D(real_t p_xx, real_t p_xy, real_t p_xz, real_t p_yx, real_t p_yy, real_t p_yz, real_t p_zx,
                         real_t p_zy, real_t p_zz, real_t p_ox, real_t p_oy, real_t p_oz) {
    basis = Basis(p_xx, p_xy, p_xz, p_yx, p_yy, p_yz, p_zx, p_zy, p_zz);
    origin = Vector3(p_ox, p_oy, p_oz);
}

void Transform3D::affine_invert() {
    basis.invert();
    // The basis must be inverted before this line: the new origin is the old one negated and
    // carried through the inverse basis. The basis has to be invertible for this to hold.
    origin = basis.xform(-origin);
}

Transform3D Transform3D::affine_inverse() const {
    Transform3D ret = *this;
    ret.affine_invert();
    return ret;
}

void Transform3D::invert() {
    // Only correct for an orthonormal basis, where the inverse is the transpose.
    basis.transpose();
    origin = basis.xform(-origin);
}

Transform3D Transform3D::inverse() const {
    Transform3D ret = *this;
    ret.invert();
    return ret;
}

void Transform3D::rotate(const Vector3 &p_axis, real_t p_angle) {
    *this = rotated(p_axis, p_angle);
}

// The axis must have unit length. A quarter turn about Y carries an origin of (1, 0, 0) to (0, 0,
// -1).
Transform3D Transform3D::rotated(const Vector3 &p_axis, real_t p_angle) const {
    // Left multiplication by the rotation: the origin turns about the parent's origin too.
    Basis rotation(p_axis, p_angle);
    return Transform3D(rotation * basis, rotation.xform(origin));
}

Transform3D Transform3D::rotated_local(const Vector3 &p_axis, real_t p_angle) const {
    // Right multiplication: rotation in the transform's own frame, origin unchanged.
    Basis rotation(p_axis, p_angle);
    return Transform3D(basis * rotation, origin);
}

// Turns the axes about the parent's axis but leaves the origin in place, unlike rotate.
void Transform3D::rotate_basis(const Vector3 &p_axis, real_t p_angle) {
    basis.rotate(p_axis, p_angle);
}

// Keeps the origin and replaces the whole basis, so earlier rotation and scale are lost. With
// MATH_CHECKS defined, a target at the origin gives an identity transform, since there is no
// direction to look in.
Transform3D Transform3D::looking_at(const Vector3 &p_target, const Vector3 &p_up) const {
#ifdef MATH_CHECKS
    ERR_FAIL_COND_V_MSG(origin.is_equal_approx(p_target), Transform3D(),
                        "The transform's origin and target can't be equal.");
#endif
    Transform3D t = *this;
    t.basis = Basis::looking_at(p_target - origin, p_up);
    return t;
}

void Transform3D::set_look_at(const Vector3 &p_eye, const Vector3 &p_target, const Vector3 &p_up) {
#ifdef MATH_CHECKS
    // Returning here leaves the transform as it was; neither field has been written yet.
    ERR_FAIL_COND_MSG(p_eye.is_equal_approx(p_target), "The eye and target vectors can't be equal.");
#endif
    basis = Basis::looking_at(p_target - p_eye, p_up);
    origin = p_eye;
}

// Splits both transforms into scale, rotation and origin, blends each part and rebuilds the
// result. Blending the matrices directly would shrink the axes partway through a turn. Skew is not
// carried over, because a quaternion and a scale cannot express it.
Transform3D Transform3D::interpolate_with(const Transform3D &p_transform, real_t p_c) const {
    Transform3D interp;

    Vector3 src_scale = basis.get_scale();
    Quaternion src_rot = basis.get_rotation_quaternion();
    Vector3 src_loc = origin;

    Vector3 dst_scale = p_transform.basis.get_scale();
    Quaternion dst_rot = p_transform.basis.get_rotation_quaternion();
    Vector3 dst_loc = p_transform.origin;

    // Normalizing after the slerp removes rounding drift, which would otherwise leak into the
    // basis as extra scale.
    interp.basis.set_quaternion_scale(src_rot.slerp(dst_rot, p_c).normalized(), src_scale.lerp(dst_scale, p_c));
    interp.origin = src_loc.lerp(dst_loc, p_c);
    return interp;
}

// Scales in the parent's space, so the origin moves as well; scale_basis leaves it alone.
void Transform3D::scale(const Vector3 &p_scale) {
    basis.scale(p_scale);
    origin *= p_scale;
}

Transform3D Transform3D::scaled(const Vector3 &p_scale) const {
    // Equivalent to left multiplication by a scale.
    return Transform3D(basis.scaled(p_scale), origin * p_scale);
}

Transform3D Transform3D::scaled_local(const Vector3 &p_scale) const {
    // Equivalent to right multiplication by a scale.
    return Transform3D(basis.scaled_local(p_scale), origin);
}

void Transform3D::scale_basis(const Vector3 &p_scale) {
    basis.scale(p_scale);
}

void Transform3D::translate_local(real_t p_tx, real_t p_ty, real_t p_tz) {
    translate_local(Vector3(p_tx, p_ty, p_tz));
}

// Moves along the transform's own axes. basis[i] is a row, so the three dot products amount to
// basis.xform, as in translated_local. With a basis scaled by 2, a translation of (1, 0, 0) moves
// the origin by 2.
void Transform3D::translate_local(const Vector3 &p_translation) {
    for (int i = 0; i < 3; i++) {
        origin[i] += basis[i].dot(p_translation);
    }
}

Transform3D Transform3D::translated(const Vector3 &p_translation) const {
    return Transform3D(basis, origin + p_translation);
}

Transform3D Transform3D::translated_local(const Vector3 &p_translation) const {
    return Transform3D(basis, origin + basis.xform(p_translation));
}

// Removes scale and skew from the basis; the origin is untouched.
void Transform3D::orthonormalize() {
    basis.orthonormalize();
}

Transform3D Transform3D::orthonormalized() const {
    Transform3D t = *this;
    t.orthonormalize();
    return t;
}

// Makes the axes perpendicular but, unlike orthonormalize, keeps their scale.
void Transform3D::orthogonalize() {
    basis.orthogonalize();
}

Transform3D Transform3D::orthogonalized() const {
    Transform3D t = *this;
    t.orthogonalize();
    return t;
}

bool Transform3D::is_equal_approx(const Transform3D &p_transform) const {
    return basis.is_equal_approx(p_transform.basis) && origin.is_equal_approx(p_transform.origin);
}

bool Transform3D::is_finite() const {
    return basis.is_finite() && origin.is_finite();
}

bool Transform3D::operator==(const Transform3D &p_transform) const {
    return (basis == p_transform.basis && origin == p_transform.origin);
}

bool Transform3D::operator!=(const Transform3D &p_transform) const {
    return (basis != p_transform.basis || origin != p_transform.origin);
}

void Transform3D::operator*=(const Transform3D &p_transform) {
    // The origin goes first because xform needs the basis from before the multiplication. The
    // product applies p_transform first and this transform second.
    origin = xform(p_transform.origin);
    basis *= p_transform.basis;
}

Transform3D Transform3D::operator*(const Transform3D &p_transform) const {
    Transform3D t = *this;
    t *= p_transform;
    return t;
}

// Multiplies the origin too, so the result equals a uniform scale applied in the parent's space.
void Transform3D::operator*=(real_t p_val) {
    origin *= p_val;
    basis *= p_val;
}

Transform3D Transform3D::operator*(real_t p_val) const {
    Transform3D ret(*this);
    ret *= p_val;
    return ret;
}

Transform3D::operator String() const {
    return engine::labelled_text(
        {{"X", basis.get_column(0)}, {"Y", basis.get_column(1)}, {"Z", basis.get_column(2)}, {"O", origin}});
}

} // namespace godot
