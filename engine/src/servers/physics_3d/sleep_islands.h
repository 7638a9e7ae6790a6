#pragma once

#include <cstdint>
#include <vector>

class btDispatcher;

namespace engine::physics {

class Body;
class CollisionObject;
struct SleepParameters;

// Which rigid bodies sleep after a step, as the engine decides it: rigid bodies joined by touching contacts form
// an island, which falls asleep once every body in it passes the sleep test and wakes whole when one fails.
// Static and kinematic bodies join no island; a kinematic one moving faster than the thresholds wakes what it
// touches. The touches are Bullet's contact manifolds of the step; its own islands join by bounding boxes.
class SleepIslands {
public:
    void settle(const std::vector<CollisionObject *> &p_objects, btDispatcher &p_dispatcher, double p_step,
                const SleepParameters &p_parameters);

    // Wakes the sleeping rigid bodies that touched the object in the last step.
    static void wake_bodies_touching(btDispatcher &p_dispatcher, const CollisionObject &p_object);

private:
    // Kept between steps, so that stepping allocates nothing. The bodies' places here are their Bullet
    // objects' user index during the pass.
    std::vector<Body *> bodies;
    std::vector<int32_t> parents;
    std::vector<uint8_t> passes;

    void collect_bodies(const std::vector<CollisionObject *> &p_objects, double p_step,
                        const SleepParameters &p_parameters);
    void join_touching(btDispatcher &p_dispatcher, const SleepParameters &p_parameters);
    int32_t find_root(int32_t p_body);
};

} // namespace engine::physics
