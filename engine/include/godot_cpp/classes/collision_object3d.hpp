/*
 * Ties a scene node to one physics object, named by an RID that the derived class hands to the
 * constructor. Shapes are attached in two steps: create_shape_owner returns an id, and that id is
 * then used to add shapes, place them or disable them as a group. A shape thus has two numbers,
 * its place within its owner and its index over the whole object.
 */
#pragma once

#include <godot_cpp/classes/node3d.hpp>
#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/rid.hpp>
#include <godot_cpp/variant/transform3d.hpp>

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
    // Layer n is bit n - 1 of the stored value, so layer 1 is bit 0 and layer 32 is bit 31.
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
    // Turns a place within one owner into the object-wide index, which is the number
    // shape_find_owner takes.
    int32_t shape_owner_get_shape_index(uint32_t p_owner_id, int32_t p_shape_id) const;
    void shape_owner_remove_shape(uint32_t p_owner_id, int32_t p_shape_id);
    void shape_owner_clear_shapes(uint32_t p_owner_id);
    // Shape indices run over all owners' shapes in the order they were added.
    uint32_t shape_find_owner(int32_t p_shape_index) const;

protected:
    // Protected, so only a derived class can supply the physics object; there is no default
    // constructor to fall back on.
    explicit CollisionObject3D(const RID &p_rid);
    static void _bind_methods();
    void _notification(int p_what);

private:
    struct ShapeOwner {
        uint32_t id = 0;
        // Kept as a number and not a pointer, so shape_owner_get_owner has to look the object up;
        // not to be confused with id, which names this entry.
        uint64_t owner_id = 0;
        Transform3D transform;
        bool disabled = false;
        std::vector<std::pair<Ref<Shape3D>, int32_t>> shapes; // shape and its index
    };

    RID rid;
    uint32_t collision_layer = 1;
    uint32_t collision_mask = 1;
    std::vector<ShapeOwner> shape_owners;
    // Counts the shapes of all owners together.
    int32_t total_subshapes = 0;

    void _enter_space();
    // The pointer leads into the shape_owners vector, so adding or removing an owner can
    // invalidate it; look it up again afterwards.
    ShapeOwner *_find_owner(uint32_t p_owner_id);
    const ShapeOwner *_find_owner(uint32_t p_owner_id) const;
    void _remove_shape(ShapeOwner &p_owner, int32_t p_shape_id);
};

} // namespace godot
