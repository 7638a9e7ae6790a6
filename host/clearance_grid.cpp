/*
 * Flattens the static solids into outlines seen from above and fills a grid with the distance from
 * each cell's centre to the nearest outline. The constructor picks the outlines, sizes the cells
 * and then measures them with clearance_at, which reads the outlines and not the cells.
 * place_moving lowers the cells around moving bodies and keeps the old values, so that its next
 * call can put them back before it places the bodies anew. sampled_clearance blends stored cells
 * and so notices moving bodies, while clearance_at knows the static ones alone.
 */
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
// The clearance given where no obstacle is nearer, so also the value of every cell in a level
// without obstacles.
constexpr float FAR_AWAY = 1000.0f;
// Faces that lean back further than this from the vertical are driven on, not bumped into.
constexpr float DRIVABLE_NORMAL_Y = 0.7f;
// How far round a moving body its clearance is worth updating: beyond it the route pays nothing for walls.
constexpr float MOVING_REACH = 5.0f;
// Behind a standing face and nearer to it than this, a point is inside the wall the face bounds.
constexpr float INSIDE_DEPTH = 1.5f;

// t is how far along the segment the point projects, as a fraction; the clamp makes the ends count
// for points past them. From (0,0) to (4,0) the point (6,0) gives 24 / 16 = 1.5, clamped to 1, and
// so a distance of 2. A segment of no length takes t = 0 and measures to its one point, with no
// division by zero.
float segment_distance(const Vector2 &point, const Vector2 &a, const Vector2 &b) {
    const Vector2 ab = b - a;
    const float length_squared = ab.length_squared();
    const float t = length_squared > 0.0f ? std::clamp((point - a).dot(ab) / length_squared, 0.0f, 1.0f) : 0.0f;
    return point.distance_to(a + ab * t);
}

// Zero inside the triangle, else the distance to its nearest edge.
float triangle_distance(const Vector2 (&corners)[3], const Vector2 &point) {
    // The sign of each cross product tells on which side of that edge the point lies. Both
    // all-positive and all-negative count as inside, because the corners may wind either way once
    // seen from above.
    const float d0 = (corners[1] - corners[0]).cross(point - corners[0]);
    const float d1 = (corners[2] - corners[1]).cross(point - corners[1]);
    const float d2 = (corners[0] - corners[2]).cross(point - corners[2]);
    const bool inside = (d0 >= 0.0f && d1 >= 0.0f && d2 >= 0.0f) || (d0 <= 0.0f && d1 <= 0.0f && d2 <= 0.0f);
    if (inside) {
        return 0.0f;
    }
    return std::min({segment_distance(point, corners[0], corners[1]), segment_distance(point, corners[1], corners[2]),
                     segment_distance(point, corners[2], corners[0])});
}

bool drivable(const Solid &solid) {
    if (solid.kind != Solid::Kind::Triangle) {
        return false;
    }
    // The size of the normal's vertical part, as a share of its length, measures the slope: a 45
    // degree face gives about 0.707 and just passes 0.7. fabs makes the winding irrelevant, and a
    // triangle without area counts as drivable before the division, so it never becomes an
    // obstacle.
    const godot::Vector3 normal = (solid.corners[1] - solid.corners[0]).cross(solid.corners[2] - solid.corners[0]);
    const float length = normal.length();
    return length <= 0.0f || std::fabs(normal.y) / length >= DRIVABLE_NORMAL_Y;
}

} // namespace

