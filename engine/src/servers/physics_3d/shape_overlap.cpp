/*
 * Decides whether two placed shapes touch. When either is a sphere, its centre is moved into the
 * other shape's space and the distance from there to the shape is compared with the radius.
 * Otherwise both Bullet shapes go through GJK. Both paths allow the same TOUCHING_DISTANCE, and no
 * state is kept between calls.
 */
#include "servers/physics_3d/shape_overlap.h"

#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>

#include <algorithm>
#include <cmath>

namespace engine::physics {

namespace {

// Distance from a point, in the shape's own space, to the shape; 0 inside.
btScalar distance_to(const ShapeGeometry &p_shape, const btVector3 &p_point) {
    switch (p_shape.type) {
    case ShapeType::SPHERE:
        return std::max(p_point.length() - p_shape.radius, btScalar(0));
    case ShapeType::BOX: {
        const godot::Vector3 &half = p_shape.half_extents;
        const btVector3 nearest(std::clamp(p_point.x(), -half.x, half.x), std::clamp(p_point.y(), -half.y, half.y),
                                std::clamp(p_point.z(), -half.z, half.z));
        return (p_point - nearest).length();
    }
    case ShapeType::CAPSULE: {
        // The capsule is a segment on Y thickened by its radius; the max turns one no taller than
        // its caps into a ball. With height 2 and radius 0.5 the segment ends at 0.5, so a point
        // at y 1.2 is 0.7 from it and 0.2 outside.
        const btScalar half_segment = std::max(p_shape.height / 2 - p_shape.radius, btScalar(0));
        const btVector3 nearest(0, std::clamp(p_point.y(), -half_segment, half_segment), 0);
        return std::max((p_point - nearest).length() - p_shape.radius, btScalar(0));
    }
    case ShapeType::CYLINDER: {
        const btScalar across = std::sqrt(p_point.x() * p_point.x() + p_point.z() * p_point.z());
        const btScalar out_across = std::max(across - p_shape.radius, btScalar(0));
        const btScalar out_along = std::max(std::abs(p_point.y()) - p_shape.height / 2, btScalar(0));
        // With radius 1 and height 2, the point (4, 5, 0) is 3 out across and 4 out along, so 5
        // from the rim.
        return std::sqrt(out_across * out_across + out_along * out_along);
    }
    }
    return 0;
}

bool convex_shapes_touch(const PlacedShape &p_a, const PlacedShape &p_b) {
    // The casts are unchecked, so both shapes must derive from btConvexShape.
    const auto *a = static_cast<const btConvexShape *>(&p_a.bullet_shape);
    const auto *b = static_cast<const btConvexShape *>(&p_b.bullet_shape);
    btGjkEpaSolver2::sResults results;
    const btVector3 guess = p_b.transform.getOrigin() - p_a.transform.getOrigin();
    // Distance measures between the shapes without their margins; overlapping cores touch for sure.
    if (!btGjkEpaSolver2::Distance(a, p_a.transform, b, p_b.transform, guess, results)) {
        return true;
    }
    return results.distance - a->getMargin() - b->getMargin() <= TOUCHING_DISTANCE;
}

} // namespace

bool ball_touches(const btVector3 &p_centre, btScalar p_radius, const ShapeGeometry &p_shape) {
    return distance_to(p_shape, p_centre) - p_radius <= TOUCHING_DISTANCE;
}

bool shapes_touch(const PlacedShape &p_a, const PlacedShape &p_b) {
    if (p_a.geometry.type == ShapeType::SPHERE) {
        // The radius carries over unchanged because a rigid transform keeps lengths; invXform
        // relies on a basis without scale.
        return ball_touches(p_b.transform.invXform(p_a.transform.getOrigin()), p_a.geometry.radius, p_b.geometry);
    }
    if (p_b.geometry.type == ShapeType::SPHERE) {
        return ball_touches(p_a.transform.invXform(p_b.transform.getOrigin()), p_b.geometry.radius, p_a.geometry);
    }
    return convex_shapes_touch(p_a, p_b);
}

} // namespace engine::physics
