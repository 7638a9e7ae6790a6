/*
 * Holds the settings of a box mesh and exposes them to scripts: its size and a subdivision count
 * for each axis. Each setter stores its value first and then calls request_update(), so an update
 * works from the new value.
 */
#include <godot_cpp/classes/box_mesh.hpp>

#include "scene/resources/primitive_mesh_binds.h"

#include <godot_cpp/core/class_db.hpp>

namespace godot {

void BoxMesh::set_size(const Vector3 &p_size) {
    size = p_size;
    request_update();
}

Vector3 BoxMesh::get_size() const {
    return size;
}

void BoxMesh::set_subdivide_width(int32_t p_subdivide) {
    // What is stored, and so what the getter returns, is the helper's result rather than the raw
    // argument. Height and depth do the same.
    subdivide_width = engine::non_negative_subdivisions(p_subdivide);
    request_update();
}

int32_t BoxMesh::get_subdivide_width() const {
    return subdivide_width;
}

void BoxMesh::set_subdivide_height(int32_t p_subdivide) {
    subdivide_height = engine::non_negative_subdivisions(p_subdivide);
    request_update();
}

int32_t BoxMesh::get_subdivide_height() const {
    return subdivide_height;
}

void BoxMesh::set_subdivide_depth(int32_t p_subdivide) {
    subdivide_depth = engine::non_negative_subdivisions(p_subdivide);
    request_update();
}

int32_t BoxMesh::get_subdivide_depth() const {
    return subdivide_depth;
}

void BoxMesh::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_size", "size"), &BoxMesh::set_size);
    ClassDB::bind_method(D_METHOD("get_size"), &BoxMesh::get_size);
    ADD_PROPERTY(PropertyInfo(Variant::VECTOR3, "size", PROPERTY_HINT_NONE, "suffix:m"), "set_size", "get_size");
    engine::bind_subdivisions<BoxMesh>();
}

} // namespace godot
