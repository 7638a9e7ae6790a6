/*
 * Decides after a step which rigid bodies sleep, using a union-find forest over touching contacts.
 * settle gives each rigid body a one-node tree and its own test result, joins trees through
 * touching manifolds, folds the results into the roots and hands every body its root's verdict.
 * Collecting must come before joining, which finds bodies by the user indices just written.
 * wake_bodies_touching stands apart: it reads only the manifolds and none of the vectors.
 */
#include "servers/physics_3d/sleep_islands.h"

#include "servers/physics_3d/body.h"
#include "servers/physics_3d/shape_overlap.h"

#include <BulletCollision/BroadphaseCollision/btDispatcher.h>
#include <BulletCollision/CollisionDispatch/btCollisionObject.h>
#include <BulletCollision/NarrowPhaseCollision/btPersistentManifold.h>

namespace engine::physics {

namespace {

// Bullet can keep a manifold for shapes that are near but still apart, so at least one point must
// be within TOUCHING_DISTANCE; a manifold without points does not touch.
bool touches(const btPersistentManifold &p_manifold) {
    for (int i = 0; i < p_manifold.getNumContacts(); i++) {
        if (p_manifold.getContactPoint(i).getDistance() <= TOUCHING_DISTANCE) {
            return true;
        }
    }
    return false;
}

Body *rigid_body(CollisionObject *p_object) {
    return p_object != nullptr && p_object->is_dynamic() ? static_cast<Body *>(p_object) : nullptr;
}

// Areas are ruled out before the cast, which is valid only for a Body.
bool wakes(const CollisionObject *p_object, const SleepParameters &p_parameters) {
    return p_object != nullptr && !p_object->is_area() &&
           static_cast<const Body *>(p_object)->wakes_what_it_touches(p_parameters);
}

} // namespace

void SleepIslands::settle(const std::vector<CollisionObject *> &p_objects, btDispatcher &p_dispatcher, double p_step,
                          const SleepParameters &p_parameters) {
    collect_bodies(p_objects, p_step, p_parameters);
    join_touching(p_dispatcher, p_parameters);
    // An island sleeps when every body in it passes: a root's entry becomes its island's verdict.
    for (int32_t i = 0; i < int32_t(bodies.size()); i++) {
        const int32_t root = find_root(i);
        passes[size_t(root)] = passes[size_t(root)] && passes[size_t(i)];
    }
    // A second loop, because a root's entry is final only once all its members are folded in. With
    // bodies 0, 1 and 2 under root 2 and results 1, 0, 1, entry 2 ends as 0 and all three stay
    // awake.
    for (int32_t i = 0; i < int32_t(bodies.size()); i++) {
        bodies[size_t(i)]->settle(passes[size_t(find_root(i))] != 0);
    }
}

void SleepIslands::wake_bodies_touching(btDispatcher &p_dispatcher, const CollisionObject &p_object) {
    const btCollisionObject *own = p_object.get_bullet_object();
    for (int i = 0; i < p_dispatcher.getNumManifolds(); i++) {
        const btPersistentManifold &manifold = *p_dispatcher.getManifoldByIndexInternal(i);
        const btCollisionObject *other = manifold.getBody0() == own   ? manifold.getBody1()
                                         : manifold.getBody1() == own ? manifold.getBody0()
                                                                      : nullptr;
        if (other == nullptr || !touches(manifold)) {
            continue;
        }
        if (Body *body = rigid_body(CollisionObject::owner_of(other))) {
            body->wake_up();
        }
    }
}

void SleepIslands::collect_bodies(const std::vector<CollisionObject *> &p_objects, double p_step,
                                  const SleepParameters &p_parameters) {
    bodies.clear();
    parents.clear();
    passes.clear();
    for (CollisionObject *object : p_objects) {
        Body *body = rigid_body(object);
        if (body == nullptr) {
            continue;
        }
        // The index is taken before the push, so it is the body's place in all three vectors.
        body->get_bullet_object()->setUserIndex(int(bodies.size()));
        parents.push_back(int32_t(bodies.size()));
        bodies.push_back(body);
        // A sleeping body was not stepped: it stays as still as it fell asleep.
        passes.push_back(body->is_sleeping() || body->passes_sleep_test(p_step, p_parameters));
    }
}

void SleepIslands::join_touching(btDispatcher &p_dispatcher, const SleepParameters &p_parameters) {
    for (int i = 0; i < p_dispatcher.getNumManifolds(); i++) {
        const btPersistentManifold &manifold = *p_dispatcher.getManifoldByIndexInternal(i);
        CollisionObject *a = CollisionObject::owner_of(manifold.getBody0());
        CollisionObject *b = CollisionObject::owner_of(manifold.getBody1());
        Body *rigid_a = rigid_body(a);
        Body *rigid_b = rigid_body(b);
        if ((rigid_a == nullptr && rigid_b == nullptr) || !touches(manifold)) {
            continue;
        }
        if (rigid_a != nullptr && rigid_b != nullptr) {
            const int32_t root_a = find_root(rigid_a->get_bullet_object()->getUserIndex());
            const int32_t root_b = find_root(rigid_b->get_bullet_object()->getUserIndex());
            // Links root to root: relinking the body itself would cut it off from the rest of its
            // tree. If both roots are the same, this changes nothing.
            parents[size_t(root_a)] = root_b;
        } else if (wakes(rigid_a != nullptr ? b : a, p_parameters)) {
            // The body's own entry is enough, whatever its root becomes through later joins, since
            // settle folds entries after all joining is done.
            passes[size_t((rigid_a != nullptr ? rigid_a : rigid_b)->get_bullet_object()->getUserIndex())] = false;
        }
    }
}

// A root is its own parent. In the chain 0, 1, 2, 3 with root 3, a search from 0 links 0 to 2,
// moves on to 2 and then reaches 3.
int32_t SleepIslands::find_root(int32_t p_body) {
    while (parents[size_t(p_body)] != p_body) {
        // Halving the path keeps the trees flat.
        parents[size_t(p_body)] = parents[size_t(parents[size_t(p_body)])];
        p_body = parents[size_t(p_body)];
    }
    return p_body;
}

} // namespace engine::physics
