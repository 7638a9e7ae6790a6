/*
 * Takes the triangles of any mesh resource as a CSG shape. Both a different mesh and a change
 * within the current one mark the node dirty, and _build_faces reads the mesh afresh.
 */
#include <godot_cpp/classes/csg_mesh3d.hpp>

#include "core/io/watched_resource.h"
#include "scene/3d/csg_primitive_binds.h"
#include "scene/resources/primitive_mesh_faces.h"

#include <godot_cpp/classes/material.hpp>
#include <godot_cpp/classes/mesh.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

CSGMesh3D::CSGMesh3D() = default;

CSGMesh3D::~CSGMesh3D() = default;

void CSGMesh3D::set_mesh(const Ref<Mesh> &p_mesh) {
    if (mesh == p_mesh) {
        return;
    }
    // The helper gets the field itself as well as the new mesh; there is no separate assignment
    // here. The same-mesh test above keeps a repeated set from causing a rebuild.
    engine::watch_resource(mesh, p_mesh, callable_mp(this, &CSGMesh3D::_mesh_changed));
    _make_dirty();
}

Ref<Mesh> CSGMesh3D::get_mesh() const {
    return mesh;
}

void CSGMesh3D::set_material(const Ref<Material> &p_material) {
    _set_primitive_material(p_material);
}

Ref<Material> CSGMesh3D::get_material() const {
    return _get_primitive_material();
}

void CSGMesh3D::_mesh_changed() {
    _make_dirty();
}

std::vector<Vector3> CSGMesh3D::_build_faces() {
    // Without a mesh the node has no faces, which is not an error.
    return mesh.is_valid() ? engine::faces_of(**mesh) : std::vector<Vector3>();
}

void CSGMesh3D::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_mesh", "mesh"), &CSGMesh3D::set_mesh);
    ClassDB::bind_method(D_METHOD("get_mesh"), &CSGMesh3D::get_mesh);
    ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "mesh", PROPERTY_HINT_RESOURCE_TYPE, "Mesh"), "set_mesh", "get_mesh");
    engine::bind_csg_material<CSGMesh3D>();
}

} // namespace godot
