/*
 * Gives meshes their common interface and derives collision shapes from their geometry. The public
 * surface and bounds methods forward to the underscore methods, which a concrete mesh overrides;
 * the defaults here describe a mesh without surfaces. create_trimesh_shape works from the
 * triangles of get_faces, while create_convex_shape reads the vertex arrays surface by surface.
 */
#include <godot_cpp/classes/mesh.hpp>

#include "scene/resources/primitive_mesh_faces.h"
#include "servers/physics_3d/convex_hull_data.h"

#include <godot_cpp/classes/concave_polygon_shape3d.hpp>
#include <godot_cpp/classes/convex_polygon_shape3d.hpp>
#include <godot_cpp/classes/material.hpp>
#include <godot_cpp/core/class_db.hpp>

#include <set>
#include <tuple>
#include <vector>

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

// By default the material is dropped, which matches the null that _surface_get_material returns.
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

// The triangles come from engine::faces_of, not from the surface arrays read here; this method
// only repacks the points, in the same order.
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

// The index is passed on unchecked, so range checks are up to the override.
Array Mesh::surface_get_arrays(int32_t p_surf_idx) const {
    return _surface_get_arrays(p_surf_idx);
}

void Mesh::surface_set_material(int32_t p_surf_idx, const Ref<Material> &p_material) {
    _surface_set_material(p_surf_idx, p_material);
}

Ref<Material> Mesh::surface_get_material(int32_t p_surf_idx) const {
    return _surface_get_material(p_surf_idx);
}

// Returns a null reference when the mesh has no faces, so callers must test the result before
// using it.
Ref<ConcavePolygonShape3D> Mesh::create_trimesh_shape() const {
    const PackedVector3Array faces = get_faces();
    if (faces.is_empty()) {
        return Ref<ConcavePolygonShape3D>();
    }
    Ref<ConcavePolygonShape3D> shape;
    shape.instantiate();
    shape->set_faces(faces);
    return shape;
}

// Collects the vertices of the surfaces and, if either flag is set, reduces them to the corners of
// their hull. With both flags false the points go in as they are, duplicates included. Unlike
// create_trimesh_shape, an empty mesh still gives a shape, one with no points.
Ref<ConvexPolygonShape3D> Mesh::create_convex_shape(bool p_clean, bool p_simplify) const {
    std::vector<Vector3> vertices;
    for (int32_t i = 0; i < get_surface_count(); i++) {
        const Array arrays = surface_get_arrays(i);
        // Only an array with all ARRAY_MAX slots is indexed. The empty array of the default
        // _surface_get_arrays therefore yields a nil Variant, and the type check below skips that
        // surface.
        const Variant positions = arrays.size() == ARRAY_MAX ? arrays[ARRAY_VERTEX] : Variant();
        if (positions.get_type() == Variant::PACKED_VECTOR3_ARRAY) {
            const PackedVector3Array surface_vertices = positions;
            vertices.insert(vertices.end(), surface_vertices.begin(), surface_vertices.end());
        }
    }
    // A single simplified hull is the hull itself here: the layer decomposes nothing.
    if ((p_clean || p_simplify) && !vertices.empty()) {
        // Faces that share a corner repeat it, so the set lets through only the first occurrence,
        // compared exactly by x, y and z. A cube's hull given as 12 triangles would list 36 points
        // and leave 8.
        std::set<std::tuple<real_t, real_t, real_t>> seen;
        std::vector<Vector3> corners;
        for (const Vector3 &corner : engine::physics::ConvexHullData(vertices).faces()) {
            if (seen.insert({corner.x, corner.y, corner.z}).second) {
                corners.push_back(corner);
            }
        }
        // Replaced only after the loop, since the hull is built from the old vertices.
        vertices = corners;
    }
    PackedVector3Array points;
    for (const Vector3 &vertex : vertices) {
        points.push_back(vertex);
    }
    Ref<ConvexPolygonShape3D> shape;
    shape.instantiate();
    shape->set_points(points);
    return shape;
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
    ClassDB::bind_method(D_METHOD("create_trimesh_shape"), &Mesh::create_trimesh_shape);
    // The defaults belong to clean and simplify in that order, so a script call without arguments
    // takes the hull branch.
    ClassDB::bind_method(D_METHOD("create_convex_shape", "clean", "simplify"), &Mesh::create_convex_shape, DEFVAL(true),
                         DEFVAL(false));

    ADD_PROPERTY(PropertyInfo(Variant::VECTOR2I, "lightmap_size_hint"), "set_lightmap_size_hint",
                 "get_lightmap_size_hint");
}

} // namespace godot
