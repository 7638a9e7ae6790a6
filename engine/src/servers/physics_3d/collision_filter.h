#pragma once

#include <BulletCollision/BroadphaseCollision/btOverlappingPairCache.h>

#include <cstdint>

namespace engine::physics {

class CollisionObject;

// The one place where collision layers and masks decide who meets whom.
namespace collision_filter {

// The engine's rule: either object's mask names a layer of the other.
bool layers_interact(uint32_t p_layer_a, uint32_t p_mask_a, uint32_t p_layer_b, uint32_t p_mask_b);
// Whether Bullet should look at the pair at all: bodies by the engine's rule when one of them moves,
// an area and a body when the area's mask names one of the body's layers, two areas never.
bool should_pair(const CollisionObject &p_a, const CollisionObject &p_b);
// Whether an area reports a body: the area's mask names one of the body's layers.
bool area_detects(const CollisionObject &p_area, const CollisionObject &p_body);
// Whether a query with the given mask may hit the object.
bool query_hits(uint32_t p_query_mask, const CollisionObject &p_object);

} // namespace collision_filter

// Applies should_pair in Bullet's broadphase.
class CollisionFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy *p_proxy0, btBroadphaseProxy *p_proxy1) const override;
};

} // namespace engine::physics
