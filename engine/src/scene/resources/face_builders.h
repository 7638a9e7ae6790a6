#pragma once

#include <godot_cpp/variant/vector3.hpp>

#include <functional>
#include <vector>

namespace engine {

// Triangles, three points each, clockwise seen from their front as the engine's front faces are: the normal
// (a - c) x (a - b) of a triangle (a, b, c) points out of its front.
using Faces = std::vector<godot::Vector3>;

// A point of a profile that is turned round the Y axis: its distance from the axis and its height.
struct ProfilePoint {
    real_t radius = 0;
    real_t y = 0;

    bool operator==(const ProfilePoint &p_other) const { return radius == p_other.radius && y == p_other.y; }
    bool operator!=(const ProfilePoint &p_other) const { return !(*this == p_other); }
};

// The profile runs from top to bottom and faces away from the axis. Each band between two of its points becomes
// p_segments quads (triangles where the band meets the axis); the ends off the axis are closed by fans when asked.
// Neighbouring bands share their rings point for point, so a closed profile gives a closed surface.
void append_revolved_faces(const std::vector<ProfilePoint> &p_profile, int32_t p_segments, bool p_cap_top,
                           bool p_cap_bottom, Faces &r_faces);

// A flat grid of p_columns by p_rows cells whose corners are p_corner(column, row), for column 0..p_columns and
// row 0..p_rows. Its front faces u x v, u going along the columns and v along the rows. Where two corners of a cell
// meet, the cell is one triangle.
void append_grid(int32_t p_columns, int32_t p_rows, const std::function<godot::Vector3(int32_t, int32_t)> &p_corner,
                 Faces &r_faces);

// p_strips + 1 evenly spaced coordinates from -p_length / 2 to p_length / 2, both ends exact.
std::vector<real_t> centred_steps(real_t p_length, int32_t p_strips);

// Step p_step of p_steps from p_from to p_to, both ends exact, so that the edges of neighbouring parts meet.
real_t exact_step(real_t p_from, real_t p_to, int32_t p_step, int32_t p_steps);

} // namespace engine
