/*
 * Holds the parameters of a flat rectangular mesh and exposes them as properties. Each setter
 * stores its value and then calls request_update, which signals the change. No geometry is built
 * here: plane_faces reads the getters when faces are wanted, so the order in which properties are
 * set does not matter.
 */
#include <godot_cpp/classes/plane_mesh.hpp>

#include "scene/resources/primitive_mesh_binds.h"

#include <godot_cpp/core/class_db.hpp>

namespace godot {

void PlaneMesh::set_size(const Vector2 &p_size) {
    size = p_size;
    request_update();
}

Vector2 PlaneMesh::get_size() const {
    return size;
}

void PlaneMesh::set_subdivide_width(int32_t p_subdivide) {
    // Negative counts are stored as 0. A count of 3 cuts the side into four strips, and 0 leaves
    // it as one.
    subdivide_width = engine::non_negative_subdivisions(p_subdivide);
    request_update();
}

int32_t PlaneMesh::get_subdivide_width() const {
    return subdivide_width;
}

void PlaneMesh::set_subdivide_depth(int32_t p_subdivide) {
    // Depth divides the side measured by size.y, as width divides the one measured by size.x.
    subdivide_depth = engine::non_negative_subdivisions(p_subdivide);
    request_update();
}

int32_t PlaneMesh::get_subdivide_depth() const {
    return subdivide_depth;
}

void PlaneMesh::set_center_offset(const Vector3 &p_offset) {
    // The offset is in the mesh's own axes and is added after the corners are placed, so changing
    // the orientation does not turn it.
    center_offset = p_offset;
    request_update();
}

Vector3 PlaneMesh::get_center_offset() const {
    return center_offset;
}

void PlaneMesh::set_orientation(Orientation p_orientation) {
    orientation = p_orientation;
    request_update();
}

PlaneMesh::Orientation PlaneMesh::get_orientation() const {
    return orientation;
}

void PlaneMesh::_bind_methods() {
    // Accessors are bound before the properties below, because property registration looks them up
    // by name.
    ClassDB::bind_method(D_METHOD("set_size", "size"), &PlaneMesh::set_size);
    ClassDB::bind_method(D_METHOD("get_size"), &PlaneMesh::get_size);
    ClassDB::bind_method(D_METHOD("set_subdivide_width", "subdivide"), &PlaneMesh::set_subdivide_width);
    ClassDB::bind_method(D_METHOD("get_subdivide_width"), &PlaneMesh::get_subdivide_width);
    ClassDB::bind_method(D_METHOD("set_subdivide_depth", "subdivide"), &PlaneMesh::set_subdivide_depth);
    ClassDB::bind_method(D_METHOD("get_subdivide_depth"), &PlaneMesh::get_subdivide_depth);
    ClassDB::bind_method(D_METHOD("set_center_offset", "offset"), &PlaneMesh::set_center_offset);
    ClassDB::bind_method(D_METHOD("get_center_offset"), &PlaneMesh::get_center_offset);
    ClassDB::bind_method(D_METHOD("set_orientation", "orientation"), &PlaneMesh::set_orientation);
    ClassDB::bind_method(D_METHOD("get_orientation"), &PlaneMesh::get_orientation);

    // The hint guides the editor's input alone. Values above 100 are accepted, and the lower limit
    // is enforced by the setters.
    const char *const subdivide_hint = "0,100,1,or_greater";
    ADD_PROPERTY(PropertyInfo(Variant::VECTOR2, "size", PROPERTY_HINT_NONE, "suffix:m"), "set_size", "get_size");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "subdivide_width", PROPERTY_HINT_RANGE, subdivide_hint),
                 "set_subdivide_width", "get_subdivide_width");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "subdivide_depth", PROPERTY_HINT_RANGE, subdivide_hint),
                 "set_subdivide_depth", "get_subdivide_depth");
    ADD_PROPERTY(PropertyInfo(Variant::VECTOR3, "center_offset", PROPERTY_HINT_NONE, "suffix:m"), "set_center_offset",
                 "get_center_offset");
    // The names are matched to enum values by position, so their order must follow FACE_X, FACE_Y,
    // FACE_Z.
    ADD_PROPERTY(PropertyInfo(Variant::INT, "orientation", PROPERTY_HINT_ENUM, "Face X,Face Y,Face Z"),
                 "set_orientation", "get_orientation");

    BIND_ENUM_CONSTANT(FACE_X);
    BIND_ENUM_CONSTANT(FACE_Y);
    BIND_ENUM_CONSTANT(FACE_Z);
}

} // namespace godot
