/*
 * Turns a plane and a scale into a Bullet plane shape or a point test, both through scaled(),
 * whose zero normal means there is no usable plane.
 */
#include "servers/physics_3d/world_boundary_data.h"

#include "servers/physics_3d/bullet_math.h"

#include <BulletCollision/CollisionShapes/btStaticPlaneShape.h>

namespace engine::physics {

WorldBoundaryData::WorldBoundaryData(const godot::Plane &p_plane) : plane(p_plane) {}

std::unique_ptr<btCollisionShape> WorldBoundaryData::create_bullet_shape(const godot::Vector3 &p_scale) const {
    const godot::Plane placed = scaled(p_scale);
    if (placed.normal.is_zero_approx()) {
        return nullptr;
    }
    return std::make_unique<btStaticPlaneShape>(to_bullet(placed.normal), placed.d);
}

bool WorldBoundaryData::contains(const godot::Vector3 &p_point, const godot::Vector3 &p_scale) const {
    const godot::Plane placed = scaled(p_scale);
    // Points exactly on the plane count as inside.
    return !placed.normal.is_zero_approx() && placed.distance_to(p_point) <= 0;
}

godot::Plane WorldBoundaryData::scaled(const godot::Vector3 &p_scale) const {
    // A point p of the plane lies at p * scale: the normal divides by the scale, the distance follows.
    if (p_scale.x == 0 || p_scale.y == 0 || p_scale.z == 0) {
        return godot::Plane();
    }
    const godot::Vector3 normal = plane.normal / p_scale;
    const real_t length = normal.length();
    if (length == 0) {
        return godot::Plane();
    }
    // Dividing both by the length keeps the same plane. Normal (0, 1, 0) with d 2 and scale (1, 2,
    // 1) gives (0, 0.5, 0), length 0.5, so the result is (0, 1, 0) with d 4.
    return godot::Plane(normal / length, plane.d / length);
}

} // namespace engine::physics
