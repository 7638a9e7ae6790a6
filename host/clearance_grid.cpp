#include "clearance_grid.h"

#include "flat.h"

#include <algorithm>
#include <cmath>

namespace host {

using godot::Vector2;

namespace {

// Beyond this many cells a side the cells grow instead: a huge level must not take the memory.
constexpr int MAX_CELLS_PER_SIDE = 400;
constexpr float PREFERRED_CELL = 1.0f;
constexpr float FAR_AWAY = 1000.0f;

} // namespace

ClearanceGrid::Footprint ClearanceGrid::Footprint::of(const Solid &solid) {
    Footprint footprint;
    footprint.center = flat(solid.transform.origin);
    if (solid.kind != Solid::Kind::Box) {
        footprint.round = true;
        footprint.radius = std::max(solid.flat_reach().x, solid.flat_reach().y);
        return footprint;
    }
    const godot::Vector3 x = solid.transform.basis.get_column(0) * solid.half_extents.x;
    const godot::Vector3 z = solid.transform.basis.get_column(2) * solid.half_extents.z;
    const Vector2 flat_x = flat(x);
    const Vector2 flat_z = flat(z);
    footprint.half = Vector2(flat_x.length(), flat_z.length());
    footprint.axis_x = footprint.half.x > 0.0f ? flat_x / footprint.half.x : Vector2(1.0f, 0.0f);
    footprint.axis_z = footprint.half.y > 0.0f ? flat_z / footprint.half.y : Vector2(0.0f, 1.0f);
    return footprint;
}

float ClearanceGrid::Footprint::distance_to(const Vector2 &point) const {
    const Vector2 offset = point - center;
    if (round) {
        return std::max(0.0f, offset.length() - radius);
    }
    const float outside_x = std::max(0.0f, std::fabs(offset.dot(axis_x)) - half.x);
    const float outside_z = std::max(0.0f, std::fabs(offset.dot(axis_z)) - half.y);
    return std::sqrt(outside_x * outside_x + outside_z * outside_z);
}

ClearanceGrid::ClearanceGrid(const std::vector<Solid> &statics, float band_low, float band_high) {
    for (const Solid &solid : statics) {
        if (!solid.in_world()) {
            continue;
        }
        float bottom = 0.0f;
        float top = 0.0f;
        solid.vertical_span(bottom, top);
        if (top > band_low && bottom < band_high) {
            obstacles.push_back(Footprint::of(solid));
        }
    }
    Vector2 low;
    Vector2 high;
    if (!Solid::flat_bounds(statics, low, high)) {
        low = Vector2(-1.0f, -1.0f);
        high = Vector2(1.0f, 1.0f);
    }
    const float side = std::max(high.x - low.x, high.y - low.y);
    cell_ = std::max(PREFERRED_CELL, side / float(MAX_CELLS_PER_SIDE));
    origin = low;
    width_ = std::clamp(int(std::ceil((high.x - low.x) / cell_)), 1, MAX_CELLS_PER_SIDE);
    height_ = std::clamp(int(std::ceil((high.y - low.y) / cell_)), 1, MAX_CELLS_PER_SIDE);
    clearance_.resize(size_t(cell_count()));
    for (int cell = 0; cell < cell_count(); cell++) {
        clearance_[size_t(cell)] = clearance_at(center_of(cell));
    }
}

float ClearanceGrid::clamped_cells(float coordinate, float corner, int cells) const {
    return std::clamp((coordinate - corner) / cell_, 0.0f, float(cells - 1));
}

std::optional<int> ClearanceGrid::cell_of(const Vector2 &point) const {
    if (!std::isfinite(point.x) || !std::isfinite(point.y)) {
        return std::nullopt;
    }
    const int x = int(clamped_cells(point.x, origin.x, width_));
    const int z = int(clamped_cells(point.y, origin.y, height_));
    return z * width_ + x;
}

Vector2 ClearanceGrid::center_of(int cell) const {
    const int x = cell % width_;
    const int z = cell / width_;
    return origin + Vector2((float(x) + 0.5f) * cell_, (float(z) + 0.5f) * cell_);
}

float ClearanceGrid::sampled_clearance(const Vector2 &point) const {
    if (!cell_of(point)) {
        return 0.0f;
    }
    // Cell centres are half a cell in.
    const float fx = clamped_cells(point.x - 0.5f * cell_, origin.x, width_);
    const float fz = clamped_cells(point.y - 0.5f * cell_, origin.y, height_);
    const int x = std::min(int(fx), std::max(0, width_ - 2));
    const int z = std::min(int(fz), std::max(0, height_ - 2));
    const int x1 = std::min(x + 1, width_ - 1);
    const int z1 = std::min(z + 1, height_ - 1);
    const float tx = fx - float(x);
    const float tz = fz - float(z);
    auto at = [&](int cx, int cz) { return clearance_[size_t(cz * width_ + cx)]; };
    const float near_row = at(x, z) + (at(x1, z) - at(x, z)) * tx;
    const float far_row = at(x, z1) + (at(x1, z1) - at(x, z1)) * tx;
    return near_row + (far_row - near_row) * tz;
}

float ClearanceGrid::clearance_at(const Vector2 &point) const {
    if (!cell_of(point)) {
        return 0.0f;
    }
    float nearest = FAR_AWAY;
    for (const Footprint &footprint : obstacles) {
        nearest = std::min(nearest, footprint.distance_to(point));
    }
    return nearest;
}

} // namespace host
