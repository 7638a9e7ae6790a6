/*
 * Keeps a collision shape as bare points, with no faces or winding to supply, since a convex hull
 * does not depend on the order of its points.
 */
#pragma once

#include <godot_cpp/classes/shape3d.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/packed_vector3_array.hpp>

namespace godot {

// The convex hull of its points.
class ConvexPolygonShape3D : public Shape3D {
    GDCLASS(ConvexPolygonShape3D, Shape3D)

public:
    ConvexPolygonShape3D();

    void set_points(const PackedVector3Array &p_points);
    PackedVector3Array get_points() const;

protected:
    static void _bind_methods();

private:
    PackedVector3Array points;

    void _update_shape();
};

} // namespace godot
