/*
 * Carries the settings of a ray query from a script to the space that casts the ray. The setters
 * store what they are given without checking it, and nothing is cast here:
 * PhysicsDirectSpaceState3D reads the values through the getters when the query runs. One object
 * can therefore be changed and used again for several casts.
 */
#include <godot_cpp/classes/physics_ray_query_parameters3d.hpp>

#include <godot_cpp/core/class_db.hpp>

namespace godot {

// Shortcut for the four settings that a query most often needs. The switches for bodies, areas,
// hits from inside and back faces are not touched, so they keep the class's defaults until their
// setters are called.
Ref<PhysicsRayQueryParameters3D> PhysicsRayQueryParameters3D::create(const Vector3 &p_from, const Vector3 &p_to,
                                                                     uint32_t p_collision_mask,
                                                                     const TypedArray<RID> &p_exclude) {
    Ref<PhysicsRayQueryParameters3D> parameters;
    // A new Ref is null, so the object has to be made before the setters below can be called
    // through it.
    parameters.instantiate();
    parameters->set_from(p_from);
    parameters->set_to(p_to);
    // Goes through the setters instead of the fields, so that anything later added to a setter
    // also holds for objects made here.
    parameters->set_collision_mask(p_collision_mask);
    parameters->set_exclude(p_exclude);
    return parameters;
}

void PhysicsRayQueryParameters3D::set_from(const Vector3 &p_from) {
    from = p_from;
}

Vector3 PhysicsRayQueryParameters3D::get_from() const {
    return from;
}

void PhysicsRayQueryParameters3D::set_to(const Vector3 &p_to) {
    to = p_to;
}

Vector3 PhysicsRayQueryParameters3D::get_to() const {
    return to;
}

void PhysicsRayQueryParameters3D::set_collision_mask(uint32_t p_collision_mask) {
    collision_mask = p_collision_mask;
}

uint32_t PhysicsRayQueryParameters3D::get_collision_mask() const {
    return collision_mask;
}

void PhysicsRayQueryParameters3D::set_exclude(const TypedArray<RID> &p_exclude) {
    // Godot arrays share their contents when assigned, so this stays the same list as the
    // caller's: a RID added to that array later is excluded too.
    exclude = p_exclude;
}

TypedArray<RID> PhysicsRayQueryParameters3D::get_exclude() const {
    // Hands out the shared list as well, so changing the returned array changes this query.
    return exclude;
}

void PhysicsRayQueryParameters3D::set_collide_with_bodies(bool p_enable) {
    collide_with_bodies = p_enable;
}

bool PhysicsRayQueryParameters3D::is_collide_with_bodies_enabled() const {
    return collide_with_bodies;
}

void PhysicsRayQueryParameters3D::set_collide_with_areas(bool p_enable) {
    collide_with_areas = p_enable;
}

bool PhysicsRayQueryParameters3D::is_collide_with_areas_enabled() const {
    return collide_with_areas;
}

void PhysicsRayQueryParameters3D::set_hit_from_inside(bool p_enable) {
    hit_from_inside = p_enable;
}

bool PhysicsRayQueryParameters3D::is_hit_from_inside_enabled() const {
    return hit_from_inside;
}

void PhysicsRayQueryParameters3D::set_hit_back_faces(bool p_enable) {
    hit_back_faces = p_enable;
}

bool PhysicsRayQueryParameters3D::is_hit_back_faces_enabled() const {
    return hit_back_faces;
}

// Getters of switches are bound as is_..._enabled, and the properties below name them in that
// form; a name that differs between the two leaves the property without its accessor.
void PhysicsRayQueryParameters3D::_bind_methods() {
    using Self = PhysicsRayQueryParameters3D;
    ClassDB::bind_method(D_METHOD("set_from", "from"), &Self::set_from);
    ClassDB::bind_method(D_METHOD("get_from"), &Self::get_from);
    ClassDB::bind_method(D_METHOD("set_to", "to"), &Self::set_to);
    ClassDB::bind_method(D_METHOD("get_to"), &Self::get_to);
    ClassDB::bind_method(D_METHOD("set_collision_mask", "collision_mask"), &Self::set_collision_mask);
    ClassDB::bind_method(D_METHOD("get_collision_mask"), &Self::get_collision_mask);
    ClassDB::bind_method(D_METHOD("set_exclude", "exclude"), &Self::set_exclude);
    ClassDB::bind_method(D_METHOD("get_exclude"), &Self::get_exclude);
    ClassDB::bind_method(D_METHOD("set_collide_with_bodies", "enable"), &Self::set_collide_with_bodies);
    ClassDB::bind_method(D_METHOD("is_collide_with_bodies_enabled"), &Self::is_collide_with_bodies_enabled);
    ClassDB::bind_method(D_METHOD("set_collide_with_areas", "enable"), &Self::set_collide_with_areas);
    ClassDB::bind_method(D_METHOD("is_collide_with_areas_enabled"), &Self::is_collide_with_areas_enabled);
    ClassDB::bind_method(D_METHOD("set_hit_from_inside", "enable"), &Self::set_hit_from_inside);
    ClassDB::bind_method(D_METHOD("is_hit_from_inside_enabled"), &Self::is_hit_from_inside_enabled);
    ClassDB::bind_method(D_METHOD("set_hit_back_faces", "enable"), &Self::set_hit_back_faces);
    ClassDB::bind_method(D_METHOD("is_hit_back_faces_enabled"), &Self::is_hit_back_faces_enabled);

    // With the default usage flags, unlike the properties of the direct body state, these count as
    // settings that can be stored and shown.
    ADD_PROPERTY(PropertyInfo(Variant::VECTOR3, "from"), "set_from", "get_from");
    ADD_PROPERTY(PropertyInfo(Variant::VECTOR3, "to"), "set_to", "get_to");
    // The hint shows the mask as a set of named 3D physics layers instead of a bare number.
    ADD_PROPERTY(PropertyInfo(Variant::INT, "collision_mask", PROPERTY_HINT_LAYERS_3D_PHYSICS), "set_collision_mask",
                 "get_collision_mask");
    // The hint gives the element type, since the Variant type alone only says that this is an
    // array.
    ADD_PROPERTY(PropertyInfo(Variant::ARRAY, "exclude", PROPERTY_HINT_ARRAY_TYPE, "RID"), "set_exclude",
                 "get_exclude");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "collide_with_bodies"), "set_collide_with_bodies",
                 "is_collide_with_bodies_enabled");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "collide_with_areas"), "set_collide_with_areas",
                 "is_collide_with_areas_enabled");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "hit_from_inside"), "set_hit_from_inside", "is_hit_from_inside_enabled");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "hit_back_faces"), "set_hit_back_faces", "is_hit_back_faces_enabled");
}

} // namespace godot
