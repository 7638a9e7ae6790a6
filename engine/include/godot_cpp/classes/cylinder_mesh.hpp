#pragma once

#include <godot_cpp/classes/primitive_mesh.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

// Along the local Y axis; a zero radius at one end makes a cone. A cap closes an end whose radius is not zero.
class CylinderMesh : public PrimitiveMesh {
    GDCLASS(CylinderMesh, PrimitiveMesh)

public:
    CylinderMesh() = default;

    void set_top_radius(double p_radius);
    double get_top_radius() const;
    void set_bottom_radius(double p_radius);
    double get_bottom_radius() const;
    void set_height(double p_height);
    double get_height() const;
    void set_radial_segments(int32_t p_segments);
    int32_t get_radial_segments() const;
    // Rings between the two ends.
    void set_rings(int32_t p_rings);
    int32_t get_rings() const;
    void set_cap_top(bool p_cap_top);
    bool is_cap_top() const;
    void set_cap_bottom(bool p_cap_bottom);
    bool is_cap_bottom() const;

protected:
    static void _bind_methods();

private:
    real_t top_radius = 0.5;
    real_t bottom_radius = 0.5;
    real_t height = 2.0;
    int32_t radial_segments = 64;
    int32_t rings = 4;
    bool cap_top = true;
    bool cap_bottom = true;
};

} // namespace godot
