#pragma once

#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/core/math.hpp>
#include <godot_cpp/variant/quaternion.hpp>
#include <godot_cpp/variant/vector3.hpp>

namespace godot {

class String;

// A 3x3 matrix stored by rows, used with column vectors: xform(v) = M * v, so the basis' x, y and
// z axes are its COLUMNS. Basis(x, y, z) takes the three columns, operator[](i) is ROW i,
// get_column(i) is column i. Rotations are right-handed (counter-clockwise for a positive angle
// when looking down the axis towards the origin).
struct Basis {
    Vector3 rows[3] = {
        Vector3(1, 0, 0),
        Vector3(0, 1, 0),
        Vector3(0, 0, 1),
    };

    inline const Vector3 &operator[](int p_row) const { return rows[p_row]; }
    inline Vector3 &operator[](int p_row) { return rows[p_row]; }

    void invert();
    void transpose();
    Basis inverse() const;
    Basis transposed() const;

    inline real_t determinant() const {
        return rows[0][0] * (rows[1][1] * rows[2][2] - rows[2][1] * rows[1][2]) -
               rows[1][0] * (rows[0][1] * rows[2][2] - rows[2][1] * rows[0][2]) +
               rows[2][0] * (rows[0][1] * rows[1][2] - rows[1][1] * rows[0][2]);
    }

    // Global rotation: the result is Basis(axis, angle) * this.
    void rotate(const Vector3 &p_axis, real_t p_angle);
    Basis rotated(const Vector3 &p_axis, real_t p_angle) const;
    // Local rotation: the result is this * Basis(axis, angle).
    void rotate_local(const Vector3 &p_axis, real_t p_angle);
    Basis rotated_local(const Vector3 &p_axis, real_t p_angle) const;

    // By Euler angles in the YXZ order.
    void rotate(const Vector3 &p_euler);
    Basis rotated(const Vector3 &p_euler) const;
    void rotate(const Quaternion &p_quaternion);
    Basis rotated(const Quaternion &p_quaternion) const;

    Quaternion get_rotation_quaternion() const;

    // Euler angles in radians; the order names the axes in the order of composition
    // (YXZ: Basis = Ry * Rx * Rz), and YXZ is the default. Reading them expects an orthonormal basis.
    Vector3 get_euler_xyz() const;
    Vector3 get_euler_yxz() const;
    Vector3 get_euler() const { return get_euler_yxz(); }
    void set_euler(const Vector3 &p_euler);

    Quaternion get_quaternion() const;
    void set_quaternion(const Quaternion &p_quaternion);

    void get_axis_angle(Vector3 &r_axis, real_t &r_angle) const;
    void set_axis_angle(const Vector3 &p_axis, real_t p_angle);

    // Global scale: each row i is multiplied by p_scale[i] (diag(scale) * this).
    void scale(const Vector3 &p_scale);
    Basis scaled(const Vector3 &p_scale) const;
    // Local scale: this * diag(scale).
    void scale_local(const Vector3 &p_scale);
    Basis scaled_local(const Vector3 &p_scale) const;

    void make_scale_uniform();
    real_t get_uniform_scale() const;

    // Lengths of the columns, negated when the determinant is negative.
    Vector3 get_scale() const;
    Vector3 get_scale_abs() const;
    Vector3 get_scale_local() const;

    void set_axis_angle_scale(const Vector3 &p_axis, real_t p_angle, const Vector3 &p_scale);
    void set_euler_scale(const Vector3 &p_euler, const Vector3 &p_scale);
    void set_quaternion_scale(const Quaternion &p_quaternion, const Vector3 &p_scale);

    // Transposed dot products (the dot product of a column with a vector).
    inline real_t tdotx(const Vector3 &p_v) const {
        return rows[0][0] * p_v[0] + rows[1][0] * p_v[1] + rows[2][0] * p_v[2];
    }
    inline real_t tdoty(const Vector3 &p_v) const {
        return rows[0][1] * p_v[0] + rows[1][1] * p_v[1] + rows[2][1] * p_v[2];
    }
    inline real_t tdotz(const Vector3 &p_v) const {
        return rows[0][2] * p_v[0] + rows[1][2] * p_v[1] + rows[2][2] * p_v[2];
    }

