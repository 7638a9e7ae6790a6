#pragma once

#include "servers/physics_3d/collision_filter.h"
#include "servers/physics_3d/contact_listener.h"
#include "servers/physics_3d/ray_cast.h"
#include "servers/physics_3d/shape_pair_tracker.h"
#include "servers/physics_3d/sleep_islands.h"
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

// One Bullet world with the areas and bodies in it. The step calls nothing back: what it finds waits for
// the flush at the start of the next physics frame, as the engine's server keeps it.
class Space {
public:
    explicit Space(const godot::RID &p_rid);
    ~Space();
    Space(const Space &) = delete;
    Space &operator=(const Space &) = delete;

    const godot::RID &get_rid() const;
    const SpaceParameters &get_parameters() const;
    void set_sleep_parameters(const SleepParameters &p_parameters);
    btDiscreteDynamicsWorld &get_world();
    godot::PhysicsDirectSpaceState3D *get_direct_state() const;

    void add_object(CollisionObject *p_object);
    void remove_object(CollisionObject *p_object);
    // Leaves every object out of the space, as when the space goes away.
    void remove_all_objects();
    // The object if it is in this space in the same stay as when the step saw it, else null.
    CollisionObject *find_current(const godot::RID &p_object, uint32_t p_epoch) const;

    // The closest hit along the ray, as the world stands now.
    bool cast_ray(const RayQuery &p_query, RayHit &r_hit);

    void step(double p_delta);
    // The last step's results: each stepped body's state to its node, then the areas' overlap changes.
    void flush_queries();
    // Wakes the sleeping rigid bodies that the object touched in the last step.
    void wake_bodies_touching(const CollisionObject &p_object);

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
    SleepIslands sleep_islands;
    std::vector<CollisionObject *> objects;
    // The bodies of the last step, waiting for the flush; an entry removed meanwhile becomes null.
    std::vector<Body *> queried_bodies;
    std::vector<ShapePairEvent> pending_events;
    std::vector<ShapePairEvent> flushing_events;
    godot::PhysicsDirectSpaceState3D *direct_state = nullptr;

    void collect_moving_bodies();
    void sync_body(Body &p_body);
    void deliver(const ShapePairEvent &p_event) const;
};

} // namespace engine::physics
