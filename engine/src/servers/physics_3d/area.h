#pragma once

#include "servers/physics_3d/body_overlap_cache.h"
#include "servers/physics_3d/collision_object.h"
#include "servers/physics_3d/shape_pair_tracker.h"

#include <godot_cpp/variant/callable.hpp>

#include <memory>
#include <vector>

namespace engine::physics {

// What an area's monitor callback is told about a body shape, as the engine's server tells it.
enum AreaBodyStatus {
    AREA_BODY_ADDED = 0,
    AREA_BODY_REMOVED = 1,
};

// Not solid: Bullet finds what overlaps it without any response.
class Area : public CollisionObject {
public:
    explicit Area(const godot::RID &p_rid);
    ~Area() override;

    bool is_dynamic() const override;
    // A monitoring area reports the bodies that overlap it; turning it off forgets them.
    void set_monitoring(bool p_enable);
    bool is_monitoring() const;
    // Called at the flush with (status, body RID, body instance id, body shape, area shape).
    void set_monitor_callback(const godot::Callable &p_callback);

    // A child shape as the step's tests see it, placed in the world once a step.
    struct PlacedChild {
        PlacedShape shape;
        Box box;
        int32_t shape_index = 0;
    };
    // Places the children for the step's tests.
    void begin_overlaps();
    const std::vector<PlacedChild> &get_placed_children() const;
    // Adds the body's overlaps of the last step if neither moved since; otherwise false, and the tests that
    // follow add them. r_slot, kept with the pair between steps, numbers what the area keeps of the body.
    bool add_known_overlaps(const CollisionObject &p_body, int &r_slot);
    void add_overlap(const ShapePair &p_pair);
    // Appends the overlaps that ended, then those that began, since the last step.
    void end_overlaps(std::vector<ShapePairEvent> &r_events);
    void report(const ShapePairEvent &p_event, uint64_t p_body_id) const;

protected:
    void add_to_world(btDiscreteDynamicsWorld &p_world) override;
    void remove_from_world(btDiscreteDynamicsWorld &p_world) override;
    void transform_set(bool p_teleport) override;
    void forget_touches() override;

private:
    std::unique_ptr<btCollisionObject> object;
    bool monitoring = true;
    godot::Callable monitor_callback;
    ShapePairTracker overlaps;
    BodyOverlapCache known_overlaps;
    std::vector<PlacedChild> placed_children;
};

} // namespace engine::physics
