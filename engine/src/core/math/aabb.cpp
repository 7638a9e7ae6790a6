/*
 * Implements AABB's geometry, mostly by converting to engine::AxisBox<Vector3>, calling the
 * matching operation there and converting the result back. Segment and ray tests share clip_line
 * and differ only in how far along the direction they may reach. The in-place variants assign the
 * result of their const counterparts, so both stay in step.
 */
#include <godot_cpp/variant/aabb.hpp>

#include <godot_cpp/variant/string.hpp>

#include "core/math/axis_box.h"
#include "core/math/component_text.h"

#include <limits>

namespace godot {

namespace {

engine::AxisBox<Vector3> box_of(const AABB &p_aabb) {
    return {p_aabb.position, p_aabb.size};
}

AABB aabb_of(const engine::AxisBox<Vector3> &p_box) {
    return AABB(p_box.position, p_box.size);
}

// Clips the line p_from + t * p_dir, t in [0, p_max_t], to the box (the slab method).
bool clip_line(const AABB &p_box, const Vector3 &p_from, const Vector3 &p_dir, real_t p_max_t, Vector3 *r_clip,
               Vector3 *r_normal) {
    // Starting at 0 covers a line that begins inside the box: enter stays 0, the clip point is
    // p_from and the normal stays zero.
    real_t enter = 0;
    real_t leave = p_max_t;
    Vector3 normal;
    const Vector3 end = p_box.get_end();
    for (int axis = 0; axis < 3; axis++) {
        // A line parallel to this pair of faces either lies between them for its whole length or
        // misses. Dividing by zero would give NaN for a start exactly on a face.
        if (p_dir[axis] == 0) {
            if (p_from[axis] < p_box.position[axis] || p_from[axis] > end[axis]) {
                return false;
            }
            continue;
        }
        const bool forward = p_dir[axis] > 0;
        // For a box from (0, 0, 0) to (2, 2, 2) and a segment from (-1, 1, 1) to (3, 1, 1), x
        // gives near_t 0.25 and far_t 0.75, so it enters at (0, 1, 1) with normal (-1, 0, 0).
        const real_t near_t = ((forward ? p_box.position[axis] : end[axis]) - p_from[axis]) / p_dir[axis];
        const real_t far_t = ((forward ? end[axis] : p_box.position[axis]) - p_from[axis]) / p_dir[axis];
        // The latest entry over the axes is the real one. On a tie the earlier axis keeps the
        // normal.
        if (near_t > enter) {
            enter = near_t;
            normal = Vector3();
            normal[axis] = forward ? -1 : 1;
        }
        leave = MIN(leave, far_t);
        // Equality passes, so merely touching the box counts as a hit.
        if (leave < enter) {
            return false;
        }
    }
    // Both outputs are optional and stay untouched on a miss.
    if (r_clip != nullptr) {
        *r_clip = p_from + p_dir * enter;
    }
    if (r_normal != nullptr) {
        *r_normal = normal;
    }
    return true;
}

} // namespace

bool AABB::has_point(const Vector3 &p_point) const {
    return box_of(*this).has_point(p_point, true);
}

bool AABB::intersects(const AABB &p_aabb) const {
    return box_of(*this).intersects(box_of(p_aabb), false);
}

bool AABB::intersects_inclusive(const AABB &p_aabb) const {
    return box_of(*this).intersects(box_of(p_aabb), true);
}

bool AABB::encloses(const AABB &p_aabb) const {
    return box_of(*this).encloses(box_of(p_aabb));
}

AABB AABB::intersection(const AABB &p_aabb) const {
    return aabb_of(box_of(*this).intersection(box_of(p_aabb)));
}

AABB AABB::merge(const AABB &p_with) const {
    return aabb_of(box_of(*this).merge(box_of(p_with)));
}

void AABB::merge_with(const AABB &p_aabb) {
    *this = merge(p_aabb);
}

AABB AABB::expand(const Vector3 &p_vector) const {
    return aabb_of(box_of(*this).expand(p_vector));
}

void AABB::expand_to(const Vector3 &p_vector) {
    *this = expand(p_vector);
}

AABB AABB::abs() const {
    return aabb_of(box_of(*this).abs());
}

bool AABB::intersects_segment(const Vector3 &p_from, const Vector3 &p_to, Vector3 *r_clip, Vector3 *r_normal) const {
    return clip_line(*this, p_from, p_to - p_from, 1, r_clip, r_normal);
}

bool AABB::intersects_ray(const Vector3 &p_from, const Vector3 &p_dir, Vector3 *r_clip, Vector3 *r_normal) const {
    return clip_line(*this, p_from, p_dir, std::numeric_limits<real_t>::infinity(), r_clip, r_normal);
}

AABB AABB::grow(real_t p_by) const {
    // The size grows by twice p_by because the position has already moved back by p_by: size 2
    // grown by 1 becomes 4, with the centre unchanged.
    return AABB(position - Vector3(p_by, p_by, p_by), size + Vector3(p_by, p_by, p_by) * 2);
}

void AABB::grow_by(real_t p_amount) {
    *this = grow(p_amount);
}

int AABB::get_longest_axis_index() const {
    return size.max_axis_index();
}

real_t AABB::get_longest_axis_size() const {
    return size[get_longest_axis_index()];
}

int AABB::get_shortest_axis_index() const {
    return size.min_axis_index();
}

real_t AABB::get_shortest_axis_size() const {
    return size[get_shortest_axis_index()];
}

Vector3 AABB::get_endpoint(int p_point) const {
    // Bits 4, 2 and 1 select the far side on x, y and z: index 5 is far on x and z, near on y.
    ERR_FAIL_INDEX_V(p_point, 8, Vector3());
    return Vector3(position.x + ((p_point & 4) ? size.x : 0), position.y + ((p_point & 2) ? size.y : 0),
                   position.z + ((p_point & 1) ? size.z : 0));
}

bool AABB::is_equal_approx(const AABB &p_aabb) const {
    return position.is_equal_approx(p_aabb.position) && size.is_equal_approx(p_aabb.size);
}

bool AABB::is_finite() const {
    return position.is_finite() && size.is_finite();
}

AABB::operator String() const {
    return engine::labelled_text({{"P", position}, {"S", size}});
}

} // namespace godot