    bool is_equal_approx(const Basis &p_basis) const;
    bool is_finite() const;

    bool operator==(const Basis &p_matrix) const;
    bool operator!=(const Basis &p_matrix) const;

    // M * v = x_column * v.x + y_column * v.y + z_column * v.z.
    inline Vector3 xform(const Vector3 &p_vector) const {
        return Vector3(rows[0].dot(p_vector), rows[1].dot(p_vector), rows[2].dot(p_vector));
    }
    // transpose(M) * v; the inverse transform for an orthonormal basis.
    inline Vector3 xform_inv(const Vector3 &p_vector) const {
        return Vector3((rows[0][0] * p_vector.x) + (rows[1][0] * p_vector.y) + (rows[2][0] * p_vector.z),
                       (rows[0][1] * p_vector.x) + (rows[1][1] * p_vector.y) + (rows[2][1] * p_vector.z),
                       (rows[0][2] * p_vector.x) + (rows[1][2] * p_vector.y) + (rows[2][2] * p_vector.z));
    }

    // Matrix product: (A * B).xform(v) == A.xform(B.xform(v)).
    inline void operator*=(const Basis &p_matrix) {
        set(p_matrix.tdotx(rows[0]), p_matrix.tdoty(rows[0]), p_matrix.tdotz(rows[0]), p_matrix.tdotx(rows[1]),
            p_matrix.tdoty(rows[1]), p_matrix.tdotz(rows[1]), p_matrix.tdotx(rows[2]), p_matrix.tdoty(rows[2]),
            p_matrix.tdotz(rows[2]));
    }
    inline Basis operator*(const Basis &p_matrix) const {
        return Basis(p_matrix.tdotx(rows[0]), p_matrix.tdoty(rows[0]), p_matrix.tdotz(rows[0]), p_matrix.tdotx(rows[1]),
                     p_matrix.tdoty(rows[1]), p_matrix.tdotz(rows[1]), p_matrix.tdotx(rows[2]), p_matrix.tdoty(rows[2]),
                     p_matrix.tdotz(rows[2]));
    }
    // Basis * Vector3 is the transform.
    inline Vector3 operator*(const Vector3 &p_vector) const { return xform(p_vector); }

    inline void operator+=(const Basis &p_matrix) {
        rows[0] += p_matrix.rows[0];
        rows[1] += p_matrix.rows[1];
        rows[2] += p_matrix.rows[2];
    }
    inline Basis operator+(const Basis &p_matrix) const {
        Basis ret(*this);
        ret += p_matrix;
        return ret;
    }
    inline void operator-=(const Basis &p_matrix) {
        rows[0] -= p_matrix.rows[0];
        rows[1] -= p_matrix.rows[1];
        rows[2] -= p_matrix.rows[2];
    }
    inline Basis operator-(const Basis &p_matrix) const {
        Basis ret(*this);
        ret -= p_matrix;
        return ret;
    }
    inline void operator*=(real_t p_val) {
        rows[0] *= p_val;
        rows[1] *= p_val;
        rows[2] *= p_val;
    }
    inline Basis operator*(real_t p_val) const {
        Basis ret(*this);
        ret *= p_val;
        return ret;
    }

    bool is_orthogonal() const;
    bool is_diagonal() const;
    bool is_rotation() const;

    Basis lerp(const Basis &p_to, real_t p_weight) const;
    Basis slerp(const Basis &p_to, real_t p_weight) const;

    inline void set(real_t p_xx, real_t p_xy, real_t p_xz, real_t p_yx, real_t p_yy, real_t p_yz, real_t p_zx,
                    real_t p_zy, real_t p_zz) {
        rows[0][0] = p_xx;
        rows[0][1] = p_xy;
        rows[0][2] = p_xz;
        rows[1][0] = p_yx;
        rows[1][1] = p_yy;
        rows[1][2] = p_yz;
        rows[2][0] = p_zx;
        rows[2][1] = p_zy;
        rows[2][2] = p_zz;
    }
    inline void set_columns(const Vector3 &p_x, const Vector3 &p_y, const Vector3 &p_z) {
        set_column(0, p_x);
        set_column(1, p_y);
        set_column(2, p_z);
    }

