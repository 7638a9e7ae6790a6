#include "servers/physics_3d/space.h"

#include "servers/physics_3d/area.h"
#include "servers/physics_3d/body.h"
#include "servers/physics_3d/collision_object.h"
#include "servers/physics_3d/contact_materials.h"
#include "servers/physics_3d/direct_state_access.h"
#include "servers/physics_3d/physics_server.h"

#include <godot_cpp/core/memory.hpp>

#include <btBulletDynamicsCommon.h>

#include <algorithm>

namespace engine::physics {

namespace {

// Bullet reckons a kinematic body's spin from the quaternion of its turn, which for some turns of more than
// 120 degrees is the long way round: backwards, and faster. The engine takes the short way, and so does this,
// before the step's contacts are solved.
void spin_kinematic_bodies_the_short_way(btDynamicsWorld *p_world, btScalar p_step) {
    const btCollisionObjectArray &objects = p_world->getCollisionObjectArray();
    for (int i = 0; i < objects.size(); i++) {
        btRigidBody *body = btRigidBody::upcast(objects[i]);
        if (body == nullptr || !body->isKinematicObject()) {
            continue;
        }
        const btVector3 spin = body->getAngularVelocity();
        const btScalar angle = spin.length() * p_step;
        if (angle > SIMD_PI) {
            body->setAngularVelocity(spin * (1 - SIMD_2_PI / angle));
        }
    }
}

} // namespace

Space::Space(const godot::RID &p_rid)
    : rid(p_rid), configuration(std::make_unique<btDefaultCollisionConfiguration>()),
      dispatcher(std::make_unique<btCollisionDispatcher>(configuration.get())),
      broadphase(std::make_unique<btDbvtBroadphase>()), solver(std::make_unique<btSequentialImpulseConstraintSolver>()),
      world(std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                      configuration.get())) {
    // Gravity and damping come from the step's own integration, as the engine computes them.
    world->setGravity(btVector3(0, 0, 0));
    world->setInternalTickCallback(&spin_kinematic_bodies_the_short_way, nullptr, true);
    world->getPairCache()->setOverlapFilterCallback(&filter);
    dispatcher->setNearCallback(&ContactListener::near_callback);
    contact_materials::install();
    direct_state = DirectStateAccess::create_space_state(rid);
}

Space::~Space() {
    // Objects must leave while the world still exists; the members are destroyed only after this
    // body ends.
    remove_all_objects();
    memdelete(direct_state);
}

const godot::RID &Space::get_rid() const {
    return rid;
}

const SpaceParameters &Space::get_parameters() const {
    return parameters;
}

void Space::set_sleep_parameters(const SleepParameters &p_parameters) {
    parameters.sleep = p_parameters;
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
    // What it touched may rest on it; a sleeping body leaving wakes, to move wherever it comes back.
    wake_bodies_touching(*p_object);
    if (!p_object->is_area()) {
        static_cast<Body *>(p_object)->set_sleeping(false);
    }
    objects.erase(found);
    std::replace_if(
        queried_bodies.begin(), queried_bodies.end(), [p_object](const Body *p_body) { return p_body == p_object; },
        nullptr);
    p_object->leave_space();
}

void Space::remove_all_objects() {
    // This ends because remove_object erases the entry before it calls leave_space.
    while (!objects.empty()) {
        remove_object(objects.back());
    }
}

CollisionObject *Space::find_current(const godot::RID &p_object, uint32_t p_epoch) const {
    CollisionObject *object = PhysicsServer::get_singleton().get_collision_object(p_object);
    // An event recorded at epoch 3 finds nothing once its object is at epoch 4, even if the object
    // is back in this space.
    return object != nullptr && object->get_space() == this && object->get_epoch() == p_epoch ? object : nullptr;
}

bool Space::cast_ray(const RayQuery &p_query, RayHit &r_hit) {
    return RayCast(p_query).run(*world, r_hit);
}

void Space::step(double p_delta) {
    collect_moving_bodies();
    for (Body *body : queried_bodies) {
        body->integrate_velocities(p_delta);
    }
    ContactListener::begin_step(objects);
    world->stepSimulation(btScalar(p_delta), 0);
    contact_listener.collect(*dispatcher, objects, pending_events);
    for (Body *body : queried_bodies) {
        body->read_back_after_step();
    }
    sleep_islands.settle(objects, *dispatcher, p_delta, parameters.sleep);
}

void Space::flush_queries() {
    // Handlers may take bodies out of the space; their entries turn null on the way.
    for (size_t i = 0; i < queried_bodies.size(); i++) {
        if (queried_bodies[i] != nullptr) {
            sync_body(*queried_bodies[i]);
        }
    }
    queried_bodies.clear();
    // Swapping leaves pending_events free to change while handlers run, without disturbing the
    // loop below, and lets both buffers keep their capacity.
    flushing_events.swap(pending_events);
    for (const ShapePairEvent &event : flushing_events) {
        deliver(event);
    }
    flushing_events.clear();
}

void Space::wake_bodies_touching(const CollisionObject &p_object) {
    SleepIslands::wake_bodies_touching(*dispatcher, p_object);
}

void Space::collect_moving_bodies() {
    queried_bodies.clear();
    for (CollisionObject *object : objects) {
        if (!object->is_area() && static_cast<Body *>(object)->is_state_synced() &&
            !static_cast<Body *>(object)->is_sleeping()) {
            queried_bodies.push_back(static_cast<Body *>(object));
        }
    }
}

void Space::sync_body(Body &p_body) {
    // Objects that left since the step, or left and came back, are no longer touched.
    p_body.drop_contacts_if([this](const Contact &p_contact) {
        return find_current(p_contact.collider, p_contact.collider_epoch) == nullptr;
    });
    p_body.call_queries();
}

void Space::deliver(const ShapePairEvent &p_event) const {
    // Objects may have gone, or left and come back, since the step; such pairs were settled when they left.
    const CollisionObject *target = find_current(p_event.target, p_event.target_epoch);
    const CollisionObject *other = find_current(p_event.pair.other, p_event.pair.other_epoch);
    if (target == nullptr || other == nullptr || !target->is_area()) {
        return;
    }
    const Area &area = static_cast<const Area &>(*target);
    // Monitoring is read at delivery, so an area that stopped monitoring after the step gets no
    // report, not even of an ended overlap.
    if (area.is_monitoring()) {
        area.report(p_event, other->get_instance_id());
    }
}

} // namespace engine::physics
