#pragma once

#include "servers/physics_3d/shape_pair_tracker.h"

#include <LinearMath/btTransform.h>

#include <cstdint>
#include <vector>

namespace engine::physics {

class CollisionObject;

// The shape pairs an area found with each body in the last step, kept while neither has moved or changed its
// shapes since: the same placements give the same overlaps, so a sleeping or static body is tested once.
// Each body's entry sits in a slot whose number the caller keeps with the pair (Bullet's broadphase pair),
// so that finding it needs no search.
class BodyOverlapCache {
public:
    // Starts a step. An area that moved or changed its shapes knows none of its bodies' overlaps: then true.
    bool begin_step(const btTransform &p_area_transform, uint32_t p_area_shapes_version);
    // The body's pairs of the last step, from the slot numbered r_slot, if they still hold, marked as found
    // again. Otherwise null, and r_slot numbers the body's entry opened empty, for record() to fill.
    const std::vector<ShapePair> *find(const CollisionObject &p_body, int &r_slot);
    void record(const ShapePair &p_pair);
    // Frees the slots of the bodies no longer near the area.
    void end_step();
    void clear();

private:
    struct Entry {
        // What the pairs were found at; a free slot has no body.
        const CollisionObject *body = nullptr;
        godot::RID rid;
        uint32_t epoch = 0;
        uint32_t shapes_version = 0;
        btTransform transform;
        uint64_t area_generation = 0;
        // The step the entry was last found or opened in.
        uint64_t step = 0;
        std::vector<ShapePair> pairs;
    };

    // Slot numbers start at 1; 0 is no slot.
    std::vector<Entry> slots;
    std::vector<int> free_slots;
    Entry *open_entry = nullptr;
    btTransform area_transform = btTransform::getIdentity();
    uint32_t area_shapes_version = 0;
    bool area_known = false;
    // Grows each time the area moves, so that older entries no longer hold.
    uint64_t area_generation = 0;
    uint64_t step = 0;
    size_t entries_this_step = 0;

    bool holds(const Entry &p_entry, const CollisionObject &p_body) const;
    int take_slot();
};

} // namespace engine::physics
