#pragma once

#include <godot_cpp/classes/shape3d.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/plane.hpp>

namespace godot {

// An endless plane, solid behind it, for static and kinematic bodies.
class WorldBoundaryShape3D : public Shape3D {
    GDCLASS(WorldBoundaryShape3D, Shape3D)

public:
    WorldBoundaryShape3D();

    void set_plane(const Plane &p_plane);
    Plane get_plane() const;

protected:
    static void _bind_methods();

private:
    Plane plane = Plane(0, 1, 0, 0);

    void _update_shape();
};

} // namespace godot
