/*
 * Makes a CSG box out of a size and a material. Storing a new size marks the node dirty, and its
 * triangles are worked out from the stored size in _build_faces. The material goes through the
 * helpers shared by the primitives and leaves the size alone.
 */
#include <godot_cpp/classes/csg_box3d.hpp>

#include "scene/3d/csg_primitive_binds.h"
#include "scene/resources/primitive_mesh_faces.h"

#include <godot_cpp/classes/box_mesh.hpp>
#include <godot_cpp/classes/material.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

CSGBox3D::CSGBox3D() = default;

CSGBox3D::~CSGBox3D() = default;

void CSGBox3D::set_size(const Vector3 &p_size) {
    size = p_size;
    _make_dirty();
}

Vector3 CSGBox3D::get_size() const {
    return size;
}

void CSGBox3D::set_material(const Ref<Material> &p_material) {
    _set_primitive_material(p_material);
}

Ref<Material> CSGBox3D::get_material() const {
    return _get_primitive_material();
}

// The box mesh of that size, undivided, has the same twelve triangles.
std::vector<Vector3> CSGBox3D::_build_faces() {
    // The mesh is a temporary that lives for this call only, so no state besides the size has to
    // be kept in step.
    Ref<BoxMesh> mesh;
    mesh.instantiate();
    mesh->set_size(size);
    return engine::faces_of(**mesh);
}

void CSGBox3D::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_size", "size"), &CSGBox3D::set_size);
    ClassDB::bind_method(D_METHOD("get_size"), &CSGBox3D::get_size);
    ADD_PROPERTY(PropertyInfo(Variant::VECTOR3, "size", PROPERTY_HINT_NONE, "suffix:m"), "set_size", "get_size");
    engine::bind_csg_material<CSGBox3D>();
}

} // namespace godot
