#pragma once

#include <godot_cpp/classes/node.hpp>
#include <godot_cpp/variant/basis.hpp>
#include <godot_cpp/variant/quaternion.hpp>
#include <godot_cpp/variant/transform3d.hpp>
#include <godot_cpp/variant/vector3.hpp>

#include <vector>

namespace godot {

class World3D;

class Node3D : public Node {
    GDCLASS(Node3D, Node)

public:
    static const int NOTIFICATION_TRANSFORM_CHANGED = 2000;
    static const int NOTIFICATION_ENTER_WORLD = 41;
    static const int NOTIFICATION_EXIT_WORLD = 42;
    static const int NOTIFICATION_VISIBILITY_CHANGED = 43;
    static const int NOTIFICATION_LOCAL_TRANSFORM_CHANGED = 44;

    Node3D() = default;

    void set_transform(const Transform3D &p_local);
    Transform3D get_transform() const;
    void set_position(const Vector3 &p_position);
    Vector3 get_position() const;
    void set_basis(const Basis &p_basis);
    Basis get_basis() const;
    void set_quaternion(const Quaternion &p_quaternion);
    Quaternion get_quaternion() const;
    // Euler angles in radians, YXZ order.
    void set_rotation(const Vector3 &p_euler_radians);
    Vector3 get_rotation() const;
    void set_rotation_degrees(const Vector3 &p_euler_degrees);
    Vector3 get_rotation_degrees() const;
    void set_scale(const Vector3 &p_scale);
    Vector3 get_scale() const;

    // The global transform needs the node inside the tree, as in the engine.
    void set_global_transform(const Transform3D &p_global);
    Transform3D get_global_transform() const;
    void set_global_position(const Vector3 &p_position);
    Vector3 get_global_position() const;
    void set_global_basis(const Basis &p_basis);
    Basis get_global_basis() const;
    void set_global_rotation(const Vector3 &p_euler_radians);
    Vector3 get_global_rotation() const;
    Node3D *get_parent_node_3d() const;
    // The world of the viewport the node is in; it needs the node inside the tree.
    Ref<World3D> get_world_3d() const;

    void rotate(const Vector3 &p_axis, double p_angle);
    void rotate_object_local(const Vector3 &p_axis, double p_angle);
    void rotate_x(double p_angle);
    void rotate_y(double p_angle);
    void rotate_z(double p_angle);
    // In the node's own frame, so scale and rotation apply to the offset.
    void translate(const Vector3 &p_offset);
    void global_translate(const Vector3 &p_offset);
    void look_at(const Vector3 &p_target, const Vector3 &p_up = Vector3(0, 1, 0));
    Vector3 to_local(const Vector3 &p_global_point) const;
    Vector3 to_global(const Vector3 &p_local_point) const;

    void set_notify_transform(bool p_enabled);
    bool is_transform_notification_enabled() const;
    void set_notify_local_transform(bool p_enabled);
    bool is_local_transform_notification_enabled() const;
    void set_ignore_transform_notification(bool p_ignore);

    void set_visible(bool p_visible);
    bool is_visible() const;
    bool is_visible_in_tree() const;
    void show();
    void hide();

protected:
    static void _bind_methods();
    void _notification(int p_what);

private:
    Transform3D local_transform;
    mutable Transform3D global_transform;
    // Euler angles and scale as last set, so a rotation reads back as written.
    mutable Vector3 euler_rotation;
    mutable Vector3 scale = Vector3(1, 1, 1);
    mutable bool global_dirty = true;
    mutable bool euler_and_scale_dirty = false;
    Node3D *parent_3d = nullptr;
    // The Node3D children in the tree, in the order they entered it: transform changes walk these.
    std::vector<Node3D *> children_3d;
    bool notify_transform = false;
    bool notify_local_transform = false;
    bool ignore_notification = false;
    bool visible = true;

    void _local_transform_changed();
    void _propagate_transform_changed();
    void _mark_branch_dirty();
    void _notify_branch_transform_changed();
    void _propagate_visibility_changed();
    void _update_euler_and_scale() const;
    void _rebuild_basis_from_euler_and_scale();
};

} // namespace godot
