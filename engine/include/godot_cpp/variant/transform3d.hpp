#pragma once

#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/core/math.hpp>
#include <godot_cpp/variant/basis.hpp>
#include <godot_cpp/variant/vector3.hpp>

namespace godot {

class String;

// An affine transform: xform(v) = basis.xform(v) + origin. Composition reads right to left:
// (A * B).xform(v) == A.xform(B.xform(v)), so parent_global * child_local is the child's global.
struct Transform3D {
    Basis basis;
    Vector3 origin;

    // Assumes an orthonormal basis (rotation and translation only); see affine_invert otherwise.
    void invert();
    Transform3D inverse() const;

    // Works for any invertible basis (scale, shear).
    void affine_invert();
    Transform3D affine_inverse() const;

    // Global rotation about the parent frame's origin (also rotates the origin).
    Transform3D rotated(const Vector3 &p_axis, real_t p_angle) const;
    // Local rotation about the transform's own origin.
    Transform3D rotated_local(const Vector3 &p_axis, real_t p_angle) const;

    void rotate(const Vector3 &p_axis, real_t p_angle);
    void rotate_basis(const Vector3 &p_axis, real_t p_angle);

    // Keeps the origin, replaces the basis by one whose -Z points at p_target.
    void set_look_at(const Vector3 &p_eye, const Vector3 &p_target, const Vector3 &p_up = Vector3(0, 1, 0));
    Transform3D looking_at(const Vector3 &p_target, const Vector3 &p_up = Vector3(0, 1, 0)) const;

    // Global scale: basis and origin scaled.
    void scale(const Vector3 &p_scale);
    Transform3D scaled(const Vector3 &p_scale) const;
    // Local scale: only the basis, in its own frame.
    Transform3D scaled_local(const Vector3 &p_scale) const;
    void scale_basis(const Vector3 &p_scale);

    // Global translation: origin + offset.
    void translate_local(real_t p_tx, real_t p_ty, real_t p_tz);
    void translate_local(const Vector3 &p_translation);
    Transform3D translated(const Vector3 &p_translation) const;
    // Local translation: origin + basis.xform(offset).
    Transform3D translated_local(const Vector3 &p_translation) const;

    inline const Basis &get_basis() const { return basis; }
    inline void set_basis(const Basis &p_basis) { basis = p_basis; }
    inline const Vector3 &get_origin() const { return origin; }
    inline void set_origin(const Vector3 &p_origin) { origin = p_origin; }

    void orthonormalize();
    Transform3D orthonormalized() const;
    void orthogonalize();
    Transform3D orthogonalized() const;

    bool is_equal_approx(const Transform3D &p_transform) const;
    bool is_finite() const;

    bool operator==(const Transform3D &p_transform) const;
    bool operator!=(const Transform3D &p_transform) const;
    operator String() const;

    inline Vector3 xform(const Vector3 &p_vector) const {
        return Vector3(basis[0].dot(p_vector) + origin.x, basis[1].dot(p_vector) + origin.y,
                       basis[2].dot(p_vector) + origin.z);
    }
    // transpose(basis) * (v - origin): the exact inverse only for an orthonormal basis.
    inline Vector3 xform_inv(const Vector3 &p_vector) const {
        Vector3 v = p_vector - origin;
        return Vector3((basis.rows[0][0] * v.x) + (basis.rows[1][0] * v.y) + (basis.rows[2][0] * v.z),
                       (basis.rows[0][1] * v.x) + (basis.rows[1][1] * v.y) + (basis.rows[2][1] * v.z),
                       (basis.rows[0][2] * v.x) + (basis.rows[1][2] * v.y) + (basis.rows[2][2] * v.z));
    }
    inline Vector3 operator*(const Vector3 &p_vector) const { return xform(p_vector); }

    void operator*=(const Transform3D &p_transform);
    Transform3D operator*(const Transform3D &p_transform) const;
    void operator*=(real_t p_val);
    Transform3D operator*(real_t p_val) const;

    // Decomposes both into scale, rotation and origin and interpolates each.
    Transform3D interpolate_with(const Transform3D &p_transform, real_t p_c) const;

    inline Transform3D inverse_xform(const Transform3D &t) const {
        Vector3 v = t.origin - origin;
        return Transform3D(basis.transpose_xform(t.basis), basis.xform(v));
    }

    void set(real_t p_xx, real_t p_xy, real_t p_xz, real_t p_yx, real_t p_yy, real_t p_yz, real_t p_zx, real_t p_zy,
             real_t p_zz, real_t p_tx, real_t p_ty, real_t p_tz) {
        basis.set(p_xx, p_xy, p_xz, p_yx, p_yy, p_yz, p_zx, p_zy, p_zz);
        origin.x = p_tx;
        origin.y = p_ty;
        origin.z = p_tz;
    }

    Transform3D() {}
    Transform3D(const Basis &p_basis, const Vector3 &p_origin = Vector3());
    // Columns of the basis, then the origin.
    Transform3D(const Vector3 &p_x, const Vector3 &p_y, const Vector3 &p_z, const Vector3 &p_origin);
    // The basis row by row, then the origin.
    Transform3D(real_t p_xx, real_t p_xy, real_t p_xz, real_t p_yx, real_t p_yy, real_t p_yz, real_t p_zx, real_t p_zy,
                real_t p_zz, real_t p_ox, real_t p_oy, real_t p_oz);
};

} // namespace godot
