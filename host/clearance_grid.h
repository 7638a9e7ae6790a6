#pragma once

#include "solid.h"

#include <godot_cpp/variant/vector2.hpp>

#include <utility>
#include <optional>
#include <vector>

namespace host {

// A level's ground from above in square cells, each with its distance to the nearest obstacle at the height a car
// drives at. Obstacles are the static shapes that reach into that height band.
class ClearanceGrid {
public:
    // The band is world heights [low, high]; the grid covers every static shape, the ground included. Faces of
    // triangle meshes and height maps that a car drives on (no steeper than 45 degrees) are no obstacles.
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
    // From the shapes themselves, not the cells; 0 inside a wall made of faces (behind the face nearest to the point,
    // and near it). 0 for a point that is not a number.
    float clearance_at(const godot::Vector2 &point) const;
    // Bodies that move (doors, lifts, platforms) where they are now, in place of where they were last given.
    void place_moving(const std::vector<Solid> &solids);

private:
    // An obstacle from above: a turned rectangle, a disc, a triangle, or a half-plane behind a line.
    struct Footprint {
        enum class Kind { Rectangle, Disc, Triangle, HalfPlane };
        Kind kind = Kind::Rectangle;
        godot::Vector2 center;
        godot::Vector2 axis_x;
        godot::Vector2 axis_z;
        godot::Vector2 half;
        float radius = 0.0f;
        godot::Vector2 corners[3];
        // A standing face of a closed mesh: the flat direction its front looks to; the solid lies behind it.
        godot::Vector2 outward;
        // Half-plane: the outward normal of its line and the line's offset along it.
        godot::Vector2 normal;
        float offset = 0.0f;

        // The shape seen from above; a round shape by its widest reach.
        static Footprint of(const Solid &solid);
        float distance_to(const godot::Vector2 &point) const;
        // Whether the point lies behind a standing face, inside the solid the face bounds.
        bool behind(const godot::Vector2 &point) const;
    };

    std::vector<Footprint> obstacles;
    godot::Vector2 origin;
    float cell_ = 1.0f;
    int width_ = 0;
    int height_ = 0;
    std::vector<float> clearance_;
    // The static shapes' clearance of the cells that moving bodies changed.
    std::vector<std::pair<int, float>> moved_cells;
    float band_low = 0.0f;
    float band_high = 0.0f;

    bool in_band(const Solid &solid) const;

    // The point in cells from the grid's corner, clamped to [0, cells - 1] before any index is made of it.
    float clamped_cells(float coordinate, float corner, int cells) const;
};

} // namespace host
