#pragma once

#include "servers/physics_3d/shape_pair_tracker.h"

#include <LinearMath/btTransform.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine::physics {

class CollisionObject;

// The shape pairs an area found with each body in the last step, kept while neither has moved or changed its
// shapes since: the same placements give the same overlaps, so a sleeping or static body is tested once.
class BodyOverlapCache {
public:
    // Starts a step. An area that moved or changed its shapes knows none of its bodies' overlaps.
    void begin_step(const btTransform &p_area_transform, uint32_t p_area_shapes_version);
    // The body's pairs of the last step if they still hold, marked as found again; null if they must be tested.
    const std::vector<ShapePair> *find(const CollisionObject &p_body);
    // Opens the body's entry for this step, empty; record() fills it.
    void open(const CollisionObject &p_body);
    void record(const ShapePair &p_pair);
    // Forgets the bodies no longer near the area.
    void end_step();
    void clear();

private:
    struct Entry {
        // What the pairs were found at.
        godot::RID rid;
        uint32_t epoch = 0;
        uint32_t shapes_version = 0;
        btTransform transform;
        uint64_t area_generation = 0;
        // The step the entry was last found or opened in.
        uint64_t step = 0;
        std::vector<ShapePair> pairs;
    };

    std::unordered_map<const CollisionObject *, Entry> entries;
    Entry *open_entry = nullptr;
    btTransform area_transform = btTransform::getIdentity();
    uint32_t area_shapes_version = 0;
    // Grows each time the area moves, so that older entries no longer hold.
    uint64_t area_generation = 0;
    uint64_t step = 0;
    size_t entries_this_step = 0;
};

} // namespace engine::physics
