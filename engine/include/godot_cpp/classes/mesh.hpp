#pragma once

#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/classes/resource.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

class Material;

// Geometry as data only: nothing draws it. Its surfaces and their materials are what a mesh instance uses.
class Mesh : public Resource {
    GDCLASS(Mesh, Resource)

public:
    // What a mesh defined by an extension answers; the engine's meshes override these.
    virtual int32_t _get_surface_count() const;
    virtual Ref<Material> _surface_get_material(int32_t p_index) const;

    int32_t get_surface_count() const;
    Ref<Material> surface_get_material(int32_t p_surf_idx) const;

protected:
    static void _bind_methods();
};

} // namespace godot
