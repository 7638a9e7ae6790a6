#pragma once

#include "servers/physics_3d/shape_data.h"

namespace engine::physics {

// A grid of heights one metre apart, centred on the origin across X (width) and Z (depth); the heights are the
// points' Y. Bullet centres its height field on half its height range, hence the origin it reports.
class HeightMapData : public ShapeData {
public:
    // Heights row by row along Z, each row along X; fewer than 2 by 2, or a count that does not fit, gives nothing.
    HeightMapData(int32_t p_width, int32_t p_depth, const std::vector<float> &p_heights);

    std::unique_ptr<btCollisionShape> create_bullet_shape(const godot::Vector3 &p_scale) const override;
    godot::Vector3 bullet_origin(const godot::Vector3 &p_scale) const override;
    // Each cell cut along the same diagonal as Bullet's, from its corner at the lowest X and Z.
    std::vector<godot::Vector3> faces() const override;

private:
    int32_t width = 0;
    int32_t depth = 0;
    std::vector<float> heights;
    float min_height = 0;
    float max_height = 0;

    bool is_valid() const;
    godot::Vector3 point(int32_t p_x, int32_t p_z) const;
};

} // namespace engine::physics
