/*
 * Builds triangle lists by appending points, three to a triangle, to the caller's r_faces, whose
 * earlier contents stay. append_revolved_faces turns a profile into rings, joins neighbours with
 * append_band and closes the ends with append_cap, while append_grid asks a callback for its
 * corners. The step helpers space coordinates evenly between exact ends.
 */
#include "scene/resources/face_builders.h"

#include <godot_cpp/core/math.hpp>

#include <cmath>

namespace engine {

using godot::Vector3;

namespace {

// Refers to the sine and cosine tables of append_revolved_faces without copying them, so a Ring
// must not outlive that call.
struct Ring {
    real_t radius;
    real_t y;
    const std::vector<real_t> &sines;
    const std::vector<real_t> &cosines;

    // The last point is the first one again, so the seam closes exactly.
    Vector3 at(size_t p_index) const {
        // With 4 segments, at(4) wraps to at(0).
        const size_t i = p_index % sines.size();
        return Vector3(radius * sines[i], y, radius * cosines[i]);
    }
};

void append_triangle(const Vector3 &p_a, const Vector3 &p_b, const Vector3 &p_c, Faces &r_faces) {
    r_faces.push_back(p_a);
    r_faces.push_back(p_b);
    r_faces.push_back(p_c);
}

// Cells whose corners meet (a grid narrowing to a point) give single triangles.
void append_unless_degenerate(const Vector3 &p_a, const Vector3 &p_b, const Vector3 &p_c, Faces &r_faces) {
    // The comparison is exact, so corners that are to meet must come out as equal values.
    if (p_a != p_b && p_b != p_c && p_c != p_a) {
        append_triangle(p_a, p_b, p_c, r_faces);
    }
}

// Each quad is split from p_upper.at(i + 1) to p_lower.at(i). A ring of radius 0 is one point, so
// the triangle with an edge on that ring would have no area and is left out.
void append_band(const Ring &p_upper, const Ring &p_lower, Faces &r_faces) {
    for (size_t i = 0; i < p_upper.sines.size(); i++) {
        if (p_upper.radius != 0) {
            append_triangle(p_upper.at(i), p_upper.at(i + 1), p_lower.at(i), r_faces);
        }
        if (p_lower.radius != 0) {
            append_triangle(p_upper.at(i + 1), p_lower.at(i + 1), p_lower.at(i), r_faces);
        }
    }
}

void append_cap(const Ring &p_ring, bool p_facing_up, Faces &r_faces) {
    const Vector3 centre(0, p_ring.y, 0);
    for (size_t i = 0; i < p_ring.sines.size(); i++) {
        // Swapping the two rim points reverses the winding, and with it the side the fan faces.
        if (p_facing_up) {
            append_triangle(centre, p_ring.at(i + 1), p_ring.at(i), r_faces);
        } else {
            append_triangle(centre, p_ring.at(i), p_ring.at(i + 1), r_faces);
        }
    }
}

} // namespace

void append_revolved_faces(const std::vector<ProfilePoint> &p_profile, int32_t p_segments, bool p_cap_top,
                           bool p_cap_bottom, Faces &r_faces) {
    // A negative count would become a huge unsigned size in the vectors below.
    if (p_profile.empty() || p_segments <= 0) {
        return;
    }
    std::vector<real_t> sines(p_segments);
    std::vector<real_t> cosines(p_segments);
    for (int32_t i = 0; i < p_segments; i++) {
        const double angle = Math_TAU * i / p_segments;
        sines[i] = real_t(std::sin(angle));
        cosines[i] = real_t(std::cos(angle));
    }
    const auto ring = [&](const ProfilePoint &p_point) { return Ring{p_point.radius, p_point.y, sines, cosines}; };
    for (size_t i = 1; i < p_profile.size(); i++) {
        // Two different points off the axis, 4 segments and both caps give 8 + 4 + 4 = 16
        // triangles, or 48 points.
        if (p_profile[i - 1] != p_profile[i]) {
            append_band(ring(p_profile[i - 1]), ring(p_profile[i]), r_faces);
        }
    }
    if (p_cap_top && p_profile.front().radius != 0) {
        append_cap(ring(p_profile.front()), true, r_faces);
    }
    if (p_cap_bottom && p_profile.back().radius != 0) {
        append_cap(ring(p_profile.back()), false, r_faces);
    }
}

void append_grid(int32_t p_columns, int32_t p_rows, const std::function<Vector3(int32_t, int32_t)> &p_corner,
                 Faces &r_faces) {
    for (int32_t column = 0; column < p_columns; column++) {
        for (int32_t row = 0; row < p_rows; row++) {
            const Vector3 corner00 = p_corner(column, row);
            const Vector3 corner01 = p_corner(column, row + 1);
            const Vector3 corner10 = p_corner(column + 1, row);
            const Vector3 corner11 = p_corner(column + 1, row + 1);
            append_unless_degenerate(corner00, corner01, corner10, r_faces);
            append_unless_degenerate(corner10, corner01, corner11, r_faces);
        }
    }
}

std::vector<real_t> centred_steps(real_t p_length, int32_t p_strips) {
    const real_t half = p_length / 2;
    std::vector<real_t> steps(p_strips + 1);
    for (int32_t i = 0; i <= p_strips; i++) {
        steps[i] = exact_step(-half, half, i, p_strips);
    }
    return steps;
}

// Step 1 of 4 from -1 to 1 is -1 + 2 * 1 / 4 = -0.5. Step 0 returns before the division, so
// p_steps may be 0 there.
real_t exact_step(real_t p_from, real_t p_to, int32_t p_step, int32_t p_steps) {
    if (p_step == 0) {
        return p_from;
    }
    if (p_step == p_steps) {
        return p_to;
    }
    return p_from + (p_to - p_from) * real_t(p_step) / real_t(p_steps);
}

} // namespace engine