    inline Vector3 get_column(int p_index) const {
        // Only the column, not the row.
        return Vector3(rows[0][p_index], rows[1][p_index], rows[2][p_index]);
    }
    inline void set_column(int p_index, const Vector3 &p_value) {
        rows[0][p_index] = p_value.x;
        rows[1][p_index] = p_value.y;
        rows[2][p_index] = p_value.z;
    }

    inline Vector3 get_main_diagonal() const { return Vector3(rows[0][0], rows[1][1], rows[2][2]); }

    inline void set_zero() {
        rows[0].zero();
        rows[1].zero();
        rows[2].zero();
    }

    inline Basis transpose_xform(const Basis &p_m) const {
        return Basis(rows[0].x * p_m[0].x + rows[1].x * p_m[1].x + rows[2].x * p_m[2].x,
                     rows[0].x * p_m[0].y + rows[1].x * p_m[1].y + rows[2].x * p_m[2].y,
                     rows[0].x * p_m[0].z + rows[1].x * p_m[1].z + rows[2].x * p_m[2].z,
                     rows[0].y * p_m[0].x + rows[1].y * p_m[1].x + rows[2].y * p_m[2].x,
                     rows[0].y * p_m[0].y + rows[1].y * p_m[1].y + rows[2].y * p_m[2].y,
                     rows[0].y * p_m[0].z + rows[1].y * p_m[1].z + rows[2].y * p_m[2].z,
                     rows[0].z * p_m[0].x + rows[1].z * p_m[1].x + rows[2].z * p_m[2].x,
                     rows[0].z * p_m[0].y + rows[1].z * p_m[1].y + rows[2].z * p_m[2].y,
                     rows[0].z * p_m[0].z + rows[1].z * p_m[1].z + rows[2].z * p_m[2].z);
    }

    // Gram-Schmidt on the columns (x kept, y then z made perpendicular), then normalised.
    void orthonormalize();
    Basis orthonormalized() const;

    // As orthonormalize, but keeps the scale.
    void orthogonalize();
    Basis orthogonalized() const;

    // The engine's 24 rotations by quarter turns, as grid map cells store them: the index of the one nearest this
    // basis (0, the identity, when none is near), and setting this basis to one of them.
    int get_orthogonal_index() const;
    void set_orthogonal_index(int p_index);

    operator Quaternion() const { return get_quaternion(); }
    operator String() const;

    // A basis whose -Z column points at p_target, with +Y as close to p_up as possible.
    static Basis looking_at(const Vector3 &p_target, const Vector3 &p_up = Vector3(0, 1, 0));
    static Basis from_scale(const Vector3 &p_scale);

    inline Basis(real_t p_xx, real_t p_xy, real_t p_xz, real_t p_yx, real_t p_yy, real_t p_yz, real_t p_zx, real_t p_zy,
                 real_t p_zz) {
        set(p_xx, p_xy, p_xz, p_yx, p_yy, p_yz, p_zx, p_zy, p_zz);
    }

    inline Basis(const Quaternion &p_quaternion) { set_quaternion(p_quaternion); }
    inline Basis(const Quaternion &p_quaternion, const Vector3 &p_scale) {
        set_quaternion_scale(p_quaternion, p_scale);
    }

    inline Basis(const Vector3 &p_axis, real_t p_angle) { set_axis_angle(p_axis, p_angle); }
    inline Basis(const Vector3 &p_axis, real_t p_angle, const Vector3 &p_scale) {
        set_axis_angle_scale(p_axis, p_angle, p_scale);
    }
    static Basis from_axis_angle(const Vector3 &p_axis, real_t p_angle) { return Basis(p_axis, p_angle); }

    // The three vectors are the COLUMNS (the basis' x, y and z axes).
    inline Basis(const Vector3 &p_x_axis, const Vector3 &p_y_axis, const Vector3 &p_z_axis) {
        set_columns(p_x_axis, p_y_axis, p_z_axis);
    }

    inline Basis() {}
};

} // namespace godot
