/*
 * Finds the closest hit of a ray among the objects of one Bullet world. run gives the ray to the
 * broadphase, which calls back through RayCandidates into visit for the objects whose bounds it
 * meets; visit filters the object and tries its children one by one. best and best_fraction carry
 * the nearest hit from child to child, so later casts look no farther than that. run does not
 * reset them, so a new query takes a new RayCast.
 */
#include "servers/physics_3d/ray_cast.h"

#include "servers/physics_3d/bullet_math.h"
#include "servers/physics_3d/collision_filter.h"
#include "servers/physics_3d/collision_object.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseInterface.h>
#include <BulletCollision/CollisionDispatch/btCollisionWorld.h>
#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace engine::physics {

namespace {

// Hands every proxy whose bounds meet the ray to the cast.
class RayCandidates : public btBroadphaseRayCallback {
public:
    RayCandidates(RayCast &p_cast, const btVector3 &p_from, const btVector3 &p_to) : cast(p_cast) {
        // Bullet's walk reads the inverse direction, its signs and the ray's length from the base
        // class. From the origin to (0, 0, -10) the direction is (0, 0, -1): the inverse is large,
        // large, -1, the signs 0, 0, 1 and the length 10. An axis the ray does not move along gets
        // the large value in place of a division by zero.
        const btVector3 direction = (p_to - p_from).normalized();
        for (int axis = 0; axis < 3; axis++) {
            m_rayDirectionInverse[axis] = direction[axis] == 0 ? btScalar(BT_LARGE_FLOAT) : 1 / direction[axis];
            m_signs[axis] = m_rayDirectionInverse[axis] < 0;
        }
        m_lambda_max = direction.dot(p_to - p_from);
    }

    bool process(const btBroadphaseProxy *p_proxy) override {
        const auto *object = static_cast<const btCollisionObject *>(p_proxy->m_clientObject);
        if (const auto *owner = static_cast<const CollisionObject *>(object->getUserPointer())) {
            cast.visit(*owner);
        }
        // The walk goes on after a hit, since a later proxy may hold a closer one.
        return true;
    }

private:
    RayCast &cast;
};

// The closest hit, and the triangle it was on when the shape has triangles.
class ClosestHit : public btCollisionWorld::ClosestRayResultCallback {
public:
    using ClosestRayResultCallback::ClosestRayResultCallback;

    btScalar addSingleResult(btCollisionWorld::LocalRayResult &p_result, bool p_normal_in_world_space) override {
        // Set again with each result Bullet reports, so it belongs to the hit that is kept.
        triangle = p_result.m_localShapeInfo != nullptr ? p_result.m_localShapeInfo->m_triangleIndex : -1;
        return ClosestRayResultCallback::addSingleResult(p_result, p_normal_in_world_space);
    }

    int triangle = -1;
};

btTransform child_world_transform(const CollisionObject &p_object, int32_t p_child) {
    const btCollisionObject &object = *p_object.get_bullet_object();
    const auto *compound = static_cast<const btCompoundShape *>(object.getCollisionShape());
    return object.getWorldTransform() * compound->getChildTransform(p_child);
}

} // namespace

// The query is held by reference and must outlive the cast.
RayCast::RayCast(const RayQuery &p_query) : query(p_query) {}

bool RayCast::run(btCollisionWorld &p_world, RayHit &r_hit) {
    const btVector3 from = to_bullet(query.from);
    const btVector3 to = to_bullet(query.to);
    // A ray of no length has no direction to normalize, so it hits nothing, even with
    // hit_from_inside.
    if (from == to) {
        return false;
    }
    RayCandidates candidates(*this, from, to);
    p_world.getBroadphase()->rayTest(from, to, candidates);
    // Without a hit r_hit is left as it was.
    if (best.object == nullptr) {
        return false;
    }
    r_hit = best;
    return true;
}

void RayCast::visit(const CollisionObject &p_object) {
    if (!accepts(p_object)) {
        return;
    }
    for (int32_t child = 0; child < p_object.get_child_count(); child++) {
        cast_at_child(p_object, child);
    }
}

bool RayCast::accepts(const CollisionObject &p_object) const {
    if (p_object.is_area() ? !query.collide_with_areas : !query.collide_with_bodies) {
        return false;
    }
    return collision_filter::query_hits(query.collision_mask, p_object) &&
           !query.exclude.has(godot::Variant(p_object.get_rid()));
}

void RayCast::cast_at_child(const CollisionObject &p_object, int32_t p_child) {
    const btTransform placement = child_world_transform(p_object, p_child);
    const godot::Vector3 local_from = to_godot(placement.invXform(to_bullet(query.from)));
    // contains works in the child's own space, hence local_from.
    if (p_object.get_child_geometry(p_child).contains(local_from)) {
        if (query.hit_from_inside) {
            best = RayHit{&p_object, p_object.get_child_shape_index(p_child), query.from, godot::Vector3()};
            // Nothing can be nearer than the start, so later casts cannot replace this hit;
            // another shape that holds the start still does.
            best_fraction = 0;
        }
        return;
    }
    const btVector3 from = to_bullet(query.from);
    const btVector3 to = to_bullet(query.to);
    ClosestHit result(from, to);
    // With a best of 0.4, a surface at 0.6 is not reported and one at 0.25 takes over.
    result.m_closestHitFraction = best_fraction;
    if (!query.hit_back_faces) {
        result.m_flags |= btTriangleRaycastCallback::kF_FilterBackfaces;
    }
    const btCollisionObject &object = *p_object.get_bullet_object();
    const auto *compound = static_cast<const btCompoundShape *>(object.getCollisionShape());
    btCollisionWorld::rayTestSingle(
        btTransform(btMatrix3x3::getIdentity(), from), btTransform(btMatrix3x3::getIdentity(), to),
        const_cast<btCollisionObject *>(&object), compound->getChildShape(p_child), placement, result);
    // The strict comparison keeps the first of two equally near hits.
    if (result.hasHit() && result.m_closestHitFraction < best_fraction) {
        best_fraction = result.m_closestHitFraction;
        const bool has_faces = p_object.get_child_geometry(p_child).type == ShapeType::CONCAVE_POLYGON;
        best = RayHit{&p_object, p_object.get_child_shape_index(p_child), to_godot(result.m_hitPointWorld),
                      to_godot(result.m_hitNormalWorld.normalized()), has_faces ? result.triangle : -1};
    }
}

} // namespace engine::physics
