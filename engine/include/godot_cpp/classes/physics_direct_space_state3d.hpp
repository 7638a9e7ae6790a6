#pragma once

#include <godot_cpp/classes/object.hpp>
#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/variant/dictionary.hpp>
#include <godot_cpp/variant/rid.hpp>

namespace godot {

class PhysicsRayQueryParameters3D;

// Queries on a physics space, valid while the space lives.
class PhysicsDirectSpaceState3D : public Object {
    GDCLASS(PhysicsDirectSpaceState3D, Object)

public:
    PhysicsDirectSpaceState3D() = default;

    // The closest hit as position, normal, collider, collider_id, rid and shape; empty when nothing is hit.
    Dictionary intersect_ray(const Ref<PhysicsRayQueryParameters3D> &p_parameters);

    // Engine side: the space the queries run in.
    void _set_space(const RID &p_space);

protected:
    static void _bind_methods();

private:
    RID space;
};

} // namespace godot
