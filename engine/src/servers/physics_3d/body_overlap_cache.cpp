#include "servers/physics_3d/body_overlap_cache.h"

#include "servers/physics_3d/collision_object.h"

#include <BulletCollision/CollisionDispatch/btCollisionObject.h>

namespace engine::physics {

void BodyOverlapCache::begin_step(const btTransform &p_area_transform, uint32_t p_area_shapes_version) {
    step++;
    entries_this_step = 0;
    open_entry = nullptr;
    if (!(p_area_transform == area_transform) || p_area_shapes_version != area_shapes_version) {
        area_transform = p_area_transform;
        area_shapes_version = p_area_shapes_version;
        area_generation++;
    }
}

const std::vector<ShapePair> *BodyOverlapCache::find(const CollisionObject &p_body) {
    const auto found = entries.find(&p_body);
    if (found == entries.end()) {
        return nullptr;
    }
    Entry &entry = found->second;
    if (entry.area_generation != area_generation || entry.rid != p_body.get_rid() ||
        entry.epoch != p_body.get_epoch() || entry.shapes_version != p_body.get_shapes_version() ||
        !(entry.transform == p_body.get_bullet_object()->getWorldTransform())) {
        return nullptr;
    }
    entry.step = step;
    entries_this_step++;
    return &entry.pairs;
}

void BodyOverlapCache::open(const CollisionObject &p_body) {
    Entry &entry = entries[&p_body];
    entry.rid = p_body.get_rid();
    entry.epoch = p_body.get_epoch();
    entry.shapes_version = p_body.get_shapes_version();
    entry.transform = p_body.get_bullet_object()->getWorldTransform();
    entry.area_generation = area_generation;
    entry.step = step;
    entry.pairs.clear();
    entries_this_step++;
    open_entry = &entry;
}

void BodyOverlapCache::record(const ShapePair &p_pair) {
    open_entry->pairs.push_back(p_pair);
}

void BodyOverlapCache::end_step() {
    open_entry = nullptr;
    if (entries.size() == entries_this_step) {
        return;
    }
    for (auto entry = entries.begin(); entry != entries.end();) {
        entry = entry->second.step == step ? std::next(entry) : entries.erase(entry);
    }
}

void BodyOverlapCache::clear() {
    entries.clear();
    open_entry = nullptr;
    entries_this_step = 0;
}

} // namespace engine::physics
