#pragma once

#include <godot_cpp/core/math.hpp>
#include <godot_cpp/variant/vector2.hpp>

namespace godot {

class String;

// A 2D affine transform stored by columns: columns[0] and columns[1] are the x and y axes,
// columns[2] the origin. As in 3D, (A * B).xform(v) == A.xform(B.xform(v)).
struct Transform2D {
    Vector2 columns[3] = {Vector2(1, 0), Vector2(0, 1), Vector2()};

    inline real_t tdotx(const Vector2 &p_v) const { return columns[0][0] * p_v.x + columns[1][0] * p_v.y; }
    inline real_t tdoty(const Vector2 &p_v) const { return columns[0][1] * p_v.x + columns[1][1] * p_v.y; }

    inline const Vector2 &operator[](int p_idx) const { return columns[p_idx]; }
    inline Vector2 &operator[](int p_idx) { return columns[p_idx]; }

    inline const Vector2 &get_origin() const { return columns[2]; }
    inline void set_origin(const Vector2 &p_origin) { columns[2] = p_origin; }
    inline real_t basis_determinant() const { return columns[0].x * columns[1].y - columns[0].y * columns[1].x; }
    inline real_t get_rotation() const { return Math::atan2(columns[0].y, columns[0].x); }
    // Negative y when the transform mirrors.
    Size2 get_scale() const;

    // Assumes an orthonormal basis; affine_invert works for any invertible one.
    void invert();
    Transform2D inverse() const;
    void affine_invert();
    Transform2D affine_inverse() const;

    // Global operations, about the parent's origin (the origin moves too).
    Transform2D rotated(real_t p_angle) const;
    Transform2D scaled(const Size2 &p_scale) const;
    Transform2D translated(const Vector2 &p_offset) const;

    inline Vector2 basis_xform(const Vector2 &p_vec) const { return Vector2(tdotx(p_vec), tdoty(p_vec)); }
    inline Vector2 basis_xform_inv(const Vector2 &p_vec) const {
        return Vector2(columns[0].dot(p_vec), columns[1].dot(p_vec));
    }
    inline Vector2 xform(const Vector2 &p_vec) const { return basis_xform(p_vec) + columns[2]; }
    // The exact inverse only for an orthonormal basis.
    inline Vector2 xform_inv(const Vector2 &p_vec) const { return basis_xform_inv(p_vec - columns[2]); }

    void operator*=(const Transform2D &p_transform);
    Transform2D operator*(const Transform2D &p_transform) const;

    bool is_equal_approx(const Transform2D &p_transform) const;
    bool is_finite() const;
    bool operator==(const Transform2D &p_transform) const;
    bool operator!=(const Transform2D &p_transform) const { return !(*this == p_transform); }

    operator String() const;

    Transform2D() {}
    Transform2D(real_t p_xx, real_t p_xy, real_t p_yx, real_t p_yy, real_t p_ox, real_t p_oy)
        : columns{Vector2(p_xx, p_xy), Vector2(p_yx, p_yy), Vector2(p_ox, p_oy)} {}
    Transform2D(const Vector2 &p_x, const Vector2 &p_y, const Vector2 &p_origin) : columns{p_x, p_y, p_origin} {}
    // Counter-clockwise from +X towards +Y by p_rot radians, then moved to p_pos.
    Transform2D(real_t p_rot, const Vector2 &p_pos);
};

} // namespace godot
