#pragma once

#include <godot_cpp/classes/geometry_instance3d.hpp>
#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/core/class_db.hpp>

#include <vector>

namespace godot {

class Material;
class Mesh;

// Places a mesh in the world. Each of the mesh's surfaces can have its own material instead of the mesh's.
class MeshInstance3D : public GeometryInstance3D {
    GDCLASS(MeshInstance3D, GeometryInstance3D)

public:
    MeshInstance3D();
    ~MeshInstance3D() override;

    void set_mesh(const Ref<Mesh> &p_mesh);
    Ref<Mesh> get_mesh() const;

    // One slot per surface of the mesh last set.
    int32_t get_surface_override_material_count() const;
    void set_surface_override_material(int32_t p_surface, const Ref<Material> &p_material);
    Ref<Material> get_surface_override_material(int32_t p_surface) const;
    // The material override, else the surface's override, else the mesh's own material of the surface.
    Ref<Material> get_active_material(int32_t p_surface) const;

protected:
    static void _bind_methods();
    // The surface overrides as the properties "surface_material_override/<index>".
    bool _set(const StringName &p_name, const Variant &p_value);
    bool _get(const StringName &p_name, Variant &r_value) const;

private:
    Ref<Mesh> mesh;
    std::vector<Ref<Material>> surface_override_materials;
};

} // namespace godot
