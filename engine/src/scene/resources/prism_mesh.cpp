/*
 * Holds the settings of a prism mesh and registers them with ClassDB. Every setter stores its
 * value and then calls request_update, so a new setter that affects the shape should do the same.
 * Negative subdivision counts are stored as 0, while the size and the place of the top edge are
 * kept as given.
 */
#include <godot_cpp/classes/prism_mesh.hpp>

#include "scene/resources/primitive_mesh_binds.h"

#include <godot_cpp/core/class_db.hpp>

namespace godot {

void PrismMesh::set_left_to_right(double p_left_to_right) {
    // Narrowed to real_t, so where that is a float, 0.1 reads back as the nearest float and not as
    // the same double.
    left_to_right = real_t(p_left_to_right);
    request_update();
}

double PrismMesh::get_left_to_right() const {
    return left_to_right;
}

void PrismMesh::set_size(const Vector3 &p_size) {
    size = p_size;
    request_update();
}

Vector3 PrismMesh::get_size() const {
    return size;
}

void PrismMesh::set_subdivide_width(int32_t p_segments) {
    subdivide_width = engine::non_negative_subdivisions(p_segments);
    request_update();
}

int32_t PrismMesh::get_subdivide_width() const {
    return subdivide_width;
}

void PrismMesh::set_subdivide_height(int32_t p_segments) {
    subdivide_height = engine::non_negative_subdivisions(p_segments);
    request_update();
}

int32_t PrismMesh::get_subdivide_height() const {
    return subdivide_height;
}

void PrismMesh::set_subdivide_depth(int32_t p_segments) {
    subdivide_depth = engine::non_negative_subdivisions(p_segments);
    request_update();
}

int32_t PrismMesh::get_subdivide_depth() const {
    return subdivide_depth;
}

void PrismMesh::_bind_methods() {
    // Methods are bound before the properties that name them, because ClassDB looks the setter and
    // getter up by name.
    ClassDB::bind_method(D_METHOD("set_left_to_right", "left_to_right"), &PrismMesh::set_left_to_right);
    ClassDB::bind_method(D_METHOD("get_left_to_right"), &PrismMesh::get_left_to_right);
    ClassDB::bind_method(D_METHOD("set_size", "size"), &PrismMesh::set_size);
    ClassDB::bind_method(D_METHOD("get_size"), &PrismMesh::get_size);
    // The range only guides the inspector; the setter accepts values outside it.
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "left_to_right", PROPERTY_HINT_RANGE, "-2.0,2.0,0.1"),
                 "set_left_to_right", "get_left_to_right");
    ADD_PROPERTY(PropertyInfo(Variant::VECTOR3, "size", PROPERTY_HINT_NONE, "suffix:m"), "set_size", "get_size");
    engine::bind_subdivisions<PrismMesh>();
}

} // namespace godot
