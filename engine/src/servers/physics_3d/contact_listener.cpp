/*
 * Sorts what Bullet finds near each other into body contacts and area overlaps. During the step,
 * near_callback() sends area and body pairs to the overlap tests here and leaves the rest to
 * Bullet. After it, collect() reads Bullet's manifolds into the awake bodies and lets monitoring
 * areas turn their overlaps into events. begin_step() must come before the step, because the
 * callback adds overlaps while it runs.
 */
#include "servers/physics_3d/contact_listener.h"

#include "servers/physics_3d/area.h"
#include "servers/physics_3d/body.h"
#include "servers/physics_3d/bullet_math.h"
#include "servers/physics_3d/collision_filter.h"

#include <BulletCollision/BroadphaseCollision/btBroadphaseProxy.h>
#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace engine::physics {

void ContactListener::near_callback(btBroadphasePair &p_pair, btCollisionDispatcher &p_dispatcher,
                                    const btDispatcherInfo &p_info) {
    const auto *object0 = static_cast<const btCollisionObject *>(p_pair.m_pProxy0->m_clientObject);
    const auto *object1 = static_cast<const btCollisionObject *>(p_pair.m_pProxy1->m_clientObject);
    CollisionObject *a = CollisionObject::owner_of(object0);
    CollisionObject *b = CollisionObject::owner_of(object1);
    // Bullet's own handling serves pairs of two bodies and pairs with an object that has no owner
    // here. From this point on, exactly one of the two is an area.
    if (a == nullptr || b == nullptr || a->is_area() == b->is_area()) {
        btCollisionDispatcher::defaultNearCallback(p_pair, p_dispatcher, p_info);
        return;
    }
    // The slot passed on belongs to the broadphase pair and lasts as long as it does. Bullet
    // starts the field at 0, which the overlap cache reads as no slot yet.
    if (p_dispatcher.needsCollision(object0, object1)) {
        // Areas never give Bullet's pair an algorithm; its spare field keeps the area's slot for the body.
        find_overlaps(static_cast<Area &>(a->is_area() ? *a : *b), a->is_area() ? *b : *a, p_pair.m_internalTmpValue);
    }
}

void ContactListener::begin_step(const std::vector<CollisionObject *> &p_objects) {
    for (CollisionObject *object : p_objects) {
        if (object->is_area()) {
            static_cast<Area *>(object)->begin_overlaps();
        }
    }
}

void ContactListener::collect(btDispatcher &p_dispatcher, const std::vector<CollisionObject *> &p_objects,
                              std::vector<ShapePairEvent> &r_events) {
    // A sleeping body keeps the contacts it fell asleep with, as the engine keeps them: Bullet leaves the
    // manifolds between sleeping bodies as they were, and nothing is synced from a sleeping body.
    for (CollisionObject *object : p_objects) {
        if (!object->is_area() && !static_cast<Body *>(object)->is_sleeping()) {
            static_cast<Body *>(object)->begin_contacts();
        }
    }
    // Runs after begin_contacts() has prepared the awake bodies, since reading a manifold adds
    // contacts to them.
    for (int i = 0; i < p_dispatcher.getNumManifolds(); i++) {
        read_manifold(*p_dispatcher.getManifoldByIndexInternal(i));
    }
    for (CollisionObject *object : p_objects) {
        if (object->is_area() && static_cast<Area *>(object)->is_monitoring()) {
            static_cast<Area *>(object)->end_overlaps(r_events);
        }
    }
}

void ContactListener::read_manifold(const btPersistentManifold &p_manifold) {
    CollisionObject *a = CollisionObject::owner_of(p_manifold.getBody0());
    CollisionObject *b = CollisionObject::owner_of(p_manifold.getBody1());
    // With one body asleep the manifold is still read: the awake body gets its contact, and
    // record_contact() turns the sleeping one away.
    if (a == nullptr || b == nullptr ||
        (static_cast<Body *>(a)->is_sleeping() && static_cast<Body *>(b)->is_sleeping())) {
        return;
    }
    // Only bodies have manifolds: areas never reach Bullet's narrow phase.
    for (int i = 0; i < p_manifold.getNumContacts(); i++) {
        const btManifoldPoint &point = p_manifold.getContactPoint(i);
        // Bullet keeps points in a manifold while the surfaces are still slightly apart. The
        // distance is positive for a gap and negative for penetration, so a deep contact passes
        // and a wide gap does not.
        if (point.getDistance() > TOUCHING_DISTANCE) {
            continue;
        }
        // Bullet's normal points from the second object towards the first.
        const PointSide side_a{point.getPositionWorldOnA(), point.m_index0};
        const PointSide side_b{point.getPositionWorldOnB(), point.m_index1};
        // Each point is recorded once per body with the sides swapped. The normal is negated for
        // the second body, so that each gets one pointing from the other object towards itself.
        record_contact(static_cast<Body &>(*a), side_a, *b, side_b, point.m_normalWorldOnB);
        record_contact(static_cast<Body &>(*b), side_b, *a, side_a, -point.m_normalWorldOnB);
    }
}

