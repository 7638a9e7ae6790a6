#pragma once

#include <godot_cpp/classes/node3d.hpp>
#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/rid.hpp>
#include <godot_cpp/variant/transform3d.hpp>
#include <godot_cpp/variant/typed_array.hpp>

#include <utility>
#include <vector>

namespace godot {

class Shape3D;

// A node with a physics object: its layers, its mask and its shapes, grouped by owner as the engine does.
class CollisionObject3D : public Node3D {
    GDCLASS(CollisionObject3D, Node3D)

public:
    ~CollisionObject3D() override;

    void set_collision_layer(uint32_t p_layer);
    uint32_t get_collision_layer() const;
    void set_collision_mask(uint32_t p_mask);
    uint32_t get_collision_mask() const;
    // Layer numbers run from 1 to 32.
    void set_collision_layer_value(int32_t p_layer_number, bool p_value);
    bool get_collision_layer_value(int32_t p_layer_number) const;
    void set_collision_mask_value(int32_t p_layer_number, bool p_value);
    bool get_collision_mask_value(int32_t p_layer_number) const;

    RID get_rid() const;

    uint32_t create_shape_owner(Object *p_owner);
    void remove_shape_owner(uint32_t p_owner_id);
    void shape_owner_set_transform(uint32_t p_owner_id, const Transform3D &p_transform);
    Transform3D shape_owner_get_transform(uint32_t p_owner_id) const;
    Object *shape_owner_get_owner(uint32_t p_owner_id) const;
    void shape_owner_set_disabled(uint32_t p_owner_id, bool p_disabled);
    bool is_shape_owner_disabled(uint32_t p_owner_id) const;
    void shape_owner_add_shape(uint32_t p_owner_id, const Ref<Shape3D> &p_shape);
    int32_t shape_owner_get_shape_count(uint32_t p_owner_id) const;
    Ref<Shape3D> shape_owner_get_shape(uint32_t p_owner_id, int32_t p_shape_id) const;
    int32_t shape_owner_get_shape_index(uint32_t p_owner_id, int32_t p_shape_id) const;
    void shape_owner_remove_shape(uint32_t p_owner_id, int32_t p_shape_id);
    void shape_owner_clear_shapes(uint32_t p_owner_id);
    // Shape indices run over all owners' shapes in the order they were added.
    uint32_t shape_find_owner(int32_t p_shape_index) const;

    // Engine side: the physics server reports a shape pair of this object that started or stopped touching.
    void _report_shape_pair(bool p_touching, const RID &p_body_rid, uint64_t p_body_id, int32_t p_body_shape,
                            int32_t p_local_shape);

protected:
    explicit CollisionObject3D(const RID &p_rid);
    static void _bind_methods();
    // The body_* signals that areas and contact-monitoring bodies emit.
    static void _bind_body_signals(const StringName &p_class);
    void _notification(int p_what);

    // Drops every reported body, with the exit signals when asked (an area leaving the tree).
    void _forget_reported_bodies(bool p_emit_exits);
    TypedArray<Node3D> _get_reported_bodies() const;
    bool _is_body_reported(const Node *p_body) const;

private:
    struct ShapeOwner {
        uint32_t id = 0;
        uint64_t owner_id = 0;
        Transform3D transform;
        bool disabled = false;
        std::vector<std::pair<Ref<Shape3D>, int32_t>> shapes; // shape and its index
    };
    // A body reported through the signals, with the (body shape, local shape) pairs that touch.
    struct ReportedBody {
        uint64_t id = 0;
        RID rid;
        std::vector<std::pair<int32_t, int32_t>> shapes;
    };

    RID rid;
    uint32_t collision_layer = 1;
    uint32_t collision_mask = 1;
    std::vector<ShapeOwner> shape_owners;
    int32_t total_subshapes = 0;
    std::vector<ReportedBody> reported_bodies;

    void _enter_space();
    ShapeOwner *_find_owner(uint32_t p_owner_id);
    const ShapeOwner *_find_owner(uint32_t p_owner_id) const;
    void _remove_shape(ShapeOwner &p_owner, int32_t p_shape_id);
    ReportedBody *_find_reported_body(uint64_t p_id);
    void _on_reported_body_exiting_tree(uint64_t p_id);
};

} // namespace godot
