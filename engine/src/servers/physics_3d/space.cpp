#include "servers/physics_3d/space.h"

#include "servers/physics_3d/body.h"
#include "servers/physics_3d/collision_object.h"
#include "servers/physics_3d/direct_state_access.h"
#include "servers/physics_3d/physics_server.h"

#include <godot_cpp/classes/collision_object3d.hpp>
#include <godot_cpp/classes/physics_direct_space_state3d.hpp>
#include <godot_cpp/core/memory.hpp>

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace engine::physics {

Space::Space(const godot::RID &p_rid)
    : rid(p_rid), configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<btCollisionDispatcher>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()), solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world(std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      configuration.get())) {
    // Gravity and damping come from the step's own integration, as the engine computes them.
    world->setGravity(btVector3(0, 0, 0));
    world->getPairCache()->setOverlapFilterCallback(&filter);
    direct_state = DirectStateAccess::create_space_state(rid);
}

Space::~Space() {
    remove_all_objects();
    memdelete(direct_state);
}

const godot::RID &Space::get_rid() const {
    return rid;
}

SpaceParameters &Space::get_parameters() {
    return parameters;
}

btDiscreteDynamicsWorld &Space::get_world() {
    return *world;
}

godot::PhysicsDirectSpaceState3D *Space::get_direct_state() const {
    return direct_state;
}

void Space::add_object(CollisionObject *p_object) {
    objects.push_back(p_object);
    p_object->enter_space(this);
}

void Space::remove_object(CollisionObject *p_object) {
    auto found = std::find(objects.begin(), objects.end(), p_object);
    if (found == objects.end()) {
        return;
    }
    objects.erase(found);
    std::replace_if(
        stepping_bodies.begin(), stepping_bodies.end(), [p_object](const Body *p_body) { return p_body == p_object; },
        nullptr);
    p_object->leave_space();
}

void Space::remove_all_objects() {
    while (!objects.empty()) {
        remove_object(objects.back());
    }
}

void Space::step(double p_delta) {
    collect_stepping_bodies();
    for (size_t i = 0; i < stepping_bodies.size(); i++) {
        if (stepping_bodies[i] != nullptr) {
            stepping_bodies[i]->integrate_forces(p_delta, parameters);
        }
    }
    world->stepSimulation(btScalar(p_delta), 0);
    contact_listener.collect(*dispatcher, objects, pending_events);
    for (size_t i = 0; i < stepping_bodies.size(); i++) {
        if (stepping_bodies[i] != nullptr) {
            stepping_bodies[i]->sync_after_step();
        }
    }
    stepping_bodies.clear();
}

void Space::flush_queries() {
    flushing_events.swap(pending_events);
    for (const ShapePairEvent &event : flushing_events) {
        deliver(event);
    }
    flushing_events.clear();
}

void Space::collect_stepping_bodies() {
    stepping_bodies.clear();
    for (CollisionObject *object : objects) {
        if (object->is_dynamic()) {
            stepping_bodies.push_back(static_cast<Body *>(object));
        }
    }
}

void Space::deliver(const ShapePairEvent &p_event) const {
    // Objects may have gone, or left and come back, since the step; such pairs were settled when they left.
    const PhysicsServer &server = PhysicsServer::get_singleton();
    const CollisionObject *target = server.get_collision_object(p_event.target);
    const CollisionObject *other = server.get_collision_object(p_event.pair.other);
    if (target == nullptr || target->get_space() != this || target->get_epoch() != p_event.target_epoch ||
        !target->reports_shape_pairs() || target->get_node() == nullptr) {
        return;
    }
    if (other == nullptr || other->get_space() != this || other->get_epoch() != p_event.pair.other_epoch) {
        return;
    }
    target->get_node()->_report_shape_pair(p_event.touching, p_event.pair.other, other->get_instance_id(),
                                           p_event.pair.other_shape, p_event.pair.local_shape);
}

} // namespace engine::physics
