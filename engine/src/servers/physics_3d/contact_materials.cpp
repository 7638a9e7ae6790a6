#include "servers/physics_3d/contact_materials.h"

#include "servers/physics_3d/collision_object.h"
#include "servers/physics_3d/triangle_mesh_data.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/CollisionDispatch/btManifoldResult.h>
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

// One side of a new contact point. p_sign is 1 when the side is Bullet's second object, whose normal points out of
// it, and -1 for the first.
void settle_side(btManifoldPoint &r_point, const btCollisionObjectWrapper *p_side, int &r_index, btScalar p_sign) {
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
        r_point.m_normalWorldOnB = p_sign * front;
    }
}

bool contact_added(btManifoldPoint &r_point, const btCollisionObjectWrapper *p_first, int, int,
                   const btCollisionObjectWrapper *p_second, int, int) {
    settle_side(r_point, p_first, r_point.m_index0, -1);
    settle_side(r_point, p_second, r_point.m_index1, 1);
    return true;
}

} // namespace

void install() {
    gCalculateCombinedFrictionCallback = &combined_friction;
    gCalculateCombinedRestitutionCallback = &combined_bounce;
    gContactAddedCallback = &contact_added;
}

} // namespace engine::physics::contact_materials
