/*
 * Answers surface queries by forwarding each public method to its underscored counterpart, whose
 * versions here are the defaults: no surfaces and a null material.
 */
#include <godot_cpp/classes/mesh.hpp>

#include <godot_cpp/classes/material.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

int32_t Mesh::_get_surface_count() const {
    return 0;
}

Ref<Material> Mesh::_surface_get_material(int32_t) const {
    // Null for any index, in keeping with a surface count of 0.
    return Ref<Material>();
}

int32_t Mesh::get_surface_count() const {
    return _get_surface_count();
}

Ref<Material> Mesh::surface_get_material(int32_t p_surf_idx) const {
    return _surface_get_material(p_surf_idx);
}

void Mesh::_bind_methods() {
    ClassDB::bind_method(D_METHOD("get_surface_count"), &Mesh::get_surface_count);
    ClassDB::bind_method(D_METHOD("surface_get_material", "surf_idx"), &Mesh::surface_get_material);
}

} // namespace godot
