/*
 * Declares a mesh that keeps its geometry in one list of surfaces and addresses each by its
 * position there. Surfaces come in from arrays or as a whole list in stored form, and the
 * overrides of Mesh's virtuals read them back by index. Blend shape names, the custom box and the
 * shadow mesh belong to the mesh as a whole, not to a surface.
 */
#pragma once

#include <godot_cpp/classes/mesh.hpp>
#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/aabb.hpp>
#include <godot_cpp/variant/array.hpp>
#include <godot_cpp/variant/dictionary.hpp>
#include <godot_cpp/variant/packed_string_array.hpp>
#include <godot_cpp/variant/string.hpp>
#include <godot_cpp/variant/string_name.hpp>
#include <godot_cpp/variant/typed_array.hpp>

#include <vector>

namespace godot {

class Material;

// A mesh of surfaces given as arrays, or read as the engine stores them (`_surfaces`). Each surface keeps its
// stored form whole; its positions and indices are decoded for faces and collision.
class ArrayMesh : public Mesh {
    GDCLASS(ArrayMesh, Mesh)

public:
    ArrayMesh();
    ~ArrayMesh() override;

    void add_blend_shape(const StringName &p_name);
    int32_t get_blend_shape_count() const;
    StringName get_blend_shape_name(int32_t p_index) const;
    void set_blend_shape_name(int32_t p_index, const StringName &p_name);
    void clear_blend_shapes();
    void set_blend_shape_mode(Mesh::BlendShapeMode p_mode);
    Mesh::BlendShapeMode get_blend_shape_mode() const;

    // With the defaults, a call passes no blend shapes, no levels of detail and no format flags.
    void add_surface_from_arrays(Mesh::PrimitiveType p_primitive, const Array &p_arrays,
                                 const TypedArray<Array> &p_blend_shapes = {}, const Dictionary &p_lods = Dictionary(),
                                 BitField<Mesh::ArrayFormat> p_flags = 0);
    void clear_surfaces();
    int32_t surface_get_array_len(int32_t p_surf_idx) const;
    int32_t surface_get_array_index_len(int32_t p_surf_idx) const;
    BitField<Mesh::ArrayFormat> surface_get_format(int32_t p_surf_idx) const;
    Mesh::PrimitiveType surface_get_primitive_type(int32_t p_surf_idx) const;
    int32_t surface_find_by_name(const String &p_name) const;
    void surface_set_name(int32_t p_surf_idx, const String &p_name);
    String surface_get_name(int32_t p_surf_idx) const;

    void set_custom_aabb(const AABB &p_aabb);
    AABB get_custom_aabb() const;
    void set_shadow_mesh(const Ref<ArrayMesh> &p_mesh);
    Ref<ArrayMesh> get_shadow_mesh() const;

    int32_t _get_surface_count() const override;
    Array _surface_get_arrays(int32_t p_index) const override;
    uint32_t _surface_get_primitive_type(int32_t p_index) const override;
    void _surface_set_material(int32_t p_index, const Ref<Material> &p_material) override;
    Ref<Material> _surface_get_material(int32_t p_index) const override;
    AABB _get_aabb() const override;

protected:
    static void _bind_methods();

private:
    // Material and name have no field of their own, so a change to either has to reach the stored
    // dictionary.
    struct Surface {
        // As stored, its material and name included.
        Dictionary stored;
        // What the layer decoded of it.
        Array arrays;
    };

    // With three surfaces the indices run from 0 to 2. Growing or clearing the vector invalidates
    // pointers to its elements.
    std::vector<Surface> surfaces;
    PackedStringArray blend_shape_names;
    Mesh::BlendShapeMode blend_shape_mode = BLEND_SHAPE_MODE_RELATIVE;
    AABB custom_aabb;
    // A counted reference: two meshes that are each other's shadow mesh would keep each other
    // alive.
    Ref<ArrayMesh> shadow_mesh;

    // Private, yet `_bind_methods` can still bind these accessors because it is a member.
    void _set_surfaces(const Array &p_surfaces);
    Array _get_surfaces() const;
    void _set_blend_shape_names(const PackedStringArray &p_names);
    PackedStringArray _get_blend_shape_names() const;
    // The result is const, so a setter cannot change a surface through it.
    const Surface *_surface(int32_t p_index) const;
};

} // namespace godot
