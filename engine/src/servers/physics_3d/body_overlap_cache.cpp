/*
 * Remembers the shape pairs found with each body, so that unchanged placements need no new test.
 * begin_step() opens a step, find() either returns a body's kept pairs or opens an empty entry
 * that record() fills, and end_step() frees the entries that no find() reached. The order matters:
 * record() writes through the pointer left by the last find() that returned null.
 */
#include "servers/physics_3d/body_overlap_cache.h"

#include "servers/physics_3d/collision_object.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace engine::physics {

bool BodyOverlapCache::begin_step(const btTransform &p_area_transform, uint32_t p_area_shapes_version) {
    step++;
    entries_this_step = 0;
    open_entry = nullptr;
    if (area_known && p_area_transform == area_transform && p_area_shapes_version == area_shapes_version) {
        return false;
    }
    area_known = true;
    area_transform = p_area_transform;
    area_shapes_version = p_area_shapes_version;
    area_generation++;
    return true;
}

const std::vector<ShapePair> *BodyOverlapCache::find(const CollisionObject &p_body, int &r_slot) {
    // The number may be stale, since its slot can have been freed or given to another body. The
    // body check catches that and leads to a fresh slot. Number 3 means slots[2].
    if (r_slot <= 0 || r_slot > int(slots.size()) || slots[r_slot - 1].body != &p_body) {
        r_slot = take_slot();
    }
    entries_this_step++;
    Entry &entry = slots[r_slot - 1];
    entry.step = step;
    // A slot just taken is free, without a body.
    if (entry.body == &p_body && holds(entry, p_body)) {
        return &entry.pairs;
    }
    entry.body = &p_body;
    entry.rid = p_body.get_rid();
    entry.epoch = p_body.get_epoch();
    entry.shapes_version = p_body.get_shapes_version();
    entry.transform = p_body.get_bullet_object()->getWorldTransform();
    entry.area_generation = area_generation;
    entry.pairs.clear();
    open_entry = &entry;
    return nullptr;
}

bool BodyOverlapCache::holds(const Entry &p_entry, const CollisionObject &p_body) const {
    return p_entry.area_generation == area_generation && p_entry.rid == p_body.get_rid() &&
           p_entry.epoch == p_body.get_epoch() && p_entry.shapes_version == p_body.get_shapes_version() &&
           p_entry.transform == p_body.get_bullet_object()->getWorldTransform();
}

int BodyOverlapCache::take_slot() {
    if (free_slots.empty()) {
        slots.emplace_back();
        return int(slots.size());
    }
    const int slot = free_slots.back();
    free_slots.pop_back();
    return slot;
}

void BodyOverlapCache::record(const ShapePair &p_pair) {
    open_entry->pairs.push_back(p_pair);
}

void BodyOverlapCache::end_step() {
    open_entry = nullptr;
    // Compares slots in use with find() calls: with 5 slots, 2 of them free, and 3 calls, each
    // entry in use was reached and the sweep is skipped. This counts on one find() per body and
    // step.
    if (slots.size() - free_slots.size() == entries_this_step) {
        return;
    }
    for (size_t i = 0; i < slots.size(); i++) {
        if (slots[i].body != nullptr && slots[i].step != step) {
            slots[i].body = nullptr;
            free_slots.push_back(int(i + 1));
        }
    }
}

void BodyOverlapCache::clear() {
    slots.clear();
    free_slots.clear();
    open_entry = nullptr;
    area_known = false;
    entries_this_step = 0;
}

} // namespace engine::physics
