#pragma once

#include "solid.h"

#include <godot_cpp/variant/vector2.hpp>

#include <optional>
#include <vector>

namespace host {

// A level's ground from above in square cells, each with its distance to the nearest obstacle at the height a car
// drives at. Obstacles are the static shapes that reach into that height band.
class ClearanceGrid {
public:
    // The band is world heights [low, high]; the grid covers every static shape, the ground included.
    ClearanceGrid(const std::vector<Solid> &statics, float band_low, float band_high);

    int width() const { return width_; }
    int height() const { return height_; }
    float cell_size() const { return cell_; }
    int cell_count() const { return width_ * height_; }

    // The cell holding the point, a point beyond the edge clamped into the grid; nothing for a point that is not a
    // number.
    std::optional<int> cell_of(const godot::Vector2 &point) const;
    godot::Vector2 center_of(int cell) const;
    float clearance(int cell) const { return clearance_[size_t(cell)]; }
    // Between the cells' centres, blended; quick enough for every frame. 0 for a point that is not a number.
    float sampled_clearance(const godot::Vector2 &point) const;
    // From the shapes themselves, not the cells. 0 for a point that is not a number.
    float clearance_at(const godot::Vector2 &point) const;

private:
    // An obstacle from above: a turned rectangle, or a disc when its half sizes are equal and axes unused.
    struct Footprint {
        godot::Vector2 center;
        godot::Vector2 axis_x;
        godot::Vector2 axis_z;
        godot::Vector2 half;
        float radius = 0.0f;
        bool round = false;

        // The shape seen from above; a round shape by its widest reach.
        static Footprint of(const Solid &solid);
        float distance_to(const godot::Vector2 &point) const;
    };

    std::vector<Footprint> obstacles;
    godot::Vector2 origin;
    float cell_ = 1.0f;
    int width_ = 0;
    int height_ = 0;
    std::vector<float> clearance_;

    // The point in cells from the grid's corner, clamped to [0, cells - 1] before any index is made of it.
    float clamped_cells(float coordinate, float corner, int cells) const;
};

} // namespace host
