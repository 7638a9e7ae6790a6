#pragma once

#include <godot_cpp/classes/csg_primitive3d.hpp>
#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

class Material;

// A sphere of `rings` bands from pole to pole, each cut into `radial_segments` quads (triangles at the poles).
class CSGSphere3D : public CSGPrimitive3D {
    GDCLASS(CSGSphere3D, CSGPrimitive3D)

public:
    CSGSphere3D();
    ~CSGSphere3D() override;

    // More than zero.
    void set_radius(float p_radius);
    float get_radius() const;
    // Raised to four.
    void set_radial_segments(int32_t p_radial_segments);
    int32_t get_radial_segments() const;
    // Raised to one.
    void set_rings(int32_t p_rings);
    int32_t get_rings() const;
    void set_smooth_faces(bool p_smooth_faces);
    bool get_smooth_faces() const;
    void set_material(const Ref<Material> &p_material);
    Ref<Material> get_material() const;

protected:
    static void _bind_methods();

private:
    float radius = 0.5f;
    int32_t radial_segments = 12;
    int32_t rings = 6;
    bool smooth_faces = true;

    std::vector<Vector3> _build_faces() override;
};

} // namespace godot
