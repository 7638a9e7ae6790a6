/*
 * Builds planes and intersects them with other planes, rays and segments. A plane is the set of
 * points whose dot product with normal equals d. Distances and tolerances are true lengths only
 * while normal has unit length, which normalize() restores.
 */
#include <godot_cpp/variant/plane.hpp>

#include <godot_cpp/variant/string.hpp>

#include "core/math/component_text.h"

namespace godot {

Plane::Plane(const Vector3 &p_point1, const Vector3 &p_point2, const Vector3 &p_point3, ClockDirection p_dir) {
    // The normal faces the side from which the points appear in the order p_dir names: (0, 0, 0),
    // (0, 1, 0), (1, 0, 0) taken clockwise gives +Z.
    normal = p_dir == CLOCKWISE ? (p_point1 - p_point3).cross(p_point1 - p_point2)
                                : (p_point1 - p_point2).cross(p_point1 - p_point3);
    normal.normalize();
    d = normal.dot(p_point1);
}

void Plane::normalize() {
    const real_t length = normal.length();
    if (length == 0) {
        *this = Plane();
        return;
    }
    normal /= length;
    // d shrinks with the normal, so the plane stays where it was: (0, 2, 0) with d = 4 becomes (0,
    // 1, 0) with d = 2.
    d /= length;
}

Plane Plane::normalized() const {
    Plane plane = *this;
    plane.normalize();
    return plane;
}

bool Plane::has_point(const Vector3 &p_point, real_t p_tolerance) const {
    return Math::abs(distance_to(p_point)) <= p_tolerance;
}

bool Plane::intersect_3(const Plane &p_plane1, const Plane &p_plane2, Vector3 *r_result) const {
    const real_t denominator = normal.cross(p_plane1.normal).dot(p_plane2.normal);
    // Zero when the three normals lie in one plane, as with two parallel planes; no single common
    // point exists then.
    if (Math::is_zero_approx(denominator)) {
        return false;
    }
    // Cramer's rule; the planes x = 1, y = 2 and z = 3 give (1, 2, 3). Callers who need only the
    // yes or no pass null.
    if (r_result != nullptr) {
        *r_result = (p_plane1.normal.cross(p_plane2.normal) * d + p_plane2.normal.cross(normal) * p_plane1.d +
                     normal.cross(p_plane1.normal) * p_plane2.d) /
                    denominator;
    }
    return true;
}

bool Plane::intersects_ray(const Vector3 &p_from, const Vector3 &p_dir, Vector3 *p_intersection) const {
    const real_t denominator = normal.dot(p_dir);
    if (Math::is_zero_approx(denominator)) {
        return false;
    }
    // t counts lengths of p_dir: from height 5 above y = 0 with direction (0, -2, 0) it is 2.5.
    const real_t t = -distance_to(p_from) / denominator;
    if (t < -(real_t)CMP_EPSILON) {
        return false;
    }
    *p_intersection = p_from + p_dir * t;
    return true;
}

bool Plane::intersects_segment(const Vector3 &p_begin, const Vector3 &p_end, Vector3 *p_intersection) const {
    const Vector3 segment = p_end - p_begin;
    const real_t denominator = normal.dot(segment);
    if (Math::is_zero_approx(denominator)) {
        return false;
    }
    const real_t t = -distance_to(p_begin) / denominator;
    // t is a fraction of the segment, and the small margin lets both endpoints count as hits.
    if (t < -(real_t)CMP_EPSILON || t > 1 + (real_t)CMP_EPSILON) {
        return false;
    }
    *p_intersection = p_begin + segment * t;
    return true;
}

// Flipping both normal and d describes the same points but compares as different.
bool Plane::is_equal_approx(const Plane &p_plane) const {
    return normal.is_equal_approx(p_plane.normal) && Math::is_equal_approx(d, p_plane.d);
}

bool Plane::is_finite() const {
    return normal.is_finite() && Math::is_finite(d);
}

Plane::operator String() const {
    return engine::labelled_text({{"N", normal}, {"D", engine::real_text(d)}});
}

} // namespace godot
