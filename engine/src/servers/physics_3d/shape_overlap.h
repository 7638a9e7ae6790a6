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

// An axis-aligned box around shapes, in some space.
struct Box {
    btVector3 low;
    btVector3 high;

    void merge(const Box &p_box);
    // The box around this one moved by the transform.
    Box transformed(const btTransform &p_transform) const;
};

// Where a ball stands to a box around shapes: clear of all of them, around all of them, or neither, which takes
// the shapes' own test. The box answers only beyond a slack far wider than rounding, so that it never decides
// otherwise than the shapes would.
enum class BallAndBox {
    APART,
    CROSSING,
    AROUND,
};
BallAndBox ball_and_box(const btVector3 &p_centre, btScalar p_radius, const Box &p_box);
// Whether shapes in two boxes are surely too far apart to touch.
bool boxes_apart(const Box &p_a, const Box &p_b);

} // namespace engine::physics
