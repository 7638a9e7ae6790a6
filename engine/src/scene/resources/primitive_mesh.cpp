#include <godot_cpp/classes/primitive_mesh.hpp>

#include "scene/resources/primitive_mesh_faces.h"

#include <godot_cpp/classes/material.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>

namespace godot {

PrimitiveMesh::PrimitiveMesh() = default;

PrimitiveMesh::~PrimitiveMesh() = default;

int32_t PrimitiveMesh::_get_surface_count() const {
    return 1;
}

Array PrimitiveMesh::_surface_get_arrays(int32_t p_index) const {
    ERR_FAIL_INDEX_V(p_index, 1, Array());
    Array arrays;
    arrays.resize(ARRAY_MAX);
    arrays[ARRAY_VERTEX] = get_faces();
    return arrays;
}

void PrimitiveMesh::_surface_set_material(int32_t p_index, const Ref<Material> &p_material) {
    ERR_FAIL_INDEX(p_index, 1);
    set_material(p_material);
}

AABB PrimitiveMesh::_get_aabb() const {
    return engine::bounds_of(engine::faces_of(*this));
}

Ref<Material> PrimitiveMesh::_surface_get_material(int32_t p_index) const {
    ERR_FAIL_INDEX_V(p_index, 1, Ref<Material>());
    return material;
}

void PrimitiveMesh::set_material(const Ref<Material> &p_material) {
    material = p_material;
    emit_changed();
}

Ref<Material> PrimitiveMesh::get_material() const {
    return material;
}

void PrimitiveMesh::request_update() {
    emit_changed();
}

void PrimitiveMesh::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_material", "material"), &PrimitiveMesh::set_material);
    ClassDB::bind_method(D_METHOD("get_material"), &PrimitiveMesh::get_material);
    ClassDB::bind_method(D_METHOD("request_update"), &PrimitiveMesh::request_update);

    ADD_PROPERTY(
        PropertyInfo(Variant::OBJECT, "material", PROPERTY_HINT_RESOURCE_TYPE, "BaseMaterial3D,ShaderMaterial"),
        "set_material", "get_material");
}

} // namespace godot
