#pragma once

#include "servers/physics_3d/shape_pair_tracker.h"

#include <vector>

class btDispatcher;
class btPersistentManifold;

namespace engine::physics {

class Body;
class CollisionObject;

// Turns Bullet's contact manifolds after a step into the shape pairs that areas and contact-monitoring
// bodies report, and those into events for the next flush.
class ContactListener {
public:
    void collect(btDispatcher &p_dispatcher, const std::vector<CollisionObject *> &p_objects,
                 std::vector<ShapePairEvent> &r_events);

private:
    void read_manifold(const btPersistentManifold &p_manifold);
    static void record_overlap(CollisionObject &p_area, const CollisionObject &p_body, int32_t p_area_shape,
                               int32_t p_body_shape);
    static void record_contact(Body &p_body, const CollisionObject &p_other, int32_t p_local_shape,
                               int32_t p_other_shape);
};

} // namespace engine::physics
