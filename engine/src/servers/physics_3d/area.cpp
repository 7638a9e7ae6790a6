/*
 * Keeps a Bullet object that takes part in collision without pushing back, and turns the shape
 * pairs found on it in each step into begin and end events for a callback. A step starts with
 * begin_overlaps, which places the child shapes. For each body, add_known_overlaps then reuses an
 * earlier result, or returns false so that new tests feed add_overlap. end_overlaps closes the
 * step and hands over the events, which report passes to the callback.
 */
#include "servers/physics_3d/area.h"

#include "servers/physics_3d/bullet_math.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>
#include <BulletDynamics/Dynamics/btDiscreteDynamicsWorld.h>

namespace engine::physics {

Area::Area(const godot::RID &p_rid)
    : CollisionObject(p_rid, Kind::AREA), object(std::make_unique<btCollisionObject>()) {
    object->setCollisionShape(get_compound());
    object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_NO_CONTACT_RESPONSE);
    // Bullet skips pairs of two inactive objects; an area must see static bodies too.
    object->forceActivationState(DISABLE_DEACTIVATION);
    // The base class gets a plain pointer; the unique_ptr here keeps ownership.
    set_bullet_object(object.get());
}

Area::~Area() = default;

bool Area::is_dynamic() const {
    return false;
}

void Area::set_monitoring(bool p_enable) {
    monitoring = p_enable;
    if (!monitoring) {
        overlaps.clear();
        known_overlaps.clear();
    }
}

bool Area::is_monitoring() const {
    return monitoring;
}

void Area::set_monitor_callback(const godot::Callable &p_callback) {
    monitor_callback = p_callback;
}

void Area::begin_overlaps() {
    overlaps.begin_step();
    // Left as they were while the area stays where it was.
    if (!monitoring || !known_overlaps.begin_step(object->getWorldTransform(), get_shapes_version())) {
        return;
    }
    placed_children.clear();
    for (int32_t i = 0; i < get_child_count(); i++) {
        placed_children.push_back(PlacedChild{get_placed_child(i), get_child_world_box(i), get_child_shape_index(i)});
    }
}

const std::vector<Area::PlacedChild> &Area::get_placed_children() const {
    return placed_children;
}

// Null from the cache means the body must be tested again, while an empty list is a known result:
// true, with nothing to test.
bool Area::add_known_overlaps(const CollisionObject &p_body, int &r_slot) {
    const std::vector<ShapePair> *known = known_overlaps.find(p_body, r_slot);
    if (known == nullptr) {
        return false;
    }
    overlaps.add_all(*known);
    return true;
}

// The tracker needs the pair for this step's events, the cache to answer add_known_overlaps later.
void Area::add_overlap(const ShapePair &p_pair) {
    overlaps.add(p_pair);
    known_overlaps.record(p_pair);
}

void Area::end_overlaps(std::vector<ShapePairEvent> &r_events) {
    overlaps.end_step(get_rid(), get_epoch(), r_events);
    known_overlaps.end_step();
}

void Area::report(const ShapePairEvent &p_event, uint64_t p_body_id) const {
    // A freed node is never called.
    if (monitor_callback.is_valid()) {
        // A pair that stopped touching has touching false, so the callback gets status 1.
        const int32_t status = p_event.touching ? AREA_BODY_ADDED : AREA_BODY_REMOVED;
        monitor_callback.call(status, p_event.pair.other, p_body_id, p_event.pair.other_shape,
                              p_event.pair.local_shape);
    }
}

void Area::add_to_world(btDiscreteDynamicsWorld &p_world) {
    p_world.addCollisionObject(object.get());
}

void Area::remove_from_world(btDiscreteDynamicsWorld &p_world) {
    p_world.removeCollisionObject(object.get());
}

void Area::forget_touches() {
    overlaps.clear();
    known_overlaps.clear();
}

// The teleport flag makes no difference: an area moves at once, and in a world its bounding box
// must follow.
void Area::transform_set(bool) {
    object->setWorldTransform(to_bullet(get_unscaled_transform()));
    if (btDiscreteDynamicsWorld *world = get_world()) {
        world->updateSingleAabb(object.get());
    }
}

} // namespace engine::physics
