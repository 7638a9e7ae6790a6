#pragma once

#include <godot_cpp/variant/vector3.hpp>

#include <memory>

class btCollisionShape;

namespace engine::physics {

using godot::real_t;

class ShapeData;

enum class ShapeType {
    SPHERE,
    BOX,
    CAPSULE,
    CYLINDER,
    CONVEX_POLYGON,
    CONCAVE_POLYGON,
    HEIGHT_MAP,
    WORLD_BOUNDARY,
    SEPARATION_RAY,
};

// The size of one shape as placed in a body, with its scale applied. Capsules and cylinders stand on Y;
// a capsule's height includes its caps. The polygon, height map and boundary shapes keep their form in shared
// data and the scale beside it; a separation ray has nothing Bullet could collide with.
struct ShapeGeometry {
    ShapeType type = ShapeType::SPHERE;
    godot::Vector3 half_extents;
    real_t radius = 0;
    real_t height = 0;
    std::shared_ptr<const ShapeData> data;
    godot::Vector3 scale = godot::Vector3(1, 1, 1);

    // Triangles, height maps and boundaries have no inside: they meet only convex shapes, and only on bodies
    // that the simulation does not move.
    bool is_concave() const;

    // Non-uniform scale stretches boxes exactly; round shapes take the largest scale across their axis.
    ShapeGeometry scaled(const godot::Vector3 &p_scale) const;
    // Null when there is nothing to collide with.
    std::unique_ptr<btCollisionShape> create_bullet_shape() const;
    // Where Bullet's shape has its origin in the shape's space (a height field's is half way up).
    godot::Vector3 bullet_origin() const;
    real_t volume() const;
    bool contains(const godot::Vector3 &p_local_point) const;
    // Whether Bullet can take the sizes: finite and at most MAX_SIZE. Larger ones overflow its float maths
    // into NaN, which its solver passes on to every body in contact.
    bool fits_bullet() const;

    static constexpr real_t MAX_SIZE = 1e6f;
};

} // namespace engine::physics
