#pragma once

#include <godot_cpp/classes/shape3d.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/packed_vector3_array.hpp>

namespace godot {

// Loose triangles for static and kinematic bodies (a moving rigid body leaves them out).
class ConcavePolygonShape3D : public Shape3D {
    GDCLASS(ConcavePolygonShape3D, Shape3D)

public:
    ConcavePolygonShape3D();

    // Three corners a triangle, clockwise seen from the front.
    void set_faces(const PackedVector3Array &p_faces);
    PackedVector3Array get_faces() const;
    void set_backface_collision_enabled(bool p_enabled);
    bool is_backface_collision_enabled() const;

protected:
    static void _bind_methods();

private:
    PackedVector3Array faces;
    bool backface_collision = false;

    void _update_shape();
};

} // namespace godot
