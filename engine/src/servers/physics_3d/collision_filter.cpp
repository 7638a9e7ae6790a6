/*
 * Decides from layers, masks and the kind of object whether two objects may meet. The broadphase
 * callback turns Bullet's proxies back into their owners and hands them to the pair rule, which
 * uses a one-way test for an area with a body and a two-way test for two bodies.
 */
#include "servers/physics_3d/collision_filter.h"

#include "servers/physics_3d/collision_object.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace engine::physics {

namespace collision_filter {

// One side is enough: layer 1 with mask 0 against layer 2 with mask 1 fails the first test, but
// the second gives 1 & 1, so they interact.
bool layers_interact(uint32_t p_layer_a, uint32_t p_mask_a, uint32_t p_layer_b, uint32_t p_mask_b) {
    return (p_mask_a & p_layer_b) != 0 || (p_mask_b & p_layer_a) != 0;
}

bool area_detects(const CollisionObject &p_area, const CollisionObject &p_body) {
    return (p_area.get_collision_mask() & p_body.get_collision_layer()) != 0;
}

bool should_pair(const CollisionObject &p_a, const CollisionObject &p_b) {
    if (p_a.is_area() && p_b.is_area()) {
        return false;
    }
    if (p_a.is_area()) {
        return area_detects(p_a, p_b);
    }
    if (p_b.is_area()) {
        return area_detects(p_b, p_a);
    }
    if (!p_a.is_dynamic() && !p_b.is_dynamic()) {
        return false;
    }
    return layers_interact(p_a.get_collision_layer(), p_a.get_collision_mask(), p_b.get_collision_layer(),
                           p_b.get_collision_mask());
}

bool query_hits(uint32_t p_query_mask, const CollisionObject &p_object) {
    return (p_query_mask & p_object.get_collision_layer()) != 0;
}

} // namespace collision_filter

bool CollisionFilter::needBroadphaseCollision(btBroadphaseProxy *p_proxy0, btBroadphaseProxy *p_proxy1) const {
    const auto *object0 = static_cast<const btCollisionObject *>(p_proxy0->m_clientObject);
    const auto *object1 = static_cast<const btCollisionObject *>(p_proxy1->m_clientObject);
    const auto *a = static_cast<const CollisionObject *>(object0->getUserPointer());
    const auto *b = static_cast<const CollisionObject *>(object1->getUserPointer());
    // An object without a user pointer has no owner whose layers could be asked, so it pairs with
    // nothing.
    return a != nullptr && b != nullptr && collision_filter::should_pair(*a, *b);
}

} // namespace engine::physics
