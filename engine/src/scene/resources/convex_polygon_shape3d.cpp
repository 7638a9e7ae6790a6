/*
 * Keeps a set of points and mirrors it into the physics server as a convex hull. The constructor
 * creates the server's shape; set_points() stores the points, replaces the server's data and emits
 * changed last, so listeners run after the server was updated.
 */
#include <godot_cpp/classes/convex_polygon_shape3d.hpp>

#include "scene/resources/shape3d_access.h"
#include "servers/physics_3d/convex_hull_data.h"
#include "servers/physics_3d/physics_server.h"

#include <godot_cpp/core/class_db.hpp>

namespace godot {

ConvexPolygonShape3D::ConvexPolygonShape3D()
    : Shape3D(
          engine::physics::PhysicsServer::get_singleton().shape_create(engine::physics::ShapeType::CONVEX_POLYGON)) {}

void ConvexPolygonShape3D::set_points(const PackedVector3Array &p_points) {
    points = p_points;
    _update_shape();
    emit_changed();
}

PackedVector3Array ConvexPolygonShape3D::get_points() const {
    return points;
}

// Builds a whole new hull from a copy of the points each time. An empty list is passed on like any
// other.
void ConvexPolygonShape3D::_update_shape() {
    engine::Shape3DAccess::server_shape(this).set_data(
        std::make_shared<engine::physics::ConvexHullData>(std::vector<Vector3>(points.begin(), points.end())));
}

void ConvexPolygonShape3D::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_points", "points"), &ConvexPolygonShape3D::set_points);
    ClassDB::bind_method(D_METHOD("get_points"), &ConvexPolygonShape3D::get_points);

    ADD_PROPERTY(PropertyInfo(Variant::PACKED_VECTOR3_ARRAY, "points"), "set_points", "get_points");
}

} // namespace godot
