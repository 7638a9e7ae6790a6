#pragma once

#include <godot_cpp/classes/collision_object3d.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/typed_array.hpp>

namespace godot {

// Not solid: reports the bodies on its mask's layers that overlap it.
class Area3D : public CollisionObject3D {
    GDCLASS(Area3D, CollisionObject3D)

public:
    Area3D();

    void set_monitoring(bool p_enable);
    bool is_monitoring() const;
    void set_monitorable(bool p_enable);
    bool is_monitorable() const;

    TypedArray<Node3D> get_overlapping_bodies() const;
    bool has_overlapping_bodies() const;
    bool overlaps_body(Node *p_body) const;

protected:
    static void _bind_methods();
    void _notification(int p_what);

private:
    bool monitoring = true;
    bool monitorable = true;
};

} // namespace godot
