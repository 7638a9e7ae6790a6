#pragma once

#include <godot_cpp/classes/shape3d.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/packed_float32_array.hpp>

namespace godot {

// Heights on a grid of one-metre cells, centred on the origin across X and Z, for static and kinematic bodies.
class HeightMapShape3D : public Shape3D {
    GDCLASS(HeightMapShape3D, Shape3D)

public:
    HeightMapShape3D();

    // Changing a size keeps the heights in order and adds zeros at the end, as the engine does.
    void set_map_width(int32_t p_width);
    int32_t get_map_width() const;
    void set_map_depth(int32_t p_depth);
    int32_t get_map_depth() const;
    // Row by row along Z, map_width heights a row; another count is refused.
    void set_map_data(const PackedFloat32Array &p_data);
    PackedFloat32Array get_map_data() const;

protected:
    static void _bind_methods();

private:
    int32_t map_width = 2;
    int32_t map_depth = 2;
    PackedFloat32Array map_data;

    void _resize(int32_t p_width, int32_t p_depth);
    void _update_shape();
};

} // namespace godot
