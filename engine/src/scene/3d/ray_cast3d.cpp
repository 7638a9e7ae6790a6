/*
 * Casts a ray on each physics tick while enabled, and keeps the outcome for the getters. The
 * internal physics notification leads to _update_raycast_state, which fills a query from the
 * node's settings, asks the world's space for a hit and stores it. Setters for the target, mask
 * and flags just change what the next cast uses, and the getters read the last stored result.
 * After moving the node or changing a setting, call force_raycast_update to see the effect before
 * the next tick.
 */
#include <godot_cpp/classes/ray_cast3d.hpp>

#include "scene/3d/collision_layer_values.h"
#include "servers/physics_3d/collision_object.h"
#include "servers/physics_3d/physics_server.h"
#include "servers/physics_3d/space.h"

#include <godot_cpp/classes/collision_object3d.hpp>
#include <godot_cpp/classes/engine.hpp>
#include <godot_cpp/classes/world3d.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/core/object.hpp>

namespace godot {

RayCast3D::RayCast3D() = default;

void RayCast3D::_notification(int p_what) {
    switch (p_what) {
    case NOTIFICATION_ENTER_TREE:
        // Rays are not cast on their own in the editor, though force_raycast_update does not check
        // for it.
        set_physics_process_internal(enabled && !Engine::get_singleton()->is_editor_hint());
        // Outside the tree _update_parent_exception does nothing, so the parent is entered in the
        // exceptions here, before the first tick.
        _update_parent_exception();
        break;
    case NOTIFICATION_EXIT_TREE:
        set_physics_process_internal(false);
        break;
    case NOTIFICATION_INTERNAL_PHYSICS_PROCESS:
        if (enabled) {
            _update_raycast_state();
        }
        break;
    default:
        break;
    }
}

void RayCast3D::_update_raycast_state() {
    // The world and its space come from the tree, so a cast made outside one fails here and leaves
    // the last result standing.
    const Ref<World3D> world = get_world_3d();
    ERR_FAIL_COND(world.is_null());
    engine::physics::Space *space = engine::physics::PhysicsServer::get_singleton().get_space(world->get_space());
    ERR_FAIL_NULL(space);
    const Transform3D global = get_global_transform();
    engine::physics::RayQuery query;
    // The target is in the node's own space, so turning or scaling the node turns or stretches the
    // ray. From an unrotated node at (0, 5, 0), a target of (0, -1, 0) casts to (0, 4, 0).
    query.from = global.origin;
    // A zero target still casts, a centimetre up.
    query.to = global.xform(target_position != Vector3() ? target_position : Vector3(0, 0.01f, 0));
    query.collision_mask = collision_mask;
    // Holds the parent body's RID as well as those added by callers.
    query.exclude = exclude;
    query.collide_with_bodies = collide_with_bodies;
    query.collide_with_areas = collide_with_areas;
    query.hit_from_inside = hit_from_inside;
    query.hit_back_faces = hit_back_faces;
    engine::physics::RayHit hit;
    collided = space->cast_ray(query, hit);
    // A miss clears what identifies the collider, but the point, normal and face index keep the
    // values of the last hit. Check is_colliding before reading them.
    if (!collided) {
        against = 0;
        against_rid = RID();
        against_shape = 0;
        return;
    }
    // The ID is kept rather than the pointer, because the collider may be freed before someone
    // asks for it.
    against = hit.object->get_instance_id();
    against_rid = hit.object->get_rid();
    against_shape = hit.shape;
    collision_point = hit.position;
    collision_normal = hit.normal;
    collision_face_index = hit.face_index;
}

// Brings the exception list in line with exclude_parent_body. It looks at the direct parent alone,
// and does nothing if that is not a CollisionObject3D.
void RayCast3D::_update_parent_exception() {
    const CollisionObject3D *parent = Object::cast_to<CollisionObject3D>(get_parent());
    if (!is_inside_tree() || parent == nullptr) {
        return;
    }
    if (exclude_parent_body) {
        add_exception_rid(parent->get_rid());
    } else {
        remove_exception_rid(parent->get_rid());
    }
}

// Casts at once, even when the ray is disabled, since it skips the enabled test that the tick
// makes. The node must be in the tree.
void RayCast3D::force_raycast_update() {
    _update_raycast_state();
}

bool RayCast3D::is_colliding() const {
    return collided;
}

Object *RayCast3D::get_collider() const {
    // An ID of 0 stands for no hit. A collider freed since the cast is no longer found by its ID,
    // so that gives null too.
    return against != 0 ? ObjectDB::get_instance(against) : nullptr;
}

RID RayCast3D::get_collider_rid() const {
    return against_rid;
}

int32_t RayCast3D::get_collider_shape() const {
    // 0 is both the first shape's index and the value after a miss, so it means something only
    // together with is_colliding.
    return against_shape;
}

Vector3 RayCast3D::get_collision_point() const {
    // Taken from the last cast that hit, not necessarily from the last cast.
    return collision_point;
}

Vector3 RayCast3D::get_collision_normal() const {
    return collision_normal;
}

int32_t RayCast3D::get_collision_face_index() const {
    return collision_face_index;
}

void RayCast3D::add_exception_rid(const RID &p_rid) {
    // Each RID is entered once at most, so a single removal is enough however often it was added.
    if (!exclude.has(p_rid)) {
        exclude.push_back(p_rid);
    }
}

void RayCast3D::add_exception(CollisionObject3D *p_node) {
    ERR_FAIL_NULL_MSG(p_node, "The passed Node must be an instance of CollisionObject3D.");
    // The list stores the body's RID and not the node, so the exception holds no reference to the
    // node.
    add_exception_rid(p_node->get_rid());
}

void RayCast3D::remove_exception_rid(const RID &p_rid) {
    exclude.erase(p_rid);
}

void RayCast3D::remove_exception(CollisionObject3D *p_node) {
    ERR_FAIL_NULL_MSG(p_node, "The passed Node must be an instance of CollisionObject3D.");
    remove_exception_rid(p_node->get_rid());
}

void RayCast3D::clear_exceptions() {
    // This drops the parent's entry as well. Entering the tree again, or turning
    // exclude_parent_body off and on, puts it back.
    exclude.clear();
}

void RayCast3D::set_enabled(bool p_enabled) {
    enabled = p_enabled;
    // Outside the tree the flag is just stored, and entering the tree starts the ticks from it.
    if (is_inside_tree() && !Engine::get_singleton()->is_editor_hint()) {
        set_physics_process_internal(p_enabled);
    }
    // No tick will refresh the result of a disabled ray, so is_colliding is reset here. The other
    // stored results keep their values.
    if (!p_enabled) {
        collided = false;
    }
}

bool RayCast3D::is_enabled() const {
    return enabled;
}

void RayCast3D::set_target_position(const Vector3 &p_point) {
    // Takes effect at the next cast. A zero vector is kept as it is; the cast replaces it with its
    // short default, not this setter.
    target_position = p_point;
}

Vector3 RayCast3D::get_target_position() const {
    return target_position;
}

void RayCast3D::set_collision_mask(uint32_t p_mask) {
    collision_mask = p_mask;
}

uint32_t RayCast3D::get_collision_mask() const {
    return collision_mask;
}

void RayCast3D::set_collision_mask_value(int32_t p_layer_number, bool p_value) {
    // The helper returns a whole new mask, which replaces the old one.
    collision_mask = engine::with_collision_layer_value(collision_mask, p_layer_number, p_value);
}

bool RayCast3D::get_collision_mask_value(int32_t p_layer_number) const {
    return engine::collision_layer_value(collision_mask, p_layer_number);
}

void RayCast3D::set_exclude_parent_body(bool p_mask) {
    // An unchanged value leaves the exception list alone, including an entry for the parent that a
    // caller added or removed by hand.
    if (exclude_parent_body == p_mask) {
        return;
    }
    // Must be stored before the call below, which reads it to choose between adding and removing
    // the parent.
    exclude_parent_body = p_mask;
    _update_parent_exception();
}

bool RayCast3D::get_exclude_parent_body() const {
    return exclude_parent_body;
}

void RayCast3D::set_collide_with_areas(bool p_enable) {
    // Areas and bodies are separate switches, both passed on with the query, so a ray can look for
    // either kind, for both or for neither.
    collide_with_areas = p_enable;
}

bool RayCast3D::is_collide_with_areas_enabled() const {
    return collide_with_areas;
}

void RayCast3D::set_collide_with_bodies(bool p_enable) {
    collide_with_bodies = p_enable;
}

bool RayCast3D::is_collide_with_bodies_enabled() const {
    return collide_with_bodies;
}

void RayCast3D::set_hit_from_inside(bool p_enable) {
    hit_from_inside = p_enable;
}

bool RayCast3D::is_hit_from_inside_enabled() const {
    return hit_from_inside;
}

void RayCast3D::set_hit_back_faces(bool p_enable) {
    hit_back_faces = p_enable;
}

bool RayCast3D::is_hit_back_faces_enabled() const {
    return hit_back_faces;
}

void RayCast3D::set_debug_shape_custom_color(const Color &p_debug_shape_custom_color) {
    debug_shape_custom_color = p_debug_shape_custom_color;
}

Color RayCast3D::get_debug_shape_custom_color() const {
    return debug_shape_custom_color;
}

void RayCast3D::set_debug_shape_thickness(int32_t p_debug_shape_thickness) {
    debug_shape_thickness = p_debug_shape_thickness;
}

int32_t RayCast3D::get_debug_shape_thickness() const {
    return debug_shape_thickness;
}

void RayCast3D::_bind_methods() {
    using Self = RayCast3D;
    // Scripts call methods by these strings, so changing one breaks its callers even though the
    // C++ still builds.
    ClassDB::bind_method(D_METHOD("set_enabled", "enabled"), &Self::set_enabled);
    ClassDB::bind_method(D_METHOD("is_enabled"), &Self::is_enabled);
    ClassDB::bind_method(D_METHOD("set_target_position", "local_point"), &Self::set_target_position);
    ClassDB::bind_method(D_METHOD("get_target_position"), &Self::get_target_position);
    ClassDB::bind_method(D_METHOD("is_colliding"), &Self::is_colliding);
    ClassDB::bind_method(D_METHOD("force_raycast_update"), &Self::force_raycast_update);
    ClassDB::bind_method(D_METHOD("get_collider"), &Self::get_collider);
    ClassDB::bind_method(D_METHOD("get_collider_rid"), &Self::get_collider_rid);
    ClassDB::bind_method(D_METHOD("get_collider_shape"), &Self::get_collider_shape);
    ClassDB::bind_method(D_METHOD("get_collision_point"), &Self::get_collision_point);
    ClassDB::bind_method(D_METHOD("get_collision_normal"), &Self::get_collision_normal);
    ClassDB::bind_method(D_METHOD("get_collision_face_index"), &Self::get_collision_face_index);
    ClassDB::bind_method(D_METHOD("add_exception_rid", "rid"), &Self::add_exception_rid);
    ClassDB::bind_method(D_METHOD("add_exception", "node"), &Self::add_exception);
    ClassDB::bind_method(D_METHOD("remove_exception_rid", "rid"), &Self::remove_exception_rid);
    ClassDB::bind_method(D_METHOD("remove_exception", "node"), &Self::remove_exception);
    ClassDB::bind_method(D_METHOD("clear_exceptions"), &Self::clear_exceptions);
    ClassDB::bind_method(D_METHOD("set_collision_mask", "mask"), &Self::set_collision_mask);
    ClassDB::bind_method(D_METHOD("get_collision_mask"), &Self::get_collision_mask);
    ClassDB::bind_method(D_METHOD("set_collision_mask_value", "layer_number", "value"),
                         &Self::set_collision_mask_value);
    ClassDB::bind_method(D_METHOD("get_collision_mask_value", "layer_number"), &Self::get_collision_mask_value);
    ClassDB::bind_method(D_METHOD("set_exclude_parent_body", "mask"), &Self::set_exclude_parent_body);
    ClassDB::bind_method(D_METHOD("get_exclude_parent_body"), &Self::get_exclude_parent_body);
    ClassDB::bind_method(D_METHOD("set_collide_with_areas", "enable"), &Self::set_collide_with_areas);
    ClassDB::bind_method(D_METHOD("is_collide_with_areas_enabled"), &Self::is_collide_with_areas_enabled);
    ClassDB::bind_method(D_METHOD("set_collide_with_bodies", "enable"), &Self::set_collide_with_bodies);
    ClassDB::bind_method(D_METHOD("is_collide_with_bodies_enabled"), &Self::is_collide_with_bodies_enabled);
    ClassDB::bind_method(D_METHOD("set_hit_from_inside", "enable"), &Self::set_hit_from_inside);
    ClassDB::bind_method(D_METHOD("is_hit_from_inside_enabled"), &Self::is_hit_from_inside_enabled);
    ClassDB::bind_method(D_METHOD("set_hit_back_faces", "enable"), &Self::set_hit_back_faces);
    ClassDB::bind_method(D_METHOD("is_hit_back_faces_enabled"), &Self::is_hit_back_faces_enabled);
    ClassDB::bind_method(D_METHOD("set_debug_shape_custom_color", "debug_shape_custom_color"),
                         &Self::set_debug_shape_custom_color);
    ClassDB::bind_method(D_METHOD("get_debug_shape_custom_color"), &Self::get_debug_shape_custom_color);
    ClassDB::bind_method(D_METHOD("set_debug_shape_thickness", "debug_shape_thickness"),
                         &Self::set_debug_shape_thickness);
    ClassDB::bind_method(D_METHOD("get_debug_shape_thickness"), &Self::get_debug_shape_thickness);

    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "enabled"), "set_enabled", "is_enabled");
    // The property's name is shorter than that of its methods. Scenes are saved with the property
    // name, so it has to stay as it is for them to load.
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "exclude_parent"), "set_exclude_parent_body", "get_exclude_parent_body");
    ADD_PROPERTY(PropertyInfo(Variant::VECTOR3, "target_position", PROPERTY_HINT_NONE, "suffix:m"),
                 "set_target_position", "get_target_position");
    // The layers hint makes the editor show the mask as a grid of layer switches instead of a bare
    // number.
    ADD_PROPERTY(PropertyInfo(Variant::INT, "collision_mask", PROPERTY_HINT_LAYERS_3D_PHYSICS), "set_collision_mask",
                 "get_collision_mask");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "hit_from_inside"), "set_hit_from_inside", "is_hit_from_inside_enabled");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "hit_back_faces"), "set_hit_back_faces", "is_hit_back_faces_enabled");
    // The group takes in the properties registered after it, up to the next group. Its second
    // argument is the prefix that the inspector leaves off their names.
    ADD_GROUP("Collide With", "collide_with");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "collide_with_areas"), "set_collide_with_areas",
                 "is_collide_with_areas_enabled");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "collide_with_bodies"), "set_collide_with_bodies",
                 "is_collide_with_bodies_enabled");
    ADD_GROUP("Debug Shape", "debug_shape");
    ADD_PROPERTY(PropertyInfo(Variant::COLOR, "debug_shape_custom_color"), "set_debug_shape_custom_color",
                 "get_debug_shape_custom_color");
    // The range limits the editor's input alone; set_debug_shape_thickness stores what a script
    // passes without clamping it.
    ADD_PROPERTY(PropertyInfo(Variant::INT, "debug_shape_thickness", PROPERTY_HINT_RANGE, "1,5"),
                 "set_debug_shape_thickness", "get_debug_shape_thickness");
}

} // namespace godot
