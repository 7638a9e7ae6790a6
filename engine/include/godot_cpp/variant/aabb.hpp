#pragma once

#include <godot_cpp/core/math.hpp>
#include <godot_cpp/variant/vector3.hpp>

namespace godot {

class String;

// An axis-aligned box: the corner with the smallest coordinates and a size. Most queries expect
// a non-negative size; abs() gives one.
struct AABB {
    Vector3 position;
    Vector3 size;

    inline const Vector3 &get_position() const { return position; }
    inline void set_position(const Vector3 &p_position) { position = p_position; }
    inline const Vector3 &get_size() const { return size; }
    inline void set_size(const Vector3 &p_size) { size = p_size; }
    inline Vector3 get_end() const { return position + size; }
    inline void set_end(const Vector3 &p_end) { size = p_end - position; }
    inline Vector3 get_center() const { return position + size * 0.5f; }

    inline real_t get_volume() const { return size.x * size.y * size.z; }
    inline bool has_volume() const { return size.x > 0 && size.y > 0 && size.z > 0; }
    inline bool has_surface() const { return size.x > 0 || size.y > 0 || size.z > 0; }

    // The faces are inside.
    bool has_point(const Vector3 &p_point) const;
    // Boxes that only touch do not intersect; intersects_inclusive counts touching faces.
    bool intersects(const AABB &p_aabb) const;
    bool intersects_inclusive(const AABB &p_aabb) const;
    bool encloses(const AABB &p_aabb) const;
    AABB intersection(const AABB &p_aabb) const;
    AABB merge(const AABB &p_with) const;
    void merge_with(const AABB &p_aabb);
    AABB expand(const Vector3 &p_vector) const;
    void expand_to(const Vector3 &p_vector);
    AABB abs() const;

    // Where the segment or ray first enters the box and the normal of the face it enters by; a
    // start inside the box is its own hit, with a zero normal.
    bool intersects_segment(const Vector3 &p_from, const Vector3 &p_to, Vector3 *r_clip = nullptr,
                            Vector3 *r_normal = nullptr) const;
    bool intersects_ray(const Vector3 &p_from, const Vector3 &p_dir, Vector3 *r_clip = nullptr,
                        Vector3 *r_normal = nullptr) const;

    // A grown box keeps its centre; a negative amount shrinks.
    AABB grow(real_t p_by) const;
    void grow_by(real_t p_amount);

    int get_longest_axis_index() const;
    real_t get_longest_axis_size() const;
    int get_shortest_axis_index() const;
    real_t get_shortest_axis_size() const;
    // Corner p_point (0..7): bit 2 picks the far x, bit 1 the far y, bit 0 the far z.
    Vector3 get_endpoint(int p_point) const;

    bool is_equal_approx(const AABB &p_aabb) const;
    bool is_finite() const;
    inline bool operator==(const AABB &p_rval) const { return position == p_rval.position && size == p_rval.size; }
    inline bool operator!=(const AABB &p_rval) const { return !(*this == p_rval); }

    operator String() const;

    AABB() {}
    AABB(const Vector3 &p_position, const Vector3 &p_size) : position(p_position), size(p_size) {}
};

} // namespace godot
