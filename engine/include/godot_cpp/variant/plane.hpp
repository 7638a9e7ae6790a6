#pragma once

#include <godot_cpp/classes/global_constants.hpp>
#include <godot_cpp/core/math.hpp>
#include <godot_cpp/variant/vector3.hpp>

namespace godot {

class String;

// The points p with normal.dot(p) == d. With a unit normal, d is the plane's distance from the
// origin along the normal, and distance_to is signed: positive on the side the normal points to.
struct Plane {
    Vector3 normal;
    real_t d = 0;

    inline void set_normal(const Vector3 &p_normal) { normal = p_normal; }
    inline Vector3 get_normal() const { return normal; }

    // A zero normal gives the all-zero plane.
    void normalize();
    Plane normalized() const;

    inline Vector3 get_center() const { return normal * d; }
    inline bool is_point_over(const Vector3 &p_point) const { return normal.dot(p_point) > d; }
    inline real_t distance_to(const Vector3 &p_point) const { return normal.dot(p_point) - d; }
    bool has_point(const Vector3 &p_point, real_t p_tolerance = CMP_EPSILON) const;
    inline Vector3 project(const Vector3 &p_point) const { return p_point - normal * distance_to(p_point); }

    // The one point the three planes share; false when two of them are parallel.
    bool intersect_3(const Plane &p_plane1, const Plane &p_plane2, Vector3 *r_result = nullptr) const;
    // False when parallel, and for a ray that points away or a segment that ends short.
    bool intersects_ray(const Vector3 &p_from, const Vector3 &p_dir, Vector3 *p_intersection) const;
    bool intersects_segment(const Vector3 &p_begin, const Vector3 &p_end, Vector3 *p_intersection) const;

    inline Plane operator-() const { return Plane(-normal, -d); }
    bool is_equal_approx(const Plane &p_plane) const;
    bool is_finite() const;
    inline bool operator==(const Plane &p_plane) const { return normal == p_plane.normal && d == p_plane.d; }
    inline bool operator!=(const Plane &p_plane) const { return !(*this == p_plane); }

    operator String() const;

    Plane() {}
    Plane(real_t p_a, real_t p_b, real_t p_c, real_t p_d) : normal(p_a, p_b, p_c), d(p_d) {}
    Plane(const Vector3 &p_normal, real_t p_d = 0.0) : normal(p_normal), d(p_d) {}
    Plane(const Vector3 &p_normal, const Vector3 &p_point) : normal(p_normal), d(p_normal.dot(p_point)) {}
    // Through three points; seen from the side the normal points to, they run clockwise (or
    // counter-clockwise with COUNTERCLOCKWISE).
    Plane(const Vector3 &p_point1, const Vector3 &p_point2, const Vector3 &p_point3, ClockDirection p_dir = CLOCKWISE);
};

} // namespace godot
