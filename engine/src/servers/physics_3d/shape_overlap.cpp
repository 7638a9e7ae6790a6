/*
 * Decides whether two placed shapes touch, and gives box tests that can settle the matter more
 * cheaply. shapes_touch sends a pair with a sphere to ball_touches, which uses a distance formula
 * where the other type has one. Other pairs go through placed_shapes_touch: GJK for two convex
 * shapes, triangles or a plane when one is concave. These tests share TOUCHING_DISTANCE as their
 * limit, and the box tests go BOX_SLACK beyond it. Nothing is kept from one call to the next.
 */
#include "servers/physics_3d/shape_overlap.h"

#include <BulletCollision/CollisionShapes/btConcaveShape.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>
#include <BulletCollision/CollisionShapes/btStaticPlaneShape.h>
#include <BulletCollision/CollisionShapes/btTriangleCallback.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <LinearMath/btAabbUtil2.h>

#include <algorithm>
#include <cmath>

namespace engine::physics {

namespace {

// How far beyond touching a box must be clear of a ball or another box, or within a ball, to decide for its shapes.
constexpr btScalar BOX_SLACK = btScalar(1e-3);

// Must name just the types distance_to has a case for: its default of 0 would make another type
// touch every ball.
bool has_exact_distance(ShapeType p_type) {
    return p_type == ShapeType::SPHERE || p_type == ShapeType::BOX || p_type == ShapeType::CAPSULE ||
           p_type == ShapeType::CYLINDER;
}

// Distance from a point, in the shape's own space, to a sphere, box, capsule or cylinder; 0 inside.
btScalar distance_to(const ShapeGeometry &p_shape, const btVector3 &p_point) {
    switch (p_shape.type) {
    case ShapeType::SPHERE:
        return std::max(p_point.length() - p_shape.radius, btScalar(0));
    case ShapeType::BOX: {
        const godot::Vector3 &half = p_shape.half_extents;
        // The nearest point of the box. With half extents of 1, the point (3, 0.5, 0) gives (1,
        // 0.5, 0), a distance of 2. std::clamp needs half extents that are not negative.
        const btVector3 nearest(std::clamp(p_point.x(), -half.x, half.x), std::clamp(p_point.y(), -half.y, half.y),
                                std::clamp(p_point.z(), -half.z, half.z));
        return (p_point - nearest).length();
    }
    case ShapeType::CAPSULE: {
        // A capsule lower than its two caps shrinks to a ball, as in ShapeGeometry.
        const btScalar half_segment = std::max(p_shape.height / 2 - p_shape.radius, btScalar(0));
        const btVector3 nearest(0, std::clamp(p_point.y(), -half_segment, half_segment), 0);
        return std::max((p_point - nearest).length() - p_shape.radius, btScalar(0));
    }
    case ShapeType::CYLINDER: {
        const btScalar across = std::sqrt(p_point.x() * p_point.x() + p_point.z() * p_point.z());
        // How far the point is out past the side and past the end, joined as a right triangle.
        // Radius 1 and height 2 with the point (4, 5, 0) give 3 and 4, so 5; beside or above the
        // cylinder one of them is 0.
        const btScalar out_across = std::max(across - p_shape.radius, btScalar(0));
        const btScalar out_along = std::max(std::abs(p_point.y()) - p_shape.height / 2, btScalar(0));
        return std::sqrt(out_across * out_across + out_along * out_along);
    }
    default:
        return 0;
    }
}

bool convex_cores_touch(const btConvexShape &p_a, const btTransform &p_a_place, const btConvexShape &p_b,
                        const btTransform &p_b_place) {
    btGjkEpaSolver2::sResults results;
    // GJK starts its search along the line between the two origins.
    const btVector3 guess = p_b_place.getOrigin() - p_a_place.getOrigin();
    // Distance measures between the shapes without their margins; overlapping cores touch for sure.
    if (!btGjkEpaSolver2::Distance(&p_a, p_a_place, &p_b, p_b_place, guess, results)) {
        return true;
    }
    // The margins are the shapes' outer layer: cores 0.07 apart with margins of 0.04 each overlap
    // by 0.01.
    return results.distance - p_a.getMargin() - p_b.getMargin() <= TOUCHING_DISTANCE;
}

// The casts hold because placed_shapes_touch has sent concave shapes elsewhere.
bool convex_shapes_touch(const PlacedShape &p_a, const PlacedShape &p_b) {
    return convex_cores_touch(static_cast<const btConvexShape &>(p_a.bullet_shape), p_a.transform,
                              static_cast<const btConvexShape &>(p_b.bullet_shape), p_b.transform);
}

// Looks for one triangle that touches the convex shape; both are given in the concave shape's space.
class TouchingTriangle : public btTriangleCallback {
public:
    TouchingTriangle(const btConvexShape &p_convex, const btTransform &p_convex_place)
        : convex(p_convex), convex_place(p_convex_place) {}

    void processTriangle(btVector3 *p_triangle, int, int) override {
        // The callback cannot stop Bullet's walk, so the triangles after a hit are passed over
        // cheaply.
        if (found) {
            return;
        }
        btTriangleShape triangle(p_triangle[0], p_triangle[1], p_triangle[2]);
        // A triangle has no thickness; the default margin would make it touch too early.
        triangle.setMargin(0);
        found = convex_cores_touch(convex, convex_place, triangle, btTransform::getIdentity());
    }

