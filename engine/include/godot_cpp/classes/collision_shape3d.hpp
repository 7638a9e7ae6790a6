#pragma once

#include <godot_cpp/classes/node3d.hpp>
#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

class CollisionObject3D;
class Shape3D;

// Gives its parent collision object a shape owner holding its shape at its local transform.
class CollisionShape3D : public Node3D {
    GDCLASS(CollisionShape3D, Node3D)

public:
    CollisionShape3D();
    ~CollisionShape3D() override;

    void set_shape(const Ref<Shape3D> &p_shape);
    Ref<Shape3D> get_shape() const;
    void set_disabled(bool p_disabled);
    bool is_disabled() const;

protected:
    static void _bind_methods();
    void _notification(int p_what);

private:
    Ref<Shape3D> shape;
    CollisionObject3D *collision_object = nullptr;
    uint32_t owner_id = 0;
    bool disabled = false;

    void _update_in_shape_owner(bool p_transform_only = false);
};

} // namespace godot
