#pragma once

#include <godot_cpp/classes/csg_primitive3d.hpp>
#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

class Material;

// A prism of `sides` faces along the local Y axis, or a cone with its tip at the top: a quad (a triangle for the
// cone) per side and a triangle per side in each cap.
class CSGCylinder3D : public CSGPrimitive3D {
    GDCLASS(CSGCylinder3D, CSGPrimitive3D)

public:
    CSGCylinder3D();
    ~CSGCylinder3D() override;

    void set_radius(float p_radius);
    float get_radius() const;
    void set_height(float p_height);
    float get_height() const;
    // At least three.
    void set_sides(int32_t p_sides);
    int32_t get_sides() const;
    void set_cone(bool p_cone);
    bool is_cone() const;
    void set_smooth_faces(bool p_smooth_faces);
    bool get_smooth_faces() const;
    void set_material(const Ref<Material> &p_material);
    Ref<Material> get_material() const;

protected:
    static void _bind_methods();

private:
    float radius = 0.5f;
    float height = 2.0f;
    int32_t sides = 8;
    bool cone = false;
    bool smooth_faces = true;

    std::vector<Vector3> _build_faces() override;
};

} // namespace godot