void ContactListener::find_overlaps(Area &p_area, const CollisionObject &p_body, int &r_slot) {
    // The known overlaps are asked for last, so r_slot is only touched for a body the area
    // reports. When they still hold, the shape tests below are skipped.
    if (!p_area.is_monitoring() || !collision_filter::area_detects(p_area, p_body) ||
        p_area.add_known_overlaps(p_body, r_slot)) {
        return;
    }
    for (const Area::PlacedChild &area_child : p_area.get_placed_children()) {
        if (area_child.shape.geometry.type == ShapeType::SPHERE) {
            find_ball_overlaps(p_area, area_child, p_body);
        } else {
            find_shape_overlaps(p_area, area_child, p_body);
        }
    }
}

void ContactListener::find_ball_overlaps(Area &p_area, const Area::PlacedChild &p_ball, const CollisionObject &p_body) {
    // The radius needs no conversion, because the body's Bullet transform carries no scale.
    const btScalar radius = p_ball.shape.geometry.radius;
    // The centre goes into the body's space once, not into each of its shapes' from the world.
    const btVector3 centre = p_body.to_object_space(p_ball.shape.transform.getOrigin());
    // One test against the box of all children can settle the whole body. With a radius of 5, a
    // box reaching at most 2 from the centre is surrounded and one 20 away is apart; only a
    // partial overlap needs a test per child.
    const BallAndBox reach = ball_and_box(centre, radius, p_body.get_children_box());
    if (reach == BallAndBox::APART) {
        return;
    }
    for (int32_t j = 0; j < p_body.get_child_count(); j++) {
        // When the ball surrounds the common box, each child is inside it and is added without a
        // test of its own.
        if (reach == BallAndBox::AROUND || p_body.child_touches_ball(j, centre, radius)) {
            add_overlap(p_area, p_ball, p_body, j);
        }
    }
}

void ContactListener::find_shape_overlaps(Area &p_area, const Area::PlacedChild &p_shape,
                                          const CollisionObject &p_body) {
    for (int32_t j = 0; j < p_body.get_child_count(); j++) {
        // The box comparison goes first because it is cheap; the child's placement and the exact
        // shape test are worked out only for boxes that meet.
        if (!boxes_apart(p_shape.box, p_body.get_child_world_box(j)) &&
            shapes_touch(p_shape.shape, p_body.get_placed_child(j))) {
            add_overlap(p_area, p_shape, p_body, j);
        }
    }
}

void ContactListener::add_overlap(Area &p_area, const Area::PlacedChild &p_area_child, const CollisionObject &p_body,
                                  int32_t p_body_child) {
    // The pair names the body by RID and epoch instead of by pointer, and its shape by the
    // engine's index instead of the child's, which can shift at a rebuild.
    p_area.add_overlap(ShapePair{p_body.get_rid(), p_body.get_epoch(), p_body.get_child_shape_index(p_body_child),
                                 p_area_child.shape_index});
}

void ContactListener::record_contact(Body &p_body, const PointSide &p_own, const CollisionObject &p_other,
                                     const PointSide &p_other_side, const btVector3 &p_normal) {
    // Contacts beyond the body's room are dropped in the order they are read, not by depth. A
    // sleeping body is left alone so that its kept contacts do not gain duplicates.
    if (p_body.is_sleeping() || !p_body.has_room_for_contact()) {
        return;
    }
    Contact contact;
    // Despite the field names, the position and normal come from Bullet's world-space values;
    // local means this body's side of the contact.
    contact.local_position = to_godot(p_own.position);
    contact.local_normal = to_godot(p_normal);
    contact.collider_position = to_godot(p_other_side.position);
    contact.collider = p_other.get_rid();
    contact.collider_epoch = p_other.get_epoch();
    contact.collider_id = p_other.get_instance_id();
    // Bullet's point names a child of the compound, which is turned into the engine's shape index
    // here; a child number out of range gives -1.
    contact.local_shape = p_body.get_child_shape_index(p_own.child);
    contact.collider_shape = p_other.get_child_shape_index(p_other_side.child);
    p_body.add_contact(contact);
}

} // namespace engine::physics
