/*
 * Presents a shape generated from parameters as a mesh with exactly one surface and one material.
 * The surface arrays and bounds are worked out from the shape's triangles on each request and not
 * cached here, so a parameter change needs no rebuild: it just emits the changed signal, and users
 * ask again.
 */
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

// Fills in the vertex array alone and leaves the other entries null. Without an index array, the
// vertices are read three at a time, one triple per triangle, so shared corners are repeated.
Array PrimitiveMesh::_surface_get_arrays(int32_t p_index) const {
    ERR_FAIL_INDEX_V(p_index, 1, Array());
    Array arrays;
    // An Array starts empty, so it needs its full length before a slot can be assigned, and
    // readers expect an entry for each array type.
    arrays.resize(ARRAY_MAX);
    arrays[ARRAY_VERTEX] = get_faces();
    return arrays;
}

// Goes through `set_material`, so the surface's material and the mesh's are one and the same, and
// either route emits the signal.
void PrimitiveMesh::_surface_set_material(int32_t p_index, const Ref<Material> &p_material) {
    ERR_FAIL_INDEX(p_index, 1);
    set_material(p_material);
}

AABB PrimitiveMesh::_get_aabb() const {
    // A default box, all zeros, means no custom one is set, and the bounds are then measured from
    // the faces. Any other value wins, even one without volume: a box at (1, 0, 0) of size zero is
    // returned as it is.
    return custom_aabb != AABB() ? custom_aabb : engine::bounds_of(engine::faces_of(*this));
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

void PrimitiveMesh::set_custom_aabb(const AABB &p_aabb) {
    custom_aabb = p_aabb;
    emit_changed();
}

AABB PrimitiveMesh::get_custom_aabb() const {
    return custom_aabb;
}

// Changes to the generated shape go through `request_update`, whereas the material and custom box,
// which leave the triangles alone, emit the signal directly.
void PrimitiveMesh::set_flip_faces(bool p_flip_faces) {
    flip_faces = p_flip_faces;
    request_update();
}

bool PrimitiveMesh::get_flip_faces() const {
    return flip_faces;
}

void PrimitiveMesh::set_add_uv2(bool p_add_uv2) {
    add_uv2 = p_add_uv2;
    request_update();
}

bool PrimitiveMesh::get_add_uv2() const {
    return add_uv2;
}

void PrimitiveMesh::set_uv2_padding(double p_uv2_padding) {
    uv2_padding = real_t(p_uv2_padding);
    request_update();
}

double PrimitiveMesh::get_uv2_padding() const {
    return uv2_padding;
}

// Also bound for scripts. As nothing is cached in this class, telling users to fetch the mesh
// again is all an update takes.
void PrimitiveMesh::request_update() {
    emit_changed();
}

void PrimitiveMesh::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_material", "material"), &PrimitiveMesh::set_material);
    ClassDB::bind_method(D_METHOD("get_material"), &PrimitiveMesh::get_material);
    ClassDB::bind_method(D_METHOD("request_update"), &PrimitiveMesh::request_update);
    ClassDB::bind_method(D_METHOD("set_custom_aabb", "aabb"), &PrimitiveMesh::set_custom_aabb);
    ClassDB::bind_method(D_METHOD("get_custom_aabb"), &PrimitiveMesh::get_custom_aabb);
    ClassDB::bind_method(D_METHOD("set_flip_faces", "flip_faces"), &PrimitiveMesh::set_flip_faces);
    ClassDB::bind_method(D_METHOD("get_flip_faces"), &PrimitiveMesh::get_flip_faces);
    ClassDB::bind_method(D_METHOD("set_add_uv2", "add_uv2"), &PrimitiveMesh::set_add_uv2);
    ClassDB::bind_method(D_METHOD("get_add_uv2"), &PrimitiveMesh::get_add_uv2);
    ClassDB::bind_method(D_METHOD("set_uv2_padding", "uv2_padding"), &PrimitiveMesh::set_uv2_padding);
    ClassDB::bind_method(D_METHOD("get_uv2_padding"), &PrimitiveMesh::get_uv2_padding);

    // The hint limits what the inspector offers; the setter accepts any Material, or null to
    // remove it.
    ADD_PROPERTY(
        PropertyInfo(Variant::OBJECT, "material", PROPERTY_HINT_RESOURCE_TYPE, "BaseMaterial3D,ShaderMaterial"),
        "set_material", "get_material");
    ADD_PROPERTY(PropertyInfo(Variant::AABB, "custom_aabb", PROPERTY_HINT_NONE, "suffix:m"), "set_custom_aabb",
                 "get_custom_aabb");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "flip_faces"), "set_flip_faces", "get_flip_faces");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "add_uv2"), "set_add_uv2", "get_add_uv2");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "uv2_padding", PROPERTY_HINT_RANGE, "0,10,0.01,or_greater"),
                 "set_uv2_padding", "get_uv2_padding");
}

} // namespace godot
