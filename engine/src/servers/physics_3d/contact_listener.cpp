#include "servers/physics_3d/contact_listener.h"

#include "servers/physics_3d/area.h"
#include "servers/physics_3d/body.h"
#include "servers/physics_3d/bullet_math.h"
#include "servers/physics_3d/collision_filter.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace engine::physics {

namespace {

// Bullet keeps points a little apart as well; only touching ones count. A resting point sits at 0 give or take
// rounding, which must not make it flicker.
constexpr btScalar TOUCHING_DISTANCE = btScalar(1e-6);

CollisionObject *owner_of(const btCollisionObject *p_object) {
    return static_cast<CollisionObject *>(p_object->getUserPointer());
}

} // namespace

void ContactListener::collect(btDispatcher &p_dispatcher, const std::vector<CollisionObject *> &p_objects,
                              std::vector<ShapePairEvent> &r_events) {
    for (CollisionObject *object : p_objects) {
        if (object->is_area()) {
            static_cast<Area *>(object)->begin_overlaps();
        } else {
            static_cast<Body *>(object)->begin_contacts();
        }
    }
    for (int i = 0; i < p_dispatcher.getNumManifolds(); i++) {
        read_manifold(*p_dispatcher.getManifoldByIndexInternal(i));
    }
    for (CollisionObject *object : p_objects) {
        if (object->is_area() && object->reports_shape_pairs()) {
            static_cast<Area *>(object)->end_overlaps(r_events);
        }
    }
}

void ContactListener::read_manifold(const btPersistentManifold &p_manifold) {
    CollisionObject *a = owner_of(p_manifold.getBody0());
    CollisionObject *b = owner_of(p_manifold.getBody1());
    if (a == nullptr || b == nullptr) {
        return;
    }
    for (int i = 0; i < p_manifold.getNumContacts(); i++) {
        const btManifoldPoint &point = p_manifold.getContactPoint(i);
        if (point.getDistance() > TOUCHING_DISTANCE) {
            continue;
        }
        if (a->is_area() != b->is_area()) {
            const bool a_is_area = a->is_area();
            const int32_t shape_a = a->get_child_shape_index(point.m_index0);
            const int32_t shape_b = b->get_child_shape_index(point.m_index1);
            record_overlap(static_cast<Area &>(a_is_area ? *a : *b), a_is_area ? *b : *a, a_is_area ? shape_a : shape_b,
                           a_is_area ? shape_b : shape_a);
        } else if (!a->is_area()) {
            // Bullet's normal points from the second object towards the first.
            const PointSide side_a{point.getPositionWorldOnA(), point.m_index0};
            const PointSide side_b{point.getPositionWorldOnB(), point.m_index1};
            record_contact(static_cast<Body &>(*a), side_a, *b, side_b, point.m_normalWorldOnB);
            record_contact(static_cast<Body &>(*b), side_b, *a, side_a, -point.m_normalWorldOnB);
        }
    }
}

void ContactListener::record_overlap(Area &p_area, const CollisionObject &p_body, int32_t p_area_shape,
                                     int32_t p_body_shape) {
    if (p_area.reports_shape_pairs() && collision_filter::area_detects(p_area, p_body)) {
        p_area.add_overlap(ShapePair{p_body.get_rid(), p_body.get_epoch(), p_body_shape, p_area_shape});
    }
}

void ContactListener::record_contact(Body &p_body, const PointSide &p_own, const CollisionObject &p_other,
                                     const PointSide &p_other_side, const btVector3 &p_normal) {
    if (!p_body.reports_shape_pairs()) {
        return;
    }
    Contact contact;
    contact.local_position = to_godot(p_own.position);
    contact.local_normal = to_godot(p_normal);
    contact.collider_position = to_godot(p_other_side.position);
    contact.collider = p_other.get_rid();
    contact.collider_epoch = p_other.get_epoch();
    contact.collider_id = p_other.get_instance_id();
    contact.local_shape = p_body.get_child_shape_index(p_own.child);
    contact.collider_shape = p_other.get_child_shape_index(p_other_side.child);
    p_body.add_contact(contact);
}

} // namespace engine::physics
