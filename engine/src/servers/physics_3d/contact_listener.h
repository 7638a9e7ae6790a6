#pragma once

#include "servers/physics_3d/shape_pair_tracker.h"

#include <LinearMath/btVector3.h>

#include <vector>

class btDispatcher;
class btPersistentManifold;

namespace engine::physics {

class Area;
class Body;
class CollisionObject;

// Reads Bullet's contact manifolds after a step: the contacts of each body that keeps them, and the shape
// pairs of monitoring areas, whose changes become events for the next flush.
class ContactListener {
public:
    void collect(btDispatcher &p_dispatcher, const std::vector<CollisionObject *> &p_objects,
                 std::vector<ShapePairEvent> &r_events);

private:
    // One object's end of a contact point: where it is and which child shape of the object it is on.
    struct PointSide {
        btVector3 position;
        int child = 0;
    };

    void read_manifold(const btPersistentManifold &p_manifold);
    static void record_overlap(Area &p_area, const CollisionObject &p_body, int32_t p_area_shape, int32_t p_body_shape);
    static void record_contact(Body &p_body, const PointSide &p_own, const CollisionObject &p_other,
                               const PointSide &p_other_side, const btVector3 &p_normal);
};

} // namespace engine::physics
