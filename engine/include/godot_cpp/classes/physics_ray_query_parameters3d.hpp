/*
 * Carries the settings of one ray cast: its two points, a layer mask, the RIDs to leave out and
 * flags for what may count as a hit. Callers fill it and pass it by Ref to
 * PhysicsDirectSpaceState3D::intersect_ray.
 */
#pragma once

#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/classes/ref_counted.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/rid.hpp>
#include <godot_cpp/variant/typed_array.hpp>
#include <godot_cpp/variant/vector3.hpp>

namespace godot {

class PhysicsRayQueryParameters3D : public RefCounted {
    GDCLASS(PhysicsRayQueryParameters3D, RefCounted)

public:
    PhysicsRayQueryParameters3D() = default;

    // Has no arguments for the four hit flags, so a caller who wants other values sets them on the
    // returned object before the query.
    static Ref<PhysicsRayQueryParameters3D> create(const Vector3 &p_from, const Vector3 &p_to,
                                                   uint32_t p_collision_mask = 0xFFFFFFFF,
                                                   const TypedArray<RID> &p_exclude = TypedArray<RID>());

    void set_from(const Vector3 &p_from);
    Vector3 get_from() const;
    void set_to(const Vector3 &p_to);
    Vector3 get_to() const;
    void set_collision_mask(uint32_t p_collision_mask);
    uint32_t get_collision_mask() const;
    void set_exclude(const TypedArray<RID> &p_exclude);
    TypedArray<RID> get_exclude() const;
    void set_collide_with_bodies(bool p_enable);
    bool is_collide_with_bodies_enabled() const;
    void set_collide_with_areas(bool p_enable);
    bool is_collide_with_areas_enabled() const;
    void set_hit_from_inside(bool p_enable);
    bool is_hit_from_inside_enabled() const;
    void set_hit_back_faces(bool p_enable);
    bool is_hit_back_faces_enabled() const;

protected:
    static void _bind_methods();

private:
    Vector3 from;
    // An end point, not a direction with a length.
    Vector3 to;
    // All 32 bits set; matches the default argument of create(), so change both together.
    uint32_t collision_mask = 0xFFFFFFFF;
    TypedArray<RID> exclude;
    bool collide_with_bodies = true;
    bool collide_with_areas = false;
    bool hit_from_inside = false;
    bool hit_back_faces = true;
};

} // namespace godot
