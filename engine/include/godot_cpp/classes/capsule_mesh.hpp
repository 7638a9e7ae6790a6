#pragma once

#include <godot_cpp/classes/primitive_mesh.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

// Along the local Y axis; the height includes both caps, so it never gets below twice the radius.
class CapsuleMesh : public PrimitiveMesh {
    GDCLASS(CapsuleMesh, PrimitiveMesh)

public:
    CapsuleMesh() = default;

    void set_radius(double p_radius);
    double get_radius() const;
    void set_height(double p_height);
    double get_height() const;
    void set_radial_segments(int32_t p_segments);
    int32_t get_radial_segments() const;
    // Rings between a pole and the equator, and along the straight part.
    void set_rings(int32_t p_rings);
    int32_t get_rings() const;

protected:
    static void _bind_methods();

private:
    real_t radius = 0.5;
    real_t height = 2.0;
    int32_t radial_segments = 64;
    int32_t rings = 8;
};

} // namespace godot
