#pragma once

#include <godot_cpp/classes/primitive_mesh.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

// An ellipsoid: the radius across, the height from pole to pole. A hemisphere keeps the top half, from 0 to
// the height, and flattens the rest onto its base.
class SphereMesh : public PrimitiveMesh {
    GDCLASS(SphereMesh, PrimitiveMesh)

public:
    SphereMesh() = default;

    void set_radius(double p_radius);
    double get_radius() const;
    void set_height(double p_height);
    double get_height() const;
    void set_radial_segments(int32_t p_segments);
    int32_t get_radial_segments() const;
    // Rings between the poles.
    void set_rings(int32_t p_rings);
    int32_t get_rings() const;
    void set_is_hemisphere(bool p_is_hemisphere);
    bool get_is_hemisphere() const;

protected:
    static void _bind_methods();

private:
    real_t radius = 0.5;
    real_t height = 1.0;
    int32_t radial_segments = 64;
    int32_t rings = 32;
    bool is_hemisphere = false;
};

} // namespace godot