ClearanceGrid::Footprint ClearanceGrid::Footprint::of(const Solid &solid) {
    Footprint footprint;
    footprint.center = flat(solid.transform.origin);
    if (solid.kind == Solid::Kind::Triangle) {
        footprint.kind = Kind::Triangle;
        for (int i = 0; i < 3; i++) {
            footprint.corners[i] = flat(solid.corners[i]);
        }
        // The engine's front faces wind clockwise seen from the front.
        const godot::Vector3 front = (solid.corners[2] - solid.corners[0]).cross(solid.corners[1] - solid.corners[0]);
        const Vector2 outward = flat(front);
        // A level face has no flat direction to look to; its outward stays zero, which behind()
        // takes as having no back.
        footprint.outward = outward.length_squared() > 1e-12f ? outward.normalized() : Vector2();
        return footprint;
    }
    if (solid.kind == Solid::Kind::Boundary) {
        footprint.kind = Kind::HalfPlane;
        const Vector2 normal = flat(solid.normal);
        const float length = normal.length();
        footprint.normal = length > 0.0f ? normal / length : Vector2(1.0f, 0.0f);
        // The offset is divided by the same length as the normal, which keeps the line in place: a
        // flat normal of length 0.5 with offset 1 becomes a unit normal with offset 2.
        footprint.offset = length > 0.0f ? solid.offset / length : 0.0f;
        return footprint;
    }
    if (solid.kind != Solid::Kind::Box) {
        footprint.kind = Kind::Disc;
        footprint.radius = std::max(solid.flat_reach().x, solid.flat_reach().y);
        return footprint;
    }
    // The basis columns carry the box's turn and scale, so once flattened they give both the
    // directions of the rectangle's sides and their half lengths. The z side's half length goes
    // into half.y. A side that vanishes from above gets a fixed axis instead of a division by
    // zero.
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
    switch (kind) {
    case Kind::Disc:
        return std::max(0.0f, offset.length() - radius);
    case Kind::HalfPlane:
        // this->offset is the half-plane's own field; the local offset, measured from the centre,
        // hides it.
        return std::max(0.0f, normal.dot(point) - this->offset);
    case Kind::Triangle:
        return triangle_distance(corners, point);
    case Kind::Rectangle:
        break;
    }
    // Along each axis only the part beyond the side counts, so both are zero inside. With half
    // sizes 2 and 1, a point 5 along both axes is 3 and 4 outside, which makes a distance of 5.
    const float outside_x = std::max(0.0f, std::fabs(offset.dot(axis_x)) - half.x);
    const float outside_z = std::max(0.0f, std::fabs(offset.dot(axis_z)) - half.y);
    return std::sqrt(outside_x * outside_x + outside_z * outside_z);
}

bool ClearanceGrid::in_band(const Solid &solid) const {
    // A boundary counts whatever the band; any other solid must reach into the band and must not
    // be a face to drive on.
    return solid.kind == Solid::Kind::Boundary || (solid.reaches_into(band_low, band_high) && !drivable(solid));
}

ClearanceGrid::ClearanceGrid(const std::vector<Solid> &statics, float band_low, float band_high)
    : band_low(band_low), band_high(band_high) {
    for (const Solid &solid : statics) {
        if (solid.kind != Solid::Kind::Boundary && !solid.in_world()) {
            continue;
        }
        if (in_band(solid)) {
            obstacles.push_back(Footprint::of(solid));
        }
    }
    Vector2 low;
    Vector2 high;
    // The bounds come from all the statics, not from the obstacles kept above. Without bounds a 2
    // by 2 square around the origin stands in, so that the grid still has cells.
    if (!Solid::flat_bounds(statics, low, high)) {
        low = Vector2(-1.0f, -1.0f);
        high = Vector2(1.0f, 1.0f);
    }
    const float side = std::max(high.x - low.x, high.y - low.y);
    // The longer side decides: 1000 units make cells of 2.5, while anything up to 400 keeps cells
    // of 1. The clamps below give a level without width one column, and stop rounding from adding
    // a 401st.
    cell_ = std::max(PREFERRED_CELL, side / float(MAX_CELLS_PER_SIDE));
    origin = low;
    width_ = std::clamp(int(std::ceil((high.x - low.x) / cell_)), 1, MAX_CELLS_PER_SIDE);
    height_ = std::clamp(int(std::ceil((high.y - low.y) / cell_)), 1, MAX_CELLS_PER_SIDE);
    clearance_.resize(size_t(cell_count()));
    // This must come last: clearance_at needs the obstacles, and its cell_of check needs the
    // origin, cell size, width and height.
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
    // Clamping comes before the cast because converting a float outside int's range is undefined.
    // Cells are numbered row by row: with a width of 10, x = 3 and z = 2 make cell 23, which
    // center_of splits again with % and /.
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
    // The left column stops at width - 2 so that it has a neighbour to blend with. With 10
    // columns, fx = 9 gives x = 8 and tx = 1, which reads the last column alone. In a grid one
    // column wide x and x1 are both 0, and the blend changes nothing.
    const int x = std::min(int(fx), std::max(0, width_ - 2));
    const int z = std::min(int(fz), std::max(0, height_ - 2));
    const int x1 = std::min(x + 1, width_ - 1);
    const int z1 = std::min(z + 1, height_ - 1);
    const float tx = fx - float(x);
    const float tz = fz - float(z);
    auto at = [&](int cx, int cz) { return clearance_[size_t(cz * width_ + cx)]; };
    // First a blend along x in each of the two rows, then one along z between the results: 2 and 4
    // at tx = 0.25 give 2.5.
    const float near_row = at(x, z) + (at(x1, z) - at(x, z)) * tx;
    const float far_row = at(x, z1) + (at(x1, z1) - at(x, z1)) * tx;
    return near_row + (far_row - near_row) * tz;
}

