/*
 * Keeps a mesh as a list of surfaces, each held twice: as a stored Dictionary, which is what gets
 * saved, and as arrays decoded from it. New geometry is encoded into the Dictionary and decoded
 * again before it joins the list, while saved Dictionaries are only decoded. Getters for counts,
 * format, name, material and bounds read the Dictionary, so only geometry reads depend on the
 * decoded arrays. Blend shape names must be added before the first surface, and edits to surfaces
 * or to the custom bounds end by emitting the changed signal.
 */
#include <godot_cpp/classes/array_mesh.hpp>

#include "scene/resources/mesh_surface_format.h"

#include <godot_cpp/classes/material.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>

#include <algorithm>

namespace godot {

ArrayMesh::ArrayMesh() = default;

ArrayMesh::~ArrayMesh() = default;

// ---- blend shapes: their names only, as the layer keeps no blend shape data of its own ----

void ArrayMesh::add_blend_shape(const StringName &p_name) {
    // The number of shapes is fixed once a surface exists; clear_surfaces() has to run before it
    // can change again.
    ERR_FAIL_COND_MSG(!surfaces.empty(), "Can't add a shape key count if surfaces are already created.");
    blend_shape_names.push_back(String(p_name));
}

int32_t ArrayMesh::get_blend_shape_count() const {
    return int32_t(blend_shape_names.size());
}

StringName ArrayMesh::get_blend_shape_name(int32_t p_index) const {
    ERR_FAIL_INDEX_V(p_index, get_blend_shape_count(), StringName());
    return StringName(blend_shape_names[p_index]);
}

void ArrayMesh::set_blend_shape_name(int32_t p_index, const StringName &p_name) {
    // Renaming leaves the count alone, so unlike adding or clearing it is allowed while surfaces
    // exist.
    ERR_FAIL_INDEX(p_index, get_blend_shape_count());
    blend_shape_names.set(p_index, String(p_name));
}

void ArrayMesh::clear_blend_shapes() {
    ERR_FAIL_COND_MSG(!surfaces.empty(), "Can't set shape key count if surfaces are already created.");
    blend_shape_names.clear();
}

void ArrayMesh::set_blend_shape_mode(Mesh::BlendShapeMode p_mode) {
    blend_shape_mode = p_mode;
}

Mesh::BlendShapeMode ArrayMesh::get_blend_shape_mode() const {
    return blend_shape_mode;
}

// Replaces the whole list for the _blend_shape_names property, without the surface check that
// add_blend_shape() makes.
void ArrayMesh::_set_blend_shape_names(const PackedStringArray &p_names) {
    blend_shape_names = p_names;
}

PackedStringArray ArrayMesh::_get_blend_shape_names() const {
    return blend_shape_names;
}

// ---- surfaces ----

void ArrayMesh::add_surface_from_arrays(Mesh::PrimitiveType p_primitive, const Array &p_arrays,
                                        const TypedArray<Array> &p_blend_shapes, const Dictionary &p_lods,
                                        BitField<Mesh::ArrayFormat> p_flags) {
    // ERR_FAIL_INDEX accepts 0 up to but not including its bound, so the + 1 lets
    // PRIMITIVE_TRIANGLE_STRIP, the last primitive type, through.
    ERR_FAIL_INDEX(int64_t(p_primitive), int64_t(PRIMITIVE_TRIANGLE_STRIP) + 1);
    ERR_FAIL_COND_MSG(!p_blend_shapes.is_empty(), "The layer does not store blend shape arrays.");
    // The surface is built in a local and appended only after both steps succeed, so a failure at
    // either one leaves the mesh unchanged and emits no signal.
    Surface surface;
    String error;
    const bool encoded = engine::mesh_surface_format::encode(p_primitive, p_arrays, p_lods, uint64_t(int64_t(p_flags)),
                                                             surface.stored, error);
    ERR_FAIL_COND_MSG(!encoded, error);
    // The arrays read back as the stored form gives them.
    const bool decoded = engine::mesh_surface_format::decode(surface.stored, surface.arrays, error);
    ERR_FAIL_COND_MSG(!decoded, error);
    surfaces.push_back(surface);
    emit_changed();
}

void ArrayMesh::clear_surfaces() {
    surfaces.clear();
    emit_changed();
}

// Shared lookup for the const getters: a bad index prints an error and gives nullptr, which each
// caller turns into its own fallback value. The pointer aims into the surface list, so it must not
// be kept across a call that adds or clears surfaces.
const ArrayMesh::Surface *ArrayMesh::_surface(int32_t p_index) const {
    ERR_FAIL_INDEX_V(p_index, _get_surface_count(), nullptr);
    return &surfaces[size_t(p_index)];
}

int32_t ArrayMesh::surface_get_array_len(int32_t p_surf_idx) const {
    const Surface *surface = _surface(p_surf_idx);
    // -1 means there is no such surface, while 0 means the surface exists but its Dictionary has
    // no vertex_count.
    return surface != nullptr ? int32_t(int64_t(surface->stored.get("vertex_count", 0))) : -1;
}

int32_t ArrayMesh::surface_get_array_index_len(int32_t p_surf_idx) const {
    const Surface *surface = _surface(p_surf_idx);
    // As with the vertex count, -1 marks a bad index; a surface stored without index_count reports
    // 0.
    return surface != nullptr ? int32_t(int64_t(surface->stored.get("index_count", 0))) : -1;
}

BitField<Mesh::ArrayFormat> ArrayMesh::surface_get_format(int32_t p_surf_idx) const {
    const Surface *surface = _surface(p_surf_idx);
    return surface != nullptr ? int64_t(surface->stored.get("format", 0)) : 0;
}

Mesh::PrimitiveType ArrayMesh::surface_get_primitive_type(int32_t p_surf_idx) const {
    const Surface *surface = _surface(p_surf_idx);
    // A bad index and a missing entry both give PRIMITIVE_POINTS, so the result alone cannot tell
    // them from a real point surface.
    return surface != nullptr ? Mesh::PrimitiveType(int64_t(surface->stored.get("primitive", PRIMITIVE_POINTS)))
                              : PRIMITIVE_POINTS;
}

// Gives the index of the first match, or -1 if there is none. Names are not required to be unique,
// and a surface without a stored name counts as having an empty one, so searching for an empty
// string finds the first unnamed surface.
int32_t ArrayMesh::surface_find_by_name(const String &p_name) const {
    const auto found = std::find_if(surfaces.begin(), surfaces.end(), [&](const Surface &p_surface) {
        return String(p_surface.stored.get("name", String())) == p_name;
    });
    return found != surfaces.end() ? int32_t(found - surfaces.begin()) : -1;
}

void ArrayMesh::surface_set_name(int32_t p_surf_idx, const String &p_name) {
    ERR_FAIL_INDEX(p_surf_idx, _get_surface_count());
    // The name lives only in the stored Dictionary, so it is saved with the surface and the
    // decoded arrays need no update.
    surfaces[size_t(p_surf_idx)].stored["name"] = p_name;
    emit_changed();
}

String ArrayMesh::surface_get_name(int32_t p_surf_idx) const {
    const Surface *surface = _surface(p_surf_idx);
    return surface != nullptr ? String(surface->stored.get("name", String())) : String();
}

int32_t ArrayMesh::_get_surface_count() const {
    return int32_t(surfaces.size());
}

Array ArrayMesh::_surface_get_arrays(int32_t p_index) const {
    const Surface *surface = _surface(p_index);
    // The outer array is copied, so a caller that replaces one of its elements does not change the
    // surface.
    return surface != nullptr ? surface->arrays.duplicate() : Array();
}

uint32_t ArrayMesh::_surface_get_primitive_type(int32_t p_index) const {
    return uint32_t(surface_get_primitive_type(p_index));
}

void ArrayMesh::_surface_set_material(int32_t p_index, const Ref<Material> &p_material) {
    ERR_FAIL_INDEX(p_index, _get_surface_count());
    Dictionary &stored = surfaces[size_t(p_index)].stored;
    if (p_material.is_valid()) {
        stored["material"] = p_material;
    } else {
        // Clearing a material removes the key instead of storing a null, and
        // _surface_get_material() reads the missing key back as a null reference.
        stored.erase("material");
    }
    emit_changed();
}

Ref<Material> ArrayMesh::_surface_get_material(int32_t p_index) const {
    const Surface *surface = _surface(p_index);
    return surface != nullptr ? Ref<Material>(surface->stored.get("material", Variant())) : Ref<Material>();
}

AABB ArrayMesh::_get_aabb() const {
    // A default AABB, with zero position and size, means that no custom bounds are set; any other
    // value replaces the computed bounds entirely.
    if (custom_aabb != AABB()) {
        return custom_aabb;
    }
    AABB bounds;
    for (size_t i = 0; i < surfaces.size(); i++) {
        const AABB box = surfaces[i].stored.get("aabb", AABB());
        // The first box is taken as it is, because merging it into the default box would pull the
        // origin into the bounds. With boxes spanning x 5 to 6 and x 8 to 9, the result spans 5 to
        // 9, not 0 to 9. A mesh without surfaces keeps the default box.
        bounds = i == 0 ? box : bounds.merge(box);
    }
    return bounds;
}

void ArrayMesh::_set_surfaces(const Array &p_surfaces) {
    surfaces.clear();
    for (int64_t i = 0; i < p_surfaces.size(); i++) {
        // An entry of another type is dropped and later surfaces move down: Dictionary, integer,
        // Dictionary loads as surfaces 0 and 1.
        ERR_CONTINUE_MSG(p_surfaces[i].get_type() != Variant::DICTIONARY, "An ArrayMesh surface must be a Dictionary.");
        Surface surface;
        surface.stored = p_surfaces[i];
        String error;
        // A surface the layer cannot decode is kept as it is, without faces.
        if (!engine::mesh_surface_format::decode(surface.stored, surface.arrays, error)) {
            ERR_PRINT(error);
            // Decoding may have filled some of the arrays before it failed, so they are emptied.
            // The surface is still appended, which keeps its index and lets _get_surfaces() save
            // its Dictionary again.
            surface.arrays.clear();
        }
        surfaces.push_back(surface);
    }
    emit_changed();
}

Array ArrayMesh::_get_surfaces() const {
    Array stored;
    for (const Surface &surface : surfaces) {
        // Each Dictionary is duplicated, so that later name or material changes here do not show
        // up in the array already handed out, nor the caller's key changes in this mesh.
        stored.push_back(surface.stored.duplicate());
    }
    return stored;
}

// ---- bounds and shadow ----

void ArrayMesh::set_custom_aabb(const AABB &p_aabb) {
    // Passing a default AABB switches the override off, and _get_aabb() goes back to merging the
    // surface boxes.
    custom_aabb = p_aabb;
    emit_changed();
}

AABB ArrayMesh::get_custom_aabb() const {
    return custom_aabb;
}

void ArrayMesh::set_shadow_mesh(const Ref<ArrayMesh> &p_mesh) {
    // Only the mesh itself is refused; a null reference passes the test and removes the shadow
    // mesh.
    ERR_FAIL_COND_MSG(p_mesh.ptr() == this, "Cannot set a mesh as its own shadow mesh.");
    shadow_mesh = p_mesh;
}

Ref<ArrayMesh> ArrayMesh::get_shadow_mesh() const {
    return shadow_mesh;
}

void ArrayMesh::_bind_methods() {
    using Self = ArrayMesh;
    ClassDB::bind_method(D_METHOD("add_blend_shape", "name"), &Self::add_blend_shape);
    ClassDB::bind_method(D_METHOD("get_blend_shape_count"), &Self::get_blend_shape_count);
    ClassDB::bind_method(D_METHOD("get_blend_shape_name", "index"), &Self::get_blend_shape_name);
    ClassDB::bind_method(D_METHOD("set_blend_shape_name", "index", "name"), &Self::set_blend_shape_name);
    ClassDB::bind_method(D_METHOD("clear_blend_shapes"), &Self::clear_blend_shapes);
    ClassDB::bind_method(D_METHOD("set_blend_shape_mode", "mode"), &Self::set_blend_shape_mode);
    ClassDB::bind_method(D_METHOD("get_blend_shape_mode"), &Self::get_blend_shape_mode);
    // Defaults fill parameters from the right, so the three DEFVALs belong to blend_shapes, lods
    // and flags, and scripts must always pass primitive and arrays.
    ClassDB::bind_method(D_METHOD("add_surface_from_arrays", "primitive", "arrays", "blend_shapes", "lods", "flags"),
                         &Self::add_surface_from_arrays, DEFVAL(Array()), DEFVAL(Dictionary()), DEFVAL(0));
    ClassDB::bind_method(D_METHOD("clear_surfaces"), &Self::clear_surfaces);
    ClassDB::bind_method(D_METHOD("surface_get_array_len", "surf_idx"), &Self::surface_get_array_len);
    ClassDB::bind_method(D_METHOD("surface_get_array_index_len", "surf_idx"), &Self::surface_get_array_index_len);
    ClassDB::bind_method(D_METHOD("surface_get_format", "surf_idx"), &Self::surface_get_format);
    ClassDB::bind_method(D_METHOD("surface_get_primitive_type", "surf_idx"), &Self::surface_get_primitive_type);
    ClassDB::bind_method(D_METHOD("surface_find_by_name", "name"), &Self::surface_find_by_name);
    ClassDB::bind_method(D_METHOD("surface_set_name", "surf_idx", "name"), &Self::surface_set_name);
    ClassDB::bind_method(D_METHOD("surface_get_name", "surf_idx"), &Self::surface_get_name);
    ClassDB::bind_method(D_METHOD("set_custom_aabb", "aabb"), &Self::set_custom_aabb);
    ClassDB::bind_method(D_METHOD("get_custom_aabb"), &Self::get_custom_aabb);
    ClassDB::bind_method(D_METHOD("set_shadow_mesh", "mesh"), &Self::set_shadow_mesh);
    ClassDB::bind_method(D_METHOD("get_shadow_mesh"), &Self::get_shadow_mesh);
    ClassDB::bind_method(D_METHOD("_set_blend_shape_names", "blend_shape_names"), &Self::_set_blend_shape_names);
    ClassDB::bind_method(D_METHOD("_get_blend_shape_names"), &Self::_get_blend_shape_names);
    ClassDB::bind_method(D_METHOD("_set_surfaces", "surfaces"), &Self::_set_surfaces);
    ClassDB::bind_method(D_METHOD("_get_surfaces"), &Self::_get_surfaces);

    // These two properties are written to saved resources but not shown in the inspector. The
    // methods they name have to be bound above, since ADD_PROPERTY looks its setter and getter up
    // by name.
    const uint32_t stored_only = PROPERTY_USAGE_NO_EDITOR | PROPERTY_USAGE_INTERNAL;
    ADD_PROPERTY(PropertyInfo(Variant::PACKED_STRING_ARRAY, "_blend_shape_names", PROPERTY_HINT_NONE, "", stored_only),
                 "_set_blend_shape_names", "_get_blend_shape_names");
    ADD_PROPERTY(PropertyInfo(Variant::ARRAY, "_surfaces", PROPERTY_HINT_NONE, "", stored_only), "_set_surfaces",
                 "_get_surfaces");
    // The hint's labels map to 0 and 1 in order, so they must follow the order of the
    // BlendShapeMode values.
    ADD_PROPERTY(PropertyInfo(Variant::INT, "blend_shape_mode", PROPERTY_HINT_ENUM, "Normalized,Relative"),
                 "set_blend_shape_mode", "get_blend_shape_mode");
    ADD_PROPERTY(PropertyInfo(Variant::AABB, "custom_aabb", PROPERTY_HINT_NONE, "suffix:m"), "set_custom_aabb",
                 "get_custom_aabb");
    ADD_PROPERTY(PropertyInfo(Variant::OBJECT, "shadow_mesh", PROPERTY_HINT_RESOURCE_TYPE, "ArrayMesh"),
                 "set_shadow_mesh", "get_shadow_mesh");
}

} // namespace godot
