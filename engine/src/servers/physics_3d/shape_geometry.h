#pragma once

#include <godot_cpp/variant/vector3.hpp>

#include <memory>

class btCollisionShape;

namespace engine::physics {

using godot::real_t;

enum class ShapeType {
    SPHERE,
    BOX,
    CAPSULE,
    CYLINDER,
};

// The size of one shape as placed in a body, with its scale applied. Capsules and cylinders stand on Y;
// a capsule's height includes its caps.
struct ShapeGeometry {
    ShapeType type = ShapeType::SPHERE;
    godot::Vector3 half_extents;
    real_t radius = 0;
    real_t height = 0;

    // Non-uniform scale stretches boxes exactly; round shapes take the largest scale across their axis.
    ShapeGeometry scaled(const godot::Vector3 &p_scale) const;
    std::unique_ptr<btCollisionShape> create_bullet_shape() const;
    real_t volume() const;
    bool contains(const godot::Vector3 &p_local_point) const;
    // Whether Bullet can take the sizes: finite and at most MAX_SIZE. Larger ones overflow its float maths
    // into NaN, which its solver passes on to every body in contact.
    bool fits_bullet() const;

    static constexpr real_t MAX_SIZE = 1e6f;
};

} // namespace engine::physics
