#pragma once

#include <godot_cpp/classes/object.hpp>
#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/dictionary.hpp>
#include <godot_cpp/variant/rid.hpp>

namespace engine::physics {
struct DirectStateAccess;
} // namespace engine::physics

namespace godot {

class PhysicsRayQueryParameters3D;

// Queries on a physics space, valid while the space lives.
class PhysicsDirectSpaceState3D : public Object {
    GDCLASS(PhysicsDirectSpaceState3D, Object)
    friend struct ::engine::physics::DirectStateAccess;

public:
    PhysicsDirectSpaceState3D() = default;

    // The closest hit as position, normal, collider, collider_id, rid and shape; empty when nothing is hit.
    Dictionary intersect_ray(const Ref<PhysicsRayQueryParameters3D> &p_parameters);

protected:
    static void _bind_methods();

private:
    RID space;
};

} // namespace godot
