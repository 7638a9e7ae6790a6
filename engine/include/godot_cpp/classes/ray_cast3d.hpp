#pragma once

#include <godot_cpp/classes/node3d.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/array.hpp>
#include <godot_cpp/variant/color.hpp>
#include <godot_cpp/variant/rid.hpp>
#include <godot_cpp/variant/vector3.hpp>

namespace godot {

class CollisionObject3D;

// A ray from the node to target_position (in the node's space), cast in every physics frame on its internal
// physics processing; what it found stays until the next cast.
class RayCast3D : public Node3D {
    GDCLASS(RayCast3D, Node3D)

public:
    RayCast3D();

    void set_enabled(bool p_enabled);
    bool is_enabled() const;
    void set_target_position(const Vector3 &p_point);
    Vector3 get_target_position() const;
    void set_collision_mask(uint32_t p_mask);
    uint32_t get_collision_mask() const;
    // Layer numbers run from 1 to 32.
    void set_collision_mask_value(int32_t p_layer_number, bool p_value);
    bool get_collision_mask_value(int32_t p_layer_number) const;
    void set_exclude_parent_body(bool p_mask);
    bool get_exclude_parent_body() const;
    void set_collide_with_areas(bool p_enable);
    bool is_collide_with_areas_enabled() const;
    void set_collide_with_bodies(bool p_enable);
    bool is_collide_with_bodies_enabled() const;
    void set_hit_from_inside(bool p_enable);
    bool is_hit_from_inside_enabled() const;
    void set_hit_back_faces(bool p_enable);
    bool is_hit_back_faces_enabled() const;
    // Kept: nothing is drawn.
    void set_debug_shape_custom_color(const Color &p_debug_shape_custom_color);
    Color get_debug_shape_custom_color() const;
    void set_debug_shape_thickness(int32_t p_debug_shape_thickness);
    int32_t get_debug_shape_thickness() const;

    // Casts now, with the world as the last physics step left it.
    void force_raycast_update();
    bool is_colliding() const;
    // Null once the collider is freed.
    Object *get_collider() const;
    RID get_collider_rid() const;
    int32_t get_collider_shape() const;
    Vector3 get_collision_point() const;
    Vector3 get_collision_normal() const;
    int32_t get_collision_face_index() const;

    void add_exception_rid(const RID &p_rid);
    void add_exception(CollisionObject3D *p_node);
    void remove_exception_rid(const RID &p_rid);
    void remove_exception(CollisionObject3D *p_node);
    void clear_exceptions();

protected:
    static void _bind_methods();
    void _notification(int p_what);

private:
    bool enabled = true;
    Vector3 target_position = Vector3(0, -1, 0);
    uint32_t collision_mask = 1;
    bool exclude_parent_body = true;
    bool collide_with_areas = false;
    bool collide_with_bodies = true;
    bool hit_from_inside = false;
    bool hit_back_faces = true;
    Color debug_shape_custom_color = Color(0, 0, 0, 1);
    int32_t debug_shape_thickness = 2;
    // RIDs the ray does not hit.
    Array exclude;

    bool collided = false;
    uint64_t against = 0;
    RID against_rid;
    int32_t against_shape = 0;
    Vector3 collision_point;
    Vector3 collision_normal;
    int32_t collision_face_index = -1;

    void _update_raycast_state();
    void _update_parent_exception();
};

} // namespace godot
