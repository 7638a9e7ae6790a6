#pragma once

#include <godot_cpp/classes/primitive_mesh.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/vector3.hpp>

namespace godot {

// A triangle across X and Y drawn out along Z, centred on the origin. Its top edge lies left_to_right of the way
// from the left side (0) to the right (1); each side is cut into subdivisions + 1 strips along each axis.
class PrismMesh : public PrimitiveMesh {
    GDCLASS(PrismMesh, PrimitiveMesh)

public:
    PrismMesh() = default;

    void set_left_to_right(double p_left_to_right);
    double get_left_to_right() const;
    void set_size(const Vector3 &p_size);
    Vector3 get_size() const;
    void set_subdivide_width(int32_t p_segments);
    int32_t get_subdivide_width() const;
    void set_subdivide_height(int32_t p_segments);
    int32_t get_subdivide_height() const;
    void set_subdivide_depth(int32_t p_segments);
    int32_t get_subdivide_depth() const;

protected:
    static void _bind_methods();

private:
    real_t left_to_right = 0.5;
    Vector3 size = Vector3(1, 1, 1);
    int32_t subdivide_width = 0;
    int32_t subdivide_height = 0;
    int32_t subdivide_depth = 0;
};

} // namespace godot
