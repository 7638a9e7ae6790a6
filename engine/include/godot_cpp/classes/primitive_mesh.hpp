#pragma once

#include <godot_cpp/classes/mesh.hpp>
#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/core/class_db.hpp>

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
    // The geometry follows the sizes whenever it is read, so an update only tells the mesh's users.
    void request_update();

protected:
    static void _bind_methods();

private:
    Ref<Material> material;
};

} // namespace godot
