/*
 * Supplies what the parametric meshes share: a single surface, one material for it, and a change
 * signal that shape setters raise through request_update.
 */
#include <godot_cpp/classes/primitive_mesh.hpp>

#include <godot_cpp/classes/material.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>

namespace godot {

PrimitiveMesh::PrimitiveMesh() = default;

PrimitiveMesh::~PrimitiveMesh() = default;

int32_t PrimitiveMesh::_get_surface_count() const {
    return 1;
}

Ref<Material> PrimitiveMesh::_surface_get_material(int32_t p_index) const {
    // Index 0 is the sole valid surface, matching the count above. Others report an error and give
    // a null material.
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
    // Nothing is rebuilt here; listeners to the changed signal must read the shape again.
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