void ClearanceGrid::place_moving(const std::vector<Solid> &solids) {
    // The static values go back first; otherwise a door that has moved on would leave its old
    // place marked as blocked.
    for (const auto &[cell, value] : moved_cells) {
        clearance_[size_t(cell)] = value;
    }
    moved_cells.clear();
    for (const Solid &solid : solids) {
        if (!solid.in_world() || !in_band(solid) || solid.kind == Solid::Kind::Boundary) {
            continue;
        }
        const Footprint footprint = Footprint::of(solid);
        // Only the cells near the body can be nearer to it than to anything else that matters.
        const Vector2 reach = solid.flat_reach() + Vector2(MOVING_REACH, MOVING_REACH);
        const Vector2 at = flat(solid.transform.origin);
        // The dereference needs finite positions, since cell_of gives nothing for others. Both
        // corners are clamped into the grid, so a body beyond the edge still visits edge cells,
        // measured from its true place.
        const int low = *cell_of(at - reach);
        const int high = *cell_of(at + reach);
        for (int z = low / width_; z <= high / width_; z++) {
            for (int x = low % width_; x <= high % width_; x++) {
                const int cell = z * width_ + x;
                const float distance = footprint.distance_to(center_of(cell));
                if (distance < clearance_[size_t(cell)]) {
                    // The old value is saved before it is overwritten. If one body lowers a cell
                    // from 4 to 3 and the next to 1, the list holds 4, then 3, and must be undone
                    // from its end to arrive at 4.
                    moved_cells.emplace_back(cell, clearance_[size_t(cell)]);
                    clearance_[size_t(cell)] = distance;
                }
            }
        }
    }
    // Restored last to first, a cell that two bodies changed gets its static value back.
    std::reverse(moved_cells.begin(), moved_cells.end());
}

bool ClearanceGrid::Footprint::behind(const Vector2 &point) const {
    return kind == Kind::Triangle && outward.length_squared() > 0.0f && outward.dot(point - corners[0]) < 0.0f;
}

// Compares every obstacle and remembers which was nearest, as only that one decides whether the
// point is inside a wall. A point 1.0 behind its nearest standing face gets 0, but one 2.0 behind
// it keeps 2.0.
float ClearanceGrid::clearance_at(const Vector2 &point) const {
    if (!cell_of(point)) {
        return 0.0f;
    }
    float nearest = FAR_AWAY;
    const Footprint *nearest_face = nullptr;
    for (const Footprint &footprint : obstacles) {
        const float distance = footprint.distance_to(point);
        if (distance < nearest) {
            nearest = distance;
            nearest_face = &footprint;
        }
    }
    // Only so deep behind a face: a face that bounds no closed solid (a lone wall) leaves the ground beyond it open.
    return nearest < INSIDE_DEPTH && nearest_face != nullptr && nearest_face->behind(point) ? 0.0f : nearest;
}

} // namespace host
