/*
 * Copies vectors, bases and transforms value by value between the two libraries, in both
 * directions. The transform overloads build on the basis and vector ones.
 */
#pragma once

#include <godot_cpp/variant/transform3d.hpp>

#include <LinearMath/btTransform.h>

// Conversions between the engine's maths types and Bullet's; both keep a basis as rows.
namespace engine::physics {

inline btVector3 to_bullet(const godot::Vector3 &p_vector) {
    return btVector3(p_vector.x, p_vector.y, p_vector.z);
}

inline godot::Vector3 to_godot(const btVector3 &p_vector) {
    return godot::Vector3(p_vector.x(), p_vector.y(), p_vector.z());
}

// Indexing a basis gives a row and btMatrix3x3 takes its nine values row by row, so nothing is
// transposed; swapped indices would turn a rotation into its inverse.
inline btMatrix3x3 to_bullet(const godot::Basis &p_basis) {
    return btMatrix3x3(p_basis[0][0], p_basis[0][1], p_basis[0][2], p_basis[1][0], p_basis[1][1], p_basis[1][2],
                       p_basis[2][0], p_basis[2][1], p_basis[2][2]);
}

inline godot::Basis to_godot(const btMatrix3x3 &p_matrix) {
    return godot::Basis(p_matrix[0][0], p_matrix[0][1], p_matrix[0][2], p_matrix[1][0], p_matrix[1][1], p_matrix[1][2],
                        p_matrix[2][0], p_matrix[2][1], p_matrix[2][2]);
}

// A scale in the basis passes through unchanged, while btTransform::invXform assumes a pure
// rotation, so orthonormalize the basis first.
inline btTransform to_bullet(const godot::Transform3D &p_transform) {
    return btTransform(to_bullet(p_transform.basis), to_bullet(p_transform.origin));
}

inline godot::Transform3D to_godot(const btTransform &p_transform) {
    return godot::Transform3D(to_godot(p_transform.getBasis()), to_godot(p_transform.getOrigin()));
}

} // namespace engine::physics
