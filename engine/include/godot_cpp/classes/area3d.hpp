#pragma once

#include <godot_cpp/classes/collision_object3d.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/rid.hpp>
#include <godot_cpp/variant/typed_array.hpp>

#include <cstdint>
#include <memory>

namespace engine {
class ReportedBodies;
} // namespace engine

namespace godot {

class Node;
class Node3D;

// Not solid: reports the bodies on its mask's layers that overlap it.
class Area3D : public CollisionObject3D {
    GDCLASS(Area3D, CollisionObject3D)

public:
    Area3D();
    ~Area3D() override;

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
    std::unique_ptr<engine::ReportedBodies> bodies;

    // The physics server's monitor callback, at the flush.
    void _body_inout(int32_t p_status, const RID &p_body, uint64_t p_instance, int32_t p_body_shape,
                     int32_t p_area_shape);
    void _body_exiting_tree(uint64_t p_id);
};

} // namespace godot
