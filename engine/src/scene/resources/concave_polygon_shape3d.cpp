/*
 * Keeps a list of triangles for collision and mirrors it into the physics server. The constructor
 * creates the server's shape; each setter then stores its value, rebuilds the server's data
 * through _update_shape() and emits changed last, so listeners run after the server was updated.
 * The stored faces and the server's triangles can differ, because a list that does not divide into
 * triangles is stored but not passed on.
 */
#include <godot_cpp/classes/concave_polygon_shape3d.hpp>

#include "scene/resources/shape3d_access.h"
#include "servers/physics_3d/physics_server.h"
#include "servers/physics_3d/triangle_mesh_data.h"

#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>

namespace godot {

ConcavePolygonShape3D::ConcavePolygonShape3D()
    : Shape3D(
          engine::physics::PhysicsServer::get_singleton().shape_create(engine::physics::ShapeType::CONCAVE_POLYGON)) {}

void ConcavePolygonShape3D::set_faces(const PackedVector3Array &p_faces) {
    faces = p_faces;
    _update_shape();
    emit_changed();
}

PackedVector3Array ConcavePolygonShape3D::get_faces() const {
    return faces;
}

void ConcavePolygonShape3D::set_backface_collision_enabled(bool p_enabled) {
    backface_collision = p_enabled;
    _update_shape();
    emit_changed();
}

bool ConcavePolygonShape3D::is_backface_collision_enabled() const {
    return backface_collision;
}

// Sends the faces and the backface flag together as one new TriangleMeshData, so changing either
// rebuilds the whole mesh. Five points leave 5 % 3 = 2 and stop at the check, while an empty list
// passes it and replaces the old triangles with none.
void ConcavePolygonShape3D::_update_shape() {
    // The bodies keep colliding with the last triangles that made sense.
    ERR_FAIL_COND_MSG(faces.size() % 3 != 0,
                      "ConcavePolygonShape3D faces need three points for each triangle; the shape keeps its last "
                      "triangles.");
    engine::Shape3DAccess::server_shape(this).set_data(std::make_shared<engine::physics::TriangleMeshData>(
        std::vector<Vector3>(faces.begin(), faces.end()), backface_collision));
}

void ConcavePolygonShape3D::_bind_methods() {
    using Self = ConcavePolygonShape3D;
    ClassDB::bind_method(D_METHOD("set_faces", "faces"), &Self::set_faces);
    ClassDB::bind_method(D_METHOD("get_faces"), &Self::get_faces);
    ClassDB::bind_method(D_METHOD("set_backface_collision_enabled", "enabled"), &Self::set_backface_collision_enabled);
    ClassDB::bind_method(D_METHOD("is_backface_collision_enabled"), &Self::is_backface_collision_enabled);

    // The editor stores the faces as "data".
    ADD_PROPERTY(PropertyInfo(Variant::PACKED_VECTOR3_ARRAY, "data", PROPERTY_HINT_NONE, "",
                              PROPERTY_USAGE_STORAGE | PROPERTY_USAGE_INTERNAL),
                 "set_faces", "get_faces");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "backface_collision"), "set_backface_collision_enabled",
                 "is_backface_collision_enabled");
}

} // namespace godot
