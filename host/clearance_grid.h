#pragma once

#include "solid.h"

#include <godot_cpp/variant/vector2.hpp>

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

    // The cell holding the point, clamped into the grid.
    int cell_of(const godot::Vector2 &point) const;
    godot::Vector2 center_of(int cell) const;
    float clearance(int cell) const { return clearance_[size_t(cell)]; }
    // Between the cells' centres, blended; quick enough for every frame.
    float sampled_clearance(const godot::Vector2 &point) const;
    // From the shapes themselves, not the cells.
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
};

} // namespace host
