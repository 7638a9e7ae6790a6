#pragma once

#include "servers/physics_3d/collision_filter.h"
#include "servers/physics_3d/contact_listener.h"
#include "servers/physics_3d/shape_pair_tracker.h"
#include "servers/physics_3d/space_parameters.h"

#include <godot_cpp/variant/rid.hpp>

#include <memory>
#include <vector>

class btBroadphaseInterface;
class btCollisionDispatcher;
class btConstraintSolver;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;

namespace godot {
class PhysicsDirectSpaceState3D;
} // namespace godot

namespace engine::physics {

class Body;
class CollisionObject;

// One Bullet world with the areas and bodies in it. Signals found in a step wait for the next flush,
// as the engine reports them at the start of the next physics frame.
class Space {
public:
    explicit Space(const godot::RID &p_rid);
    ~Space();
    Space(const Space &) = delete;
    Space &operator=(const Space &) = delete;

    const godot::RID &get_rid() const;
    SpaceParameters &get_parameters();
    btDiscreteDynamicsWorld &get_world();
    godot::PhysicsDirectSpaceState3D *get_direct_state() const;

    void add_object(CollisionObject *p_object);
    void remove_object(CollisionObject *p_object);
    // Leaves every object out of the space, as when the space goes away.
    void remove_all_objects();

    void step(double p_delta);
    // Reports the pairs that started or stopped touching in the last step.
    void flush_queries();

private:
    godot::RID rid;
    SpaceParameters parameters;
    CollisionFilter filter;
    std::unique_ptr<btDefaultCollisionConfiguration> configuration;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btBroadphaseInterface> broadphase;
    std::unique_ptr<btConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    ContactListener contact_listener;
    std::vector<CollisionObject *> objects;
    // The moving bodies of the current step; an entry removed meanwhile becomes null.
    std::vector<Body *> stepping_bodies;
    std::vector<ShapePairEvent> pending_events;
    std::vector<ShapePairEvent> flushing_events;
    godot::PhysicsDirectSpaceState3D *direct_state = nullptr;

    void collect_stepping_bodies();
    void deliver(const ShapePairEvent &p_event) const;
};

} // namespace engine::physics
