#pragma once

#include <godot_cpp/classes/csg_primitive3d.hpp>
#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

class Material;

// A ring round the local Y axis between the two radii (either may be the larger): `sides` times `ring_sides` quads.
class CSGTorus3D : public CSGPrimitive3D {
    GDCLASS(CSGTorus3D, CSGPrimitive3D)

public:
    CSGTorus3D();
    ~CSGTorus3D() override;

    void set_inner_radius(float p_inner_radius);
    float get_inner_radius() const;
    void set_outer_radius(float p_outer_radius);
    float get_outer_radius() const;
    // At least three.
    void set_sides(int32_t p_sides);
    int32_t get_sides() const;
    // At least three.
    void set_ring_sides(int32_t p_ring_sides);
    int32_t get_ring_sides() const;
    void set_smooth_faces(bool p_smooth_faces);
    bool get_smooth_faces() const;
    void set_material(const Ref<Material> &p_material);
    Ref<Material> get_material() const;

protected:
    static void _bind_methods();

private:
    float inner_radius = 0.5f;
    float outer_radius = 1.0f;
    int32_t sides = 8;
    int32_t ring_sides = 6;
    bool smooth_faces = true;

    std::vector<Vector3> _build_faces() override;
};

} // namespace godot
