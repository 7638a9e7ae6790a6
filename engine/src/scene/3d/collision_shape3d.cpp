/*
 * Gives its parent CollisionObject3D a shape. Being parented creates a shape owner there, and
 * changes to the shape, the disabled flag or the local transform go to that owner until
 * unparenting removes it. owner_id means something only while collision_object is set, as 0 is
 * also a real id. Under any other parent the node only stores its values.
 */
#include <godot_cpp/classes/collision_shape3d.hpp>

#include <godot_cpp/classes/collision_object3d.hpp>
#include <godot_cpp/classes/shape3d.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

CollisionShape3D::CollisionShape3D() {
    // Without this Godot would not send NOTIFICATION_LOCAL_TRANSFORM_CHANGED, and moving the node
    // would not move its shape.
    set_notify_local_transform(true);
}

CollisionShape3D::~CollisionShape3D() = default;

void CollisionShape3D::_notification(int p_what) {
    switch (p_what) {
    case NOTIFICATION_PARENTED:
        collision_object = Object::cast_to<CollisionObject3D>(get_parent());
        if (collision_object != nullptr) {
            owner_id = collision_object->create_shape_owner(this);
            if (shape.is_valid()) {
                collision_object->shape_owner_add_shape(owner_id, shape);
            }
            // A new owner knows neither the transform nor the disabled flag; this sets both, also
            // on the shape just added.
            _update_in_shape_owner();
        }
        break;
    case NOTIFICATION_ENTER_TREE:
        if (collision_object != nullptr) {
            _update_in_shape_owner();
        }
        break;
    case NOTIFICATION_LOCAL_TRANSFORM_CHANGED:
        if (collision_object != nullptr) {
            _update_in_shape_owner(true);
        }
        break;
    case NOTIFICATION_UNPARENTED:
        if (collision_object != nullptr) {
            collision_object->remove_shape_owner(owner_id);
        }
        owner_id = 0;
        collision_object = nullptr;
        break;
    default:
        break;
    }
}

void CollisionShape3D::set_shape(const Ref<Shape3D> &p_shape) {
    if (p_shape == shape) {
        return;
    }
    shape = p_shape;
    if (collision_object != nullptr) {
        // The old shape goes first, so the owner holds one at most. The owner itself stays, and
        // its transform and flag pass to the new shape.
        collision_object->shape_owner_clear_shapes(owner_id);
        if (shape.is_valid()) {
            collision_object->shape_owner_add_shape(owner_id, shape);
        }
    }
}

Ref<Shape3D> CollisionShape3D::get_shape() const {
    return shape;
}

void CollisionShape3D::set_disabled(bool p_disabled) {
    disabled = p_disabled;
    if (collision_object != nullptr) {
        collision_object->shape_owner_set_disabled(owner_id, p_disabled);
    }
}

bool CollisionShape3D::is_disabled() const {
    return disabled;
}

// collision_object must not be null; the callers check it.
void CollisionShape3D::_update_in_shape_owner(bool p_transform_only) {
    collision_object->shape_owner_set_transform(owner_id, get_transform());
    if (!p_transform_only) {
        collision_object->shape_owner_set_disabled(owner_id, disabled);
    }
}

void CollisionShape3D::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_shape", "shape"), &CollisionShape3D::set_shape);
    ClassDB::bind_method(D_METHOD("get_shape"), &CollisionShape3D::get_shape);
    ClassDB::bind_method(D_METHOD("set_disabled", "enable"), &CollisionShape3D::set_disabled);
    ClassDB::bind_method(D_METHOD("is_disabled"), &CollisionShape3D::is_disabled);

    ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "shape", PROPERTY_HINT_RESOURCE_TYPE, "Shape3D"), "set_shape",
                 "get_shape");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "disabled"), "set_disabled", "is_disabled");
}

} // namespace godot