    bool found = false;

private:
    const btConvexShape &convex;
    // A reference, so the transform must outlive the search; convex_touches_concave keeps it in a
    // local.
    const btTransform &convex_place;
};

bool convex_touches_concave(const PlacedShape &p_convex, const PlacedShape &p_concave) {
    const auto &convex = static_cast<const btConvexShape &>(p_convex.bullet_shape);
    // The convex shape is brought into the concave one's space, where the plane and the triangles
    // are given.
    const btTransform in_concave = p_concave.transform.inverseTimes(p_convex.transform);
    if (p_concave.geometry.type == ShapeType::WORLD_BOUNDARY) {
        const auto &plane = static_cast<const btStaticPlaneShape &>(p_concave.bullet_shape);
        const btVector3 &normal = plane.getPlaneNormal();
        // The convex shape's point farthest against the normal, which is turned into the shape's
        // own space to ask for it and back again. For a floor at height 0, a box of half height 1
        // centred at 0.5 reaches down to -0.5 and touches. A shape wholly behind the plane touches
        // too.
        const btVector3 deepest =
            in_concave(convex.localGetSupportingVertex(in_concave.getBasis().transpose() * -normal));
        return normal.dot(deepest) - plane.getPlaneConstant() <= TOUCHING_DISTANCE;
    }
    btVector3 low;
    btVector3 high;
    convex.getAabb(in_concave, low, high);
    // Widens the bounds so that a triangle just within touching distance is not left out.
    const btVector3 reach(TOUCHING_DISTANCE, TOUCHING_DISTANCE, TOUCHING_DISTANCE);
    TouchingTriangle search(convex, in_concave);
    static_cast<const btConcaveShape &>(p_concave.bullet_shape).processAllTriangles(&search, low - reach, high + reach);
    return search.found;
}

bool placed_shapes_touch(const PlacedShape &p_a, const PlacedShape &p_b) {
    if (p_a.geometry.is_concave() && p_b.geometry.is_concave()) {
        return false;
    }
    if (p_b.geometry.is_concave()) {
        return convex_touches_concave(p_a, p_b);
    }
    if (p_a.geometry.is_concave()) {
        // Swapped, since the convex shape goes first.
        return convex_touches_concave(p_b, p_a);
    }
    return convex_shapes_touch(p_a, p_b);
}

} // namespace

bool ball_touches(const btVector3 &p_centre, btScalar p_radius, const PlacedShape &p_shape) {
    if (has_exact_distance(p_shape.geometry.type)) {
        // The transform must not scale, or the distance would not compare with the radius.
        return distance_to(p_shape.geometry, p_shape.transform.invXform(p_centre)) - p_radius <= TOUCHING_DISTANCE;
    }
    // The default type is SPHERE, so the ball counts as convex below. PlacedShape refers to this
    // geometry and the ball, which both last until the call returns.
    ShapeGeometry geometry;
    geometry.radius = p_radius;
    const btSphereShape ball(p_radius);
    return placed_shapes_touch(PlacedShape{geometry, btTransform(btMatrix3x3::getIdentity(), p_centre), ball}, p_shape);
}

void Box::merge(const Box &p_box) {
    low.setMin(p_box.low);
    high.setMax(p_box.high);
}

Box Box::transformed(const btTransform &p_transform) const {
    Box box;
    // The result encloses the turned box, so it can grow: a cube of half size 1 turned by 45
    // degrees about an axis reaches 1.414 on the other two.
    btTransformAabb(low, high, 0, p_transform, box.low, box.high);
    return box;
}

BallAndBox ball_and_box(const btVector3 &p_centre, btScalar p_radius, const Box &p_box) {
    // Squared lengths against squared reaches: the slack covers the rounding either way.
    btVector3 nearest = p_centre;
    // Clamps the centre to the box, which gives the box's nearest point, or the centre itself when
    // it lies inside.
    nearest.setMax(p_box.low);
    nearest.setMin(p_box.high);
    const btScalar reach = p_radius + TOUCHING_DISTANCE + BOX_SLACK;
    if ((p_centre - nearest).length2() > reach * reach) {
        return BallAndBox::APART;
    }
    // The farthest corner, axis by axis. For a box from -1 to 1 around the centre its squared
    // length is 3: a radius of 2 goes around it, while 1.5, squared 2.25, crosses.
    btVector3 farthest = (p_centre - p_box.low).absolute();
    farthest.setMax((p_box.high - p_centre).absolute());
    const btScalar inside = p_radius - BOX_SLACK;
    // For a radius below the slack, inside is negative and its square would pass as a real reach,
    // hence the check on its sign.
    return inside > 0 && farthest.length2() < inside * inside ? BallAndBox::AROUND : BallAndBox::CROSSING;
}

bool boxes_apart(const Box &p_a, const Box &p_b) {
    const btScalar reach = TOUCHING_DISTANCE + BOX_SLACK;
    // A gap on one axis is enough. Either box may be the lower one, so both ways are measured: [0,
    // 1] and [3, 4] give 2 and -4.
    const btVector3 gap_ab = p_b.low - p_a.high;
    const btVector3 gap_ba = p_a.low - p_b.high;
    return gap_ab.x() > reach || gap_ab.y() > reach || gap_ab.z() > reach || gap_ba.x() > reach || gap_ba.y() > reach ||
           gap_ba.z() > reach;
}

bool shapes_touch(const PlacedShape &p_a, const PlacedShape &p_b) {
    // Spheres go first, as a ball's centre and radius are all its test needs; of two spheres, the
    // first is the ball.
    if (p_a.geometry.type == ShapeType::SPHERE) {
        return ball_touches(p_a.transform.getOrigin(), p_a.geometry.radius, p_b);
    }
    if (p_b.geometry.type == ShapeType::SPHERE) {
        return ball_touches(p_b.transform.getOrigin(), p_b.geometry.radius, p_a);
    }
    return placed_shapes_touch(p_a, p_b);
}

} // namespace engine::physics
