/*
 * Describes a flat rectangle by size, subdivision, offset and facing axis, while PrimitiveMesh
 * supplies the material and QuadMesh derives from it to change the defaults.
 */
#pragma once

#include <godot_cpp/classes/primitive_mesh.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/vector2.hpp>
#include <godot_cpp/variant/vector3.hpp>

namespace godot {

// One flat side facing the orientation's axis, centred on the centre offset.
class PlaneMesh : public PrimitiveMesh {
    GDCLASS(PlaneMesh, PrimitiveMesh)

public:
    enum Orientation {
        FACE_X = 0,
        FACE_Y = 1,
        FACE_Z = 2,
    };

    PlaneMesh() = default;

    void set_size(const Vector2 &p_size);
    Vector2 get_size() const;
    void set_subdivide_width(int32_t p_subdivide);
    int32_t get_subdivide_width() const;
    void set_subdivide_depth(int32_t p_subdivide);
    int32_t get_subdivide_depth() const;
    void set_center_offset(const Vector3 &p_offset);
    Vector3 get_center_offset() const;
    void set_orientation(Orientation p_orientation);
    Orientation get_orientation() const;

protected:
    static void _bind_methods();

private:
    // With the default orientation and no offset, the side spans -1 to 1 along both X and Z.
    Vector2 size = Vector2(2, 2);
    // Counts added cuts, not segments: 0 leaves one segment across the width, 3 gives four.
    int32_t subdivide_width = 0;
    int32_t subdivide_depth = 0;
    Vector3 center_offset;
    Orientation orientation = FACE_Y;
};

} // namespace godot
