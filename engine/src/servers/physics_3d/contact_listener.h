#pragma once

#include "servers/physics_3d/area.h"
#include "servers/physics_3d/shape_pair_tracker.h"

#include <LinearMath/btVector3.h>

#include <vector>

class btCollisionDispatcher;
class btDispatcher;
class btPersistentManifold;
struct btBroadphasePair;
struct btDispatcherInfo;

namespace engine::physics {

class Body;
class CollisionObject;

// What a step finds touching: the contacts of each body that keeps them, from Bullet's manifolds after the
// step, and the shape pairs of monitoring areas, whose changes become events for the next flush. Areas take
// no part in Bullet's narrow phase: the dispatcher's near callback tests their shapes itself, at the moment
// Bullet would have made their manifolds.
class ContactListener {
public:
    static void near_callback(btBroadphasePair &p_pair, btCollisionDispatcher &p_dispatcher,
                              const btDispatcherInfo &p_info);

    // Before the step.
    static void begin_step(const std::vector<CollisionObject *> &p_objects);
    // After the step.
    void collect(btDispatcher &p_dispatcher, const std::vector<CollisionObject *> &p_objects,
                 std::vector<ShapePairEvent> &r_events);

private:
    // One object's end of a contact point: where it is and which child shape of the object it is on.
    struct PointSide {
        btVector3 position;
        int child = 0;
    };

    void read_manifold(const btPersistentManifold &p_manifold);
    static void find_overlaps(Area &p_area, const CollisionObject &p_body, int &r_slot);
    static void find_ball_overlaps(Area &p_area, const Area::PlacedChild &p_ball, const CollisionObject &p_body);
    static void find_shape_overlaps(Area &p_area, const Area::PlacedChild &p_shape, const CollisionObject &p_body);
    static void add_overlap(Area &p_area, const Area::PlacedChild &p_area_child, const CollisionObject &p_body,
                            int32_t p_body_child);
    static void record_contact(Body &p_body, const PointSide &p_own, const CollisionObject &p_other,
                               const PointSide &p_other_side, const btVector3 &p_normal);
};

} // namespace engine::physics
