#pragma once

#include <godot_cpp/classes/mesh.hpp>
#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/aabb.hpp>

namespace godot {

class Material;

// A mesh made from a few sizes: one surface, drawn with the mesh's own material.
class PrimitiveMesh : public Mesh {
    GDCLASS(PrimitiveMesh, Mesh)

public:
    PrimitiveMesh();
    ~PrimitiveMesh() override;

    int32_t _get_surface_count() const override;
    // The surface's vertices are its triangles' corners, three by three, with no index array.
    Array _surface_get_arrays(int32_t p_index) const override;
    void _surface_set_material(int32_t p_index, const Ref<Material> &p_material) override;
    Ref<Material> _surface_get_material(int32_t p_index) const override;
    AABB _get_aabb() const override;

    void set_material(const Ref<Material> &p_material);
    Ref<Material> get_material() const;
    // The bounds the mesh reports instead of its own, unless empty.
    void set_custom_aabb(const AABB &p_aabb);
    AABB get_custom_aabb() const;
    // Turns every triangle to face the other way.
    void set_flip_faces(bool p_flip_faces);
    bool get_flip_faces() const;
    // Kept only: no second UV set is made.
    void set_add_uv2(bool p_add_uv2);
    bool get_add_uv2() const;
    void set_uv2_padding(double p_uv2_padding);
    double get_uv2_padding() const;
    // The geometry follows the sizes whenever it is read, so an update only tells the mesh's users.
    void request_update();

protected:
    static void _bind_methods();

private:
    Ref<Material> material;
    AABB custom_aabb;
    bool flip_faces = false;
    bool add_uv2 = false;
    real_t uv2_padding = 2;
};

} // namespace godot
