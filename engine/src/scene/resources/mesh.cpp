#include <godot_cpp/classes/mesh.hpp>

#include "scene/resources/primitive_mesh_faces.h"

#include <godot_cpp/classes/material.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

int32_t Mesh::_get_surface_count() const {
    return 0;
}

Array Mesh::_surface_get_arrays(int32_t) const {
    return Array();
}

uint32_t Mesh::_surface_get_primitive_type(int32_t) const {
    return PRIMITIVE_TRIANGLES;
}

void Mesh::_surface_set_material(int32_t, const Ref<Material> &) {}

Ref<Material> Mesh::_surface_get_material(int32_t) const {
    return Ref<Material>();
}

AABB Mesh::_get_aabb() const {
    return AABB();
}

void Mesh::set_lightmap_size_hint(const Vector2i &p_size) {
    lightmap_size_hint = p_size;
}

Vector2i Mesh::get_lightmap_size_hint() const {
    return lightmap_size_hint;
}

AABB Mesh::get_aabb() const {
    return _get_aabb();
}

PackedVector3Array Mesh::get_faces() const {
    PackedVector3Array faces;
    for (const Vector3 &point : engine::faces_of(*this)) {
        faces.push_back(point);
    }
    return faces;
}

int32_t Mesh::get_surface_count() const {
    return _get_surface_count();
}

Array Mesh::surface_get_arrays(int32_t p_surf_idx) const {
    return _surface_get_arrays(p_surf_idx);
}

void Mesh::surface_set_material(int32_t p_surf_idx, const Ref<Material> &p_material) {
    _surface_set_material(p_surf_idx, p_material);
}

Ref<Material> Mesh::surface_get_material(int32_t p_surf_idx) const {
    return _surface_get_material(p_surf_idx);
}

void Mesh::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_lightmap_size_hint", "size"), &Mesh::set_lightmap_size_hint);
    ClassDB::bind_method(D_METHOD("get_lightmap_size_hint"), &Mesh::get_lightmap_size_hint);
    ClassDB::bind_method(D_METHOD("get_aabb"), &Mesh::get_aabb);
    ClassDB::bind_method(D_METHOD("get_faces"), &Mesh::get_faces);
    ClassDB::bind_method(D_METHOD("get_surface_count"), &Mesh::get_surface_count);
    ClassDB::bind_method(D_METHOD("surface_get_arrays", "surf_idx"), &Mesh::surface_get_arrays);
    ClassDB::bind_method(D_METHOD("surface_set_material", "surf_idx", "material"), &Mesh::surface_set_material);
    ClassDB::bind_method(D_METHOD("surface_get_material", "surf_idx"), &Mesh::surface_get_material);

    ADD_PROPERTY(PropertyInfo(Variant::VECTOR2I, "lightmap_size_hint"), "set_lightmap_size_hint",
                 "get_lightmap_size_hint");
}

} // namespace godot
