#pragma once

#include "servers/physics_3d/shape_geometry.h"

#include <LinearMath/btTransform.h>

class btCollisionShape;

namespace engine::physics {

// Shapes closer than this count as touching, so that resting ones do not flicker with rounding.
inline constexpr btScalar TOUCHING_DISTANCE = btScalar(1e-6);

// One shape as it lies in the world: its size, its place, and Bullet's form of it.
struct PlacedShape {
    const ShapeGeometry &geometry;
    btTransform transform;
    const btCollisionShape &bullet_shape;
};

// Whether two shapes overlap or touch. A ball against a sphere, box, capsule or cylinder is exact; other pairs go
// through GJK on Bullet's shapes, whose margins round the edges of boxes, cylinders and hulls, against each
// triangle near a concave shape, or against a boundary's plane. Two concave shapes never touch.
bool shapes_touch(const PlacedShape &p_a, const PlacedShape &p_b);
// Whether a ball touches the shape, its centre given in the space of the shape's transform.
bool ball_touches(const btVector3 &p_centre, btScalar p_radius, const PlacedShape &p_shape);

} // namespace engine::physics
