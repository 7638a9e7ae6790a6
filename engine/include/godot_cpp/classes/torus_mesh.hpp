#pragma once

#include <godot_cpp/classes/primitive_mesh.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

// A ring round the local Y axis: its tube spans from the inner to the outer radius, the smaller of the two being
// the inner one whichever way they are set.
class TorusMesh : public PrimitiveMesh {
    GDCLASS(TorusMesh, PrimitiveMesh)

public:
    TorusMesh() = default;

    void set_inner_radius(double p_radius);
    double get_inner_radius() const;
    void set_outer_radius(double p_radius);
    double get_outer_radius() const;
    // Slices round the Y axis.
    void set_rings(int32_t p_rings);
    int32_t get_rings() const;
    // Segments round the tube.
    void set_ring_segments(int32_t p_ring_segments);
    int32_t get_ring_segments() const;

protected:
    static void _bind_methods();

private:
    real_t inner_radius = 0.5;
    real_t outer_radius = 1.0;
    int32_t rings = 64;
    int32_t ring_segments = 32;
};

} // namespace godot
