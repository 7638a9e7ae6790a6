/*
 * Holds a mesh together with one optional material per surface, and settles which material applies
 * to a surface. Setting a mesh sizes the override list to its surfaces, and the indexed accessors
 * check against that size. Property names ending in a surface index are routed to the same
 * accessors, so overrides restored by name need the mesh to be set first.
 */
#include <godot_cpp/classes/mesh_instance3d.hpp>

#include <godot_cpp/classes/material.hpp>
#include <godot_cpp/classes/mesh.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>

namespace godot {

namespace {

const char *const SURFACE_OVERRIDE_PREFIX = "surface_material_override/";

// The surface index a "surface_material_override/<index>" name stands for, or -1.
int64_t surface_of_override_property(const StringName &p_name) {
    const String name = p_name;
    // The text after the 26-character prefix is read as a number, so "surface_material_override/2"
    // gives 2.
    return name.begins_with(SURFACE_OVERRIDE_PREFIX) ? name.substr(String(SURFACE_OVERRIDE_PREFIX).length()).to_int()
                                                     : -1;
}

} // namespace

MeshInstance3D::MeshInstance3D() = default;

MeshInstance3D::~MeshInstance3D() = default;

// Without a mesh the overrides stay as they were, as in the engine: only a new mesh resizes them.
void MeshInstance3D::set_mesh(const Ref<Mesh> &p_mesh) {
    mesh = p_mesh;
    if (mesh.is_valid()) {
        // Overrides at indices the new mesh still has are kept: going from three surfaces to two
        // drops the third and leaves the first two.
        surface_override_materials.resize(mesh->get_surface_count());
    }
}

Ref<Mesh> MeshInstance3D::get_mesh() const {
    return mesh;
}

int32_t MeshInstance3D::get_surface_override_material_count() const {
    return int32_t(surface_override_materials.size());
}

void MeshInstance3D::set_surface_override_material(int32_t p_surface, const Ref<Material> &p_material) {
    ERR_FAIL_INDEX(p_surface, get_surface_override_material_count());
    surface_override_materials[p_surface] = p_material;
}

Ref<Material> MeshInstance3D::get_surface_override_material(int32_t p_surface) const {
    ERR_FAIL_INDEX_V(p_surface, get_surface_override_material_count(), Ref<Material>());
    return surface_override_materials[p_surface];
}

// Looks in turn at the node-wide override, the surface's own override and the mesh's material, and
// returns the first that is set. With a node-wide override p_surface is not checked at all;
// without one, an index out of range is reported by get_surface_override_material.
Ref<Material> MeshInstance3D::get_active_material(int32_t p_surface) const {
    if (get_material_override().is_valid()) {
        return get_material_override();
    }
    const Ref<Material> surface_material = get_surface_override_material(p_surface);
    if (surface_material.is_valid()) {
        return surface_material;
    }
    return mesh.is_valid() ? mesh->surface_get_material(p_surface) : Ref<Material>();
}

bool MeshInstance3D::_set(const StringName &p_name, const Variant &p_value) {
    const int64_t surface = surface_of_override_property(p_name);
    // Returning false tells the engine that the name is not handled here. A name without the
    // prefix arrives as -1, and an index past the last override is refused as well.
    if (surface < 0 || surface >= get_surface_override_material_count()) {
        return false;
    }
    // A value that holds no Material converts to a null Ref, which clears the override.
    set_surface_override_material(int32_t(surface), p_value);
    return true;
}

bool MeshInstance3D::_get(const StringName &p_name, Variant &r_value) const {
    const int64_t surface = surface_of_override_property(p_name);
    if (surface < 0 || surface >= get_surface_override_material_count()) {
        return false;
    }
    r_value = get_surface_override_material(int32_t(surface));
    return true;
}

void MeshInstance3D::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_mesh", "mesh"), &MeshInstance3D::set_mesh);
    ClassDB::bind_method(D_METHOD("get_mesh"), &MeshInstance3D::get_mesh);
    ClassDB::bind_method(D_METHOD("get_surface_override_material_count"),
                         &MeshInstance3D::get_surface_override_material_count);
    ClassDB::bind_method(D_METHOD("set_surface_override_material", "surface", "material"),
                         &MeshInstance3D::set_surface_override_material);
    ClassDB::bind_method(D_METHOD("get_surface_override_material", "surface"),
                         &MeshInstance3D::get_surface_override_material);
    ClassDB::bind_method(D_METHOD("get_active_material", "surface"), &MeshInstance3D::get_active_material);

    ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "mesh", PROPERTY_HINT_RESOURCE_TYPE, "Mesh"), "set_mesh", "get_mesh");
}

} // namespace godot
