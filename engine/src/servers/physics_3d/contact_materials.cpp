#include "servers/physics_3d/contact_materials.h"

#include "servers/physics_3d/collision_object.h"
#include "servers/physics_3d/triangle_mesh_data.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
#include <BulletCollision/CollisionShapes/btConvexShape.h>
#include <BulletCollision/CollisionShapes/btTriangleShape.h>
#include <BulletCollision/NarrowPhaseCollision/btManifoldPoint.h>

#include <algorithm>
#include <cmath>

namespace engine::physics::contact_materials {

namespace {

btScalar combined_friction(const btCollisionObject *p_a, const btCollisionObject *p_b) {
    return std::abs(std::min(p_a->getFriction(), p_b->getFriction()));
}

btScalar combined_bounce(const btCollisionObject *p_a, const btCollisionObject *p_b) {
    return std::clamp(p_a->getRestitution() + p_b->getRestitution(), btScalar(0), btScalar(1));
}

bool is_one_sided(const ShapeGeometry &p_geometry) {
    return p_geometry.type == ShapeType::CONCAVE_POLYGON && p_geometry.data != nullptr &&
           !static_cast<const TriangleMeshData &>(*p_geometry.data).has_backface_collision();
}

// Deeper than a shape's margin, a shape lies behind a triangle rather than touching its back.
constexpr btScalar DEEP_BEHIND = 0.04;

// The other side's point deepest along -p_front, as the engine's separating axis finds it once it has turned the
// axis to the triangle's front.
btVector3 deepest_behind(const btCollisionObjectWrapper &p_other, const btVector3 &p_front) {
    const auto *convex = static_cast<const btConvexShape *>(p_other.getCollisionShape());
    const btTransform &place = p_other.getWorldTransform();
    return place(convex->localGetSupportingVertex(place.getBasis().transpose() * -p_front));
}

// Whether the point, seen along the triangle's front, lies on the triangle; the corners in Bullet's winding,
// counter-clockwise about the front.
bool over_triangle(const btVector3 &p_point, const btVector3 (&p_corners)[3], const btVector3 &p_front) {
    for (int i = 0; i < 3; i++) {
        const btVector3 &from = p_corners[i];
        const btVector3 &to = p_corners[(i + 1) % 3];
        if ((to - from).cross(p_point - from).dot(p_front) < 0) {
            return false;
        }
    }
    return true;
}

// Turns a contact on a one-sided triangle to the triangle's front. Where the other shape lies deep behind the
// triangle itself, the contact is as deep as that shape reaches behind it, as the engine's separating axis finds it
// once it has turned the axis to the front. A shape that only touches the triangle's back, or lies past its edge,
// keeps Bullet's depth: its way out may be through another face.
void turn_to_front(btManifoldPoint &r_point, const btCollisionObjectWrapper &p_triangle,
                   const btCollisionObjectWrapper &p_other, const btVector3 &p_front, btScalar p_sign) {
    r_point.m_normalWorldOnB = p_sign * p_front;
    if (!p_other.getCollisionShape()->isConvex() || r_point.m_distance1 > -DEEP_BEHIND) {
        return;
    }
    const auto *triangle = static_cast<const btTriangleShape *>(p_triangle.getCollisionShape());
    const btTransform &place = p_triangle.getWorldTransform();
    const btVector3 corners[3] = {place(triangle->m_vertices1[0]), place(triangle->m_vertices1[1]),
                                  place(triangle->m_vertices1[2])};
    const btVector3 deepest = deepest_behind(p_other, p_front);
    if (!over_triangle(deepest, corners, p_front)) {
        return;
    }
    r_point.m_distance1 = (deepest - corners[0]).dot(p_front);
    const btVector3 on_plane = deepest - p_front * r_point.m_distance1;
    btVector3 &on_a = r_point.m_positionWorldOnA;
    btVector3 &on_b = r_point.m_positionWorldOnB;
    // The triangle is Bullet's second object when p_sign is 1.
    on_a = p_sign > 0 ? deepest : on_plane;
    on_b = p_sign > 0 ? on_plane : deepest;
    const btCollisionObjectWrapper &a = p_sign > 0 ? p_other : p_triangle;
    const btCollisionObjectWrapper &b = p_sign > 0 ? p_triangle : p_other;
    r_point.m_localPointA = a.getCollisionObject()->getWorldTransform().invXform(on_a);
    r_point.m_localPointB = b.getCollisionObject()->getWorldTransform().invXform(on_b);
}

// One side of a new contact point. p_sign is 1 when the side is Bullet's second object, whose normal points out of
// it, and -1 for the first.
void settle_side(btManifoldPoint &r_point, const btCollisionObjectWrapper *p_side,
                 const btCollisionObjectWrapper *p_other, int &r_index, btScalar p_sign) {
    if (p_side->getCollisionShape()->getShapeType() != TRIANGLE_SHAPE_PROXYTYPE || p_side->m_parent == nullptr) {
        return;
    }
    // The triangle's parent is the compound's child that holds it.
    r_index = p_side->m_parent->m_index;
    const auto *owner = static_cast<const CollisionObject *>(p_side->getCollisionObject()->getUserPointer());
    if (owner == nullptr || r_index < 0 || r_index >= owner->get_child_count() ||
        !is_one_sided(owner->get_child_geometry(r_index))) {
        return;
    }
    const auto *triangle = static_cast<const btTriangleShape *>(p_side->getCollisionShape());
    const btVector3 *corners = triangle->m_vertices1;
    btVector3 front = p_side->getWorldTransform().getBasis() * (corners[1] - corners[0]).cross(corners[2] - corners[0]);
    if (front.fuzzyZero()) {
        return;
    }
    front.normalize();
    if ((p_sign * r_point.m_normalWorldOnB).dot(front) < 0) {
        turn_to_front(r_point, *p_side, *p_other, front, p_sign);
    }
}

bool contact_added(btManifoldPoint &r_point, const btCollisionObjectWrapper *p_first, int, int,
                   const btCollisionObjectWrapper *p_second, int, int) {
    settle_side(r_point, p_first, p_second, r_point.m_index0, -1);
    settle_side(r_point, p_second, p_first, r_point.m_index1, 1);
    return true;
}

} // namespace

void install() {
    gCalculateCombinedFrictionCallback = &combined_friction;
    gCalculateCombinedRestitutionCallback = &combined_bounce;
    gContactAddedCallback = &contact_added;
}

} // namespace engine::physics::contact_materials
