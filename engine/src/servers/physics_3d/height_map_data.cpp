/*
 * Holds a grid of heights and gives it out both as a Bullet height field and as a list of
 * triangles. Both first check that the grid is at least 2 by 2 and that the heights fill it
 * exactly; otherwise the result is null or empty. The lowest and highest heights are found once,
 * at construction, and set both Bullet's height range and the origin offset.
 */
#include "servers/physics_3d/height_map_data.h"

#include "servers/physics_3d/bullet_math.h"

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>

#include <algorithm>

namespace engine::physics {

HeightMapData::HeightMapData(int32_t p_width, int32_t p_depth, const std::vector<float> &p_heights)
    : width(p_width), depth(p_depth), heights(p_heights) {
    if (!heights.empty()) {
        const auto [lowest, highest] = std::minmax_element(heights.begin(), heights.end());
        min_height = *lowest;
        max_height = *highest;
    }
}

std::unique_ptr<btCollisionShape> HeightMapData::create_bullet_shape(const godot::Vector3 &p_scale) const {
    if (!is_valid()) {
        return nullptr;
    }
    const int up_axis = 1;
    // Bullet keeps the pointer to the heights instead of copying them, so this object must outlive
    // the shape.
    auto shape = std::make_unique<btHeightfieldTerrainShape>(width, depth, heights.data(), min_height, max_height,
                                                             up_axis, false);
    shape->setLocalScaling(to_bullet(p_scale));
    return shape;
}

// Heights from 0 to 4 with a Y scale of 2 give an origin at Y = (0 + 4) / 2 * 2 = 4.
godot::Vector3 HeightMapData::bullet_origin(const godot::Vector3 &p_scale) const {
    return godot::Vector3(0, (min_height + max_height) / 2 * p_scale.y, 0);
}

std::vector<godot::Vector3> HeightMapData::faces() const {
    std::vector<godot::Vector3> result;
    if (!is_valid()) {
        return result;
    }
    // Two triangles of three corners per cell: a 3 by 3 grid has 4 cells and gives 24 points.
    result.reserve(size_t(width - 1) * size_t(depth - 1) * 6);
    for (int32_t z = 0; z + 1 < depth; z++) {
        for (int32_t x = 0; x + 1 < width; x++) {
            const godot::Vector3 near_left = point(x, z);
            const godot::Vector3 far_right = point(x + 1, z + 1);
            result.insert(result.end(), {near_left, far_right, point(x, z + 1)});
            result.insert(result.end(), {near_left, point(x + 1, z), far_right});
        }
    }
    return result;
}

bool HeightMapData::is_valid() const {
    // The size checks come first, so a negative width or depth never reaches the unsigned product.
    return width >= 2 && depth >= 2 && heights.size() == size_t(width) * size_t(depth);
}

// Centres the grid on the origin: a width of 4 puts the columns at X = -1.5, -0.5, 0.5 and 1.5.
// The indices must lie within a valid grid, as they are not checked here.
godot::Vector3 HeightMapData::point(int32_t p_x, int32_t p_z) const {
    return godot::Vector3(real_t(p_x) - real_t(width - 1) / 2, heights[size_t(p_z) * size_t(width) + size_t(p_x)],
                          real_t(p_z) - real_t(depth - 1) / 2);
}

} // namespace engine::physics
