/*
 * Ties a 3D node to its object in the physics server: the node's transform, layers and shapes are
 * pushed to the object behind rid, which joins the world's space when the node enters a world and
 * leaves it on exit. Shapes are grouped under shape owners, each with one transform and one
 * disabled flag for its shapes. The server knows the shapes by one flat index, so each owner keeps
 * that index beside its shape, and adding or removing a shape must change the server's list, the
 * stored indices and total_subshapes together.
 */
#include <godot_cpp/classes/collision_object3d.hpp>

#include "scene/3d/collision_layer_values.h"
#include "scene/resources/shape3d_access.h"
#include "servers/physics_3d/collision_object.h"
#include "servers/physics_3d/physics_server.h"
#include "servers/physics_3d/space.h"

#include <godot_cpp/classes/shape3d.hpp>
#include <godot_cpp/classes/world3d.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/core/object.hpp>

#include <algorithm>

namespace godot {

namespace {

// The result is dereferenced unchecked, so p_rid must name a collision object that the server
// still holds.
engine::physics::CollisionObject &physics_object(const RID &p_rid) {
    return *engine::physics::PhysicsServer::get_singleton().get_collision_object(p_rid);
}

} // namespace

// Takes over a server object that the derived class has already created; the destructor frees it.
// The instance id lets the server's object be traced back to this node.
CollisionObject3D::CollisionObject3D(const RID &p_rid) : rid(p_rid) {
    physics_object(rid).set_instance_id(get_instance_id());
    // Without this the node gets no NOTIFICATION_TRANSFORM_CHANGED, and the body would stay behind
    // when the node moves.
    set_notify_transform(true);
}

CollisionObject3D::~CollisionObject3D() {
    engine::physics::PhysicsServer::get_singleton().free(rid);
}

void CollisionObject3D::_notification(int p_what) {
    switch (p_what) {
    case NOTIFICATION_ENTER_WORLD:
        _enter_space();
        break;
    case NOTIFICATION_TRANSFORM_CHANGED:
        physics_object(rid).set_transform(get_global_transform());
        break;
    case NOTIFICATION_EXIT_WORLD:
        // The object has no space if _enter_space stopped at one of its checks, and then there is
        // nothing to leave.
        if (engine::physics::Space *space = physics_object(rid).get_space()) {
            space->remove_object(&physics_object(rid));
        }
        break;
    default:
        break;
    }
}

void CollisionObject3D::_enter_space() {
    const Ref<World3D> world = get_world_3d();
    ERR_FAIL_COND(world.is_null());
    engine::physics::Space *space = engine::physics::PhysicsServer::get_singleton().get_space(world->get_space());
    ERR_FAIL_NULL(space);
    engine::physics::CollisionObject &object = physics_object(rid);
    // The transform goes in before the object joins the space, so that it does not appear there at
    // an outdated place.
    object.set_transform(get_global_transform());
    space->add_object(&object);
}

// ---- layers ----

void CollisionObject3D::set_collision_layer(uint32_t p_layer) {
    // The node keeps its own copy, which the getter and the per-layer setters read; both copies
    // must change together.
    collision_layer = p_layer;
    physics_object(rid).set_collision_layer(p_layer);
}

uint32_t CollisionObject3D::get_collision_layer() const {
    return collision_layer;
}

void CollisionObject3D::set_collision_mask(uint32_t p_mask) {
    collision_mask = p_mask;
    physics_object(rid).set_collision_mask(p_mask);
}

uint32_t CollisionObject3D::get_collision_mask() const {
    return collision_mask;
}

void CollisionObject3D::set_collision_layer_value(int32_t p_layer_number, bool p_value) {
    // Goes through the full setter so that the server hears of the change too. With bits 0b0001,
    // setting layer 3 gives 0b0101; a layer number out of range sends the old bits again.
    set_collision_layer(engine::with_collision_layer_value(collision_layer, p_layer_number, p_value));
}

bool CollisionObject3D::get_collision_layer_value(int32_t p_layer_number) const {
    return engine::collision_layer_value(collision_layer, p_layer_number);
}

void CollisionObject3D::set_collision_mask_value(int32_t p_layer_number, bool p_value) {
    set_collision_mask(engine::with_collision_layer_value(collision_mask, p_layer_number, p_value));
}

bool CollisionObject3D::get_collision_mask_value(int32_t p_layer_number) const {
    return engine::collision_layer_value(collision_mask, p_layer_number);
}

RID CollisionObject3D::get_rid() const {
    return rid;
}

// ---- shape owners ----

uint32_t CollisionObject3D::create_shape_owner(Object *p_owner) {
    ShapeOwner owner;
    // New owners go to the back with the highest id plus one, so ids rise along the list: after
    // owners 0, 1 and 2, removing 1 makes the next id 3. Removing the last owner frees its id for
    // the next one created.
    owner.id = shape_owners.empty() ? 0 : shape_owners.back().id + 1;
    // The owner is held by instance id and not by pointer, so it may be freed before this entry
    // is; 0 stands for no owner.
    owner.owner_id = p_owner != nullptr ? p_owner->get_instance_id() : 0;
    shape_owners.push_back(std::move(owner));
    return shape_owners.back().id;
}

void CollisionObject3D::remove_shape_owner(uint32_t p_owner_id) {
    ERR_FAIL_NULL(_find_owner(p_owner_id));
    // The shapes must go while the entry still exists: this takes them off the server and moves
    // the other owners' indices down. Erasing the entry alone would leave its shapes on the server
    // with no owner.
    shape_owner_clear_shapes(p_owner_id);
    shape_owners.erase(std::find_if(shape_owners.begin(), shape_owners.end(),
                                    [p_owner_id](const ShapeOwner &p_owner) { return p_owner.id == p_owner_id; }));
}

void CollisionObject3D::shape_owner_set_transform(uint32_t p_owner_id, const Transform3D &p_transform) {
    ShapeOwner *owner = _find_owner(p_owner_id);
    ERR_FAIL_NULL(owner);
    // Stored as well as sent, since shapes added later take their transform from the owner.
    owner->transform = p_transform;
    for (const auto &[shape, index] : owner->shapes) {
        physics_object(rid).set_shape_transform(index, p_transform);
    }
}

Transform3D CollisionObject3D::shape_owner_get_transform(uint32_t p_owner_id) const {
    const ShapeOwner *owner = _find_owner(p_owner_id);
    ERR_FAIL_NULL_V(owner, Transform3D());
    return owner->transform;
}

Object *CollisionObject3D::shape_owner_get_owner(uint32_t p_owner_id) const {
    const ShapeOwner *owner = _find_owner(p_owner_id);
    ERR_FAIL_NULL_V(owner, nullptr);
    // Looked up on each call, so an owner object that has been freed gives null, not a dangling
    // pointer.
    return ObjectDB::get_instance(owner->owner_id);
}

void CollisionObject3D::shape_owner_set_disabled(uint32_t p_owner_id, bool p_disabled) {
    ShapeOwner *owner = _find_owner(p_owner_id);
    ERR_FAIL_NULL(owner);
    // Kept even when the owner has no shapes yet; shape_owner_add_shape passes it on with each new
    // shape.
    owner->disabled = p_disabled;
    for (const auto &[shape, index] : owner->shapes) {
        physics_object(rid).set_shape_disabled(index, p_disabled);
    }
}

bool CollisionObject3D::is_shape_owner_disabled(uint32_t p_owner_id) const {
    const ShapeOwner *owner = _find_owner(p_owner_id);
    ERR_FAIL_NULL_V(owner, false);
    return owner->disabled;
}

void CollisionObject3D::shape_owner_add_shape(uint32_t p_owner_id, const Ref<Shape3D> &p_shape) {
    ShapeOwner *owner = _find_owner(p_owner_id);
    ERR_FAIL_NULL(owner);
    ERR_FAIL_COND(p_shape.is_null());
    engine::physics::Shape *shape =
        engine::physics::PhysicsServer::get_singleton().get_shape(engine::Shape3DAccess::get_rid(p_shape.ptr()));
    // The last check before anything changes: a failure up to here leaves the server's list and
    // the owner's as they were.
    ERR_FAIL_NULL(shape);
    physics_object(rid).add_shape(shape, owner->transform, owner->disabled);
    // The new shape's index is the count before it was added, which relies on the server putting
    // new shapes at the end: with 3 shapes present it gets index 3 and the count becomes 4. The
    // Ref keeps the shape resource alive while the owner lists it.
    owner->shapes.emplace_back(p_shape, total_subshapes);
    total_subshapes++;
}

int32_t CollisionObject3D::shape_owner_get_shape_count(uint32_t p_owner_id) const {
    const ShapeOwner *owner = _find_owner(p_owner_id);
    ERR_FAIL_NULL_V(owner, 0);
    return int32_t(owner->shapes.size());
}

Ref<Shape3D> CollisionObject3D::shape_owner_get_shape(uint32_t p_owner_id, int32_t p_shape_id) const {
    const ShapeOwner *owner = _find_owner(p_owner_id);
    ERR_FAIL_NULL_V(owner, Ref<Shape3D>());
    ERR_FAIL_INDEX_V(p_shape_id, int32_t(owner->shapes.size()), Ref<Shape3D>());
    return owner->shapes[p_shape_id].first;
}

// Turns a position within one owner into the server's flat index. If owner A holds indices 0 and 2
// and owner B holds 1, then A's shape 1 is index 2. An unknown owner or position gives -1.
int32_t CollisionObject3D::shape_owner_get_shape_index(uint32_t p_owner_id, int32_t p_shape_id) const {
    const ShapeOwner *owner = _find_owner(p_owner_id);
    ERR_FAIL_NULL_V(owner, -1);
    ERR_FAIL_INDEX_V(p_shape_id, int32_t(owner->shapes.size()), -1);
    return owner->shapes[p_shape_id].second;
}

void CollisionObject3D::shape_owner_remove_shape(uint32_t p_owner_id, int32_t p_shape_id) {
    ShapeOwner *owner = _find_owner(p_owner_id);
    ERR_FAIL_NULL(owner);
    ERR_FAIL_INDEX(p_shape_id, int32_t(owner->shapes.size()));
    _remove_shape(*owner, p_shape_id);
}

void CollisionObject3D::shape_owner_clear_shapes(uint32_t p_owner_id) {
    ShapeOwner *owner = _find_owner(p_owner_id);
    ERR_FAIL_NULL(owner);
    while (!owner->shapes.empty()) {
        // Removes from the front until none are left, as each removal shortens the list and may
        // renumber what remains.
        _remove_shape(*owner, 0);
    }
}

// The reverse of shape_owner_get_shape_index: searches every owner for the flat index. An index
// out of range is reported and gives UINT32_MAX.
uint32_t CollisionObject3D::shape_find_owner(int32_t p_shape_index) const {
    ERR_FAIL_INDEX_V(p_shape_index, total_subshapes, UINT32_MAX);
    for (const ShapeOwner &owner : shape_owners) {
        for (const auto &[shape, index] : owner.shapes) {
            if (index == p_shape_index) {
                return owner.id;
            }
        }
    }
    return UINT32_MAX;
}

CollisionObject3D::ShapeOwner *CollisionObject3D::_find_owner(uint32_t p_owner_id) {
    // Reuses the const search; casting the const away is sound because this object is not const
    // here.
    return const_cast<ShapeOwner *>(static_cast<const CollisionObject3D *>(this)->_find_owner(p_owner_id));
}

const CollisionObject3D::ShapeOwner *CollisionObject3D::_find_owner(uint32_t p_owner_id) const {
    auto found = std::find_if(shape_owners.begin(), shape_owners.end(),
                              [p_owner_id](const ShapeOwner &p_owner) { return p_owner.id == p_owner_id; });
    // Points into the shape_owners vector, so it must not be kept across creating or removing an
    // owner, either of which can move the entries.
    return found != shape_owners.end() ? &*found : nullptr;
}

// Removes one shape from the server and its owner; callers must have checked p_shape_id. For
// example, with A holding indices 0 and 2 and B holding 1 and 3, removing B's first shape leaves A
// with 0 and 1 and B with 2, and the next shape added gets 3.
void CollisionObject3D::_remove_shape(ShapeOwner &p_owner, int32_t p_shape_id) {
    // Later shapes move down one index, as the server's list closes the gap.
    const int32_t removed = p_owner.shapes[p_shape_id].second;
    physics_object(rid).remove_shape(removed);
    p_owner.shapes.erase(p_owner.shapes.begin() + p_shape_id);
    // Goes through all the owners, not just p_owner, because they share one run of indices.
    for (ShapeOwner &owner : shape_owners) {
        for (auto &[shape, index] : owner.shapes) {
            if (index > removed) {
                index--;
            }
        }
    }
    total_subshapes--;
}

// The names bound here are those scripts call, and the properties at the end find their setters
// and getters by these names, so renaming one means changing both places.
void CollisionObject3D::_bind_methods() {
    using Self = CollisionObject3D;
    ClassDB::bind_method(D_METHOD("set_collision_layer", "layer"), &Self::set_collision_layer);
    ClassDB::bind_method(D_METHOD("get_collision_layer"), &Self::get_collision_layer);
    ClassDB::bind_method(D_METHOD("set_collision_mask", "mask"), &Self::set_collision_mask);
    ClassDB::bind_method(D_METHOD("get_collision_mask"), &Self::get_collision_mask);
    ClassDB::bind_method(D_METHOD("set_collision_layer_value", "layer_number", "value"),
                         &Self::set_collision_layer_value);
    ClassDB::bind_method(D_METHOD("get_collision_layer_value", "layer_number"), &Self::get_collision_layer_value);
    ClassDB::bind_method(D_METHOD("set_collision_mask_value", "layer_number", "value"),
                         &Self::set_collision_mask_value);
    ClassDB::bind_method(D_METHOD("get_collision_mask_value", "layer_number"), &Self::get_collision_mask_value);
    ClassDB::bind_method(D_METHOD("get_rid"), &Self::get_rid);
    ClassDB::bind_method(D_METHOD("create_shape_owner", "owner"), &Self::create_shape_owner);
    ClassDB::bind_method(D_METHOD("remove_shape_owner", "owner_id"), &Self::remove_shape_owner);
    ClassDB::bind_method(D_METHOD("shape_owner_set_transform", "owner_id", "transform"),
                         &Self::shape_owner_set_transform);
    ClassDB::bind_method(D_METHOD("shape_owner_get_transform", "owner_id"), &Self::shape_owner_get_transform);
    ClassDB::bind_method(D_METHOD("shape_owner_get_owner", "owner_id"), &Self::shape_owner_get_owner);
    ClassDB::bind_method(D_METHOD("shape_owner_set_disabled", "owner_id", "disabled"), &Self::shape_owner_set_disabled);
    ClassDB::bind_method(D_METHOD("is_shape_owner_disabled", "owner_id"), &Self::is_shape_owner_disabled);
    ClassDB::bind_method(D_METHOD("shape_owner_add_shape", "owner_id", "shape"), &Self::shape_owner_add_shape);
    ClassDB::bind_method(D_METHOD("shape_owner_get_shape_count", "owner_id"), &Self::shape_owner_get_shape_count);
    ClassDB::bind_method(D_METHOD("shape_owner_get_shape", "owner_id", "shape_id"), &Self::shape_owner_get_shape);
    ClassDB::bind_method(D_METHOD("shape_owner_get_shape_index", "owner_id", "shape_id"),
                         &Self::shape_owner_get_shape_index);
    ClassDB::bind_method(D_METHOD("shape_owner_remove_shape", "owner_id", "shape_id"), &Self::shape_owner_remove_shape);
    ClassDB::bind_method(D_METHOD("shape_owner_clear_shapes", "owner_id"), &Self::shape_owner_clear_shapes);
    ClassDB::bind_method(D_METHOD("shape_find_owner", "shape_index"), &Self::shape_find_owner);

    // Properties whose names start with this prefix are shown under the Collision heading in the
    // inspector.
    ADD_GROUP("Collision", "collision_");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "collision_layer", PROPERTY_HINT_LAYERS_3D_PHYSICS), "set_collision_layer",
                 "get_collision_layer");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "collision_mask", PROPERTY_HINT_LAYERS_3D_PHYSICS), "set_collision_mask",
                 "get_collision_mask");
}

} // namespace godot
