#include "servers/physics_3d/contact_listener.h"

#include "servers/physics_3d/body.h"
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
        object->get_shape_pairs().begin_step();
        if (!object->is_area()) {
            static_cast<Body *>(object)->begin_contact_count();
        }
    }
    for (int i = 0; i < p_dispatcher.getNumManifolds(); i++) {
        read_manifold(*p_dispatcher.getManifoldByIndexInternal(i));
    }
    for (CollisionObject *object : p_objects) {
        if (object->reports_shape_pairs()) {
            object->get_shape_pairs().end_step(object->get_rid(), object->get_epoch(), r_events);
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
        const int32_t shape_a = a->get_child_shape_index(point.m_index0);
        const int32_t shape_b = b->get_child_shape_index(point.m_index1);
        if (a->is_area() != b->is_area()) {
            CollisionObject &area = a->is_area() ? *a : *b;
            const CollisionObject &body = a->is_area() ? *b : *a;
            record_overlap(area, body, a->is_area() ? shape_a : shape_b, a->is_area() ? shape_b : shape_a);
        } else if (!a->is_area()) {
            record_contact(static_cast<Body &>(*a), *b, shape_a, shape_b);
            record_contact(static_cast<Body &>(*b), *a, shape_b, shape_a);
        }
    }
}

void ContactListener::record_overlap(CollisionObject &p_area, const CollisionObject &p_body, int32_t p_area_shape,
                                     int32_t p_body_shape) {
    if (p_area.reports_shape_pairs() && collision_filter::area_detects(p_area, p_body)) {
        p_area.get_shape_pairs().add(ShapePair{p_body.get_rid(), p_body.get_epoch(), p_body_shape, p_area_shape});
    }
}

void ContactListener::record_contact(Body &p_body, const CollisionObject &p_other, int32_t p_local_shape,
                                     int32_t p_other_shape) {
    if (p_body.take_contact_slot()) {
        p_body.get_shape_pairs().add(ShapePair{p_other.get_rid(), p_other.get_epoch(), p_other_shape, p_local_shape});
    }
}

} // namespace engine::physics
