#pragma once

#include <godot_cpp/classes/resource.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/basis.hpp>
#include <godot_cpp/variant/dictionary.hpp>
#include <godot_cpp/variant/packed_float32_array.hpp>
#include <godot_cpp/variant/packed_vector3_array.hpp>
#include <godot_cpp/variant/transform3d.hpp>
#include <godot_cpp/variant/vector3.hpp>

#include <utility>
#include <vector>

namespace engine {
struct Curve3DAccess;
}

namespace godot {

// A path in space through points, each segment a cubic Bezier set by the points' out and in handles. Sampling by
// distance goes through a table of points baked along the curve, made again when the curve has changed.
class Curve3D : public Resource {
    GDCLASS(Curve3D, Resource)

    friend struct ::engine::Curve3DAccess;

public:
    Curve3D();

    int32_t get_point_count() const;
    void set_point_count(int32_t p_count);
    // A negative or out-of-range index appends.
    void add_point(const Vector3 &p_position, const Vector3 &p_in = Vector3(0, 0, 0),
                   const Vector3 &p_out = Vector3(0, 0, 0), int32_t p_index = -1);
    void set_point_position(int32_t p_idx, const Vector3 &p_position);
    Vector3 get_point_position(int32_t p_idx) const;
    // The twist in radians about the curve's direction, for followers that tilt.
    void set_point_tilt(int32_t p_idx, double p_tilt);
    double get_point_tilt(int32_t p_idx) const;
    // Handles relative to the point: in towards the previous point, out towards the next.
    void set_point_in(int32_t p_idx, const Vector3 &p_position);
    Vector3 get_point_in(int32_t p_idx) const;
    void set_point_out(int32_t p_idx, const Vector3 &p_position);
    Vector3 get_point_out(int32_t p_idx) const;
    void remove_point(int32_t p_idx);
    void clear_points();

    // Point p_idx's segment at p_t in [0, 1]; before the first point the first, past the last the last.
    Vector3 sample(int32_t p_idx, double p_t) const;
    // The whole part of p_fofs picks the segment, the fraction the place on it.
    Vector3 samplef(double p_fofs) const;

    // The largest distance between baked points.
    void set_bake_interval(double p_distance);
    double get_bake_interval() const;
    void set_up_vector_enabled(bool p_enable);
    bool is_up_vector_enabled() const;

    double get_baked_length() const;
    // By distance along the curve, clamped to [0, length].
    Vector3 sample_baked(double p_offset = 0.0, bool p_cubic = false) const;
    // The point with the curve's frame: -Z along the curve, Y its up vector (world up without up vectors).
    Transform3D sample_baked_with_rotation(double p_offset = 0.0, bool p_cubic = false,
                                           bool p_apply_tilt = false) const;
    Vector3 sample_baked_up_vector(double p_offset, bool p_apply_tilt = false) const;
    PackedVector3Array get_baked_points() const;
    PackedFloat32Array get_baked_tilts() const;
    PackedVector3Array get_baked_up_vectors() const;
    Vector3 get_closest_point(const Vector3 &p_to_point) const;
    // The distance along the curve of the closest point.
    double get_closest_offset(const Vector3 &p_to_point) const;
    // Points where the curve bends by more than the tolerance, halving each segment up to p_max_stages times.
    PackedVector3Array tessellate(int32_t p_max_stages = 5, double p_tolerance_degrees = 4) const;
    // Points no further apart than the tolerance, halving each segment up to p_max_stages times.
    PackedVector3Array tessellate_even_length(int32_t p_max_stages = 5, double p_tolerance_length = 0.2) const;

protected:
    static void _bind_methods();

private:
    struct Point {
        Vector3 in;
        Vector3 out;
        Vector3 position;
        real_t tilt = 0;
    };

    // The table sampling by distance reads: per baked point its position, tilt, distance from the start, unit
    // direction and, with up vectors, its up vector.
    struct Baked {
        std::vector<Vector3> points;
        std::vector<real_t> tilts;
        std::vector<real_t> distances;
        std::vector<Vector3> forwards;
        std::vector<Vector3> ups;
        real_t length = 0;
    };

    // Where an offset falls: between baked points index and index + 1, at fraction of that step.
    struct Interval {
        int64_t index = 0;
        real_t fraction = 0;
    };

    std::vector<Point> points;
    real_t bake_interval = 0.2;
    bool up_vector_enabled = true;
    mutable Baked baked;
    mutable bool baked_dirty = true;

    // The cubic Bezier from point p_index to the next, with the handles as its inner control points.
    struct Segment;
    Segment _segment(size_t p_index) const;
    // Both ends of each segment and, between them, the points that halving it by the rule gave.
    PackedVector3Array _tessellation(int32_t p_max_stages, bool p_even_length, real_t p_tolerance) const;
    const Baked &_baked() const;
    void _bake() const;
    void _bake_up_vectors() const;
    Interval _find_interval(real_t p_offset) const;
    Vector3 _sample_baked(const Interval &p_interval, bool p_cubic) const;
    Basis _sample_posture(const Interval &p_interval, bool p_apply_tilt) const;
    real_t _sample_baked_tilt(real_t p_offset) const;
    // The closest point on the baked curve and its distance along it.
    std::pair<Vector3, real_t> _closest_place(const Vector3 &p_to_point) const;
    void _mark_dirty();

    // The stored form, the "_data" property: "points" holds in, out and position of each point, "tilts" the tilts.
    Dictionary _get_data() const;
    void _set_data(const Dictionary &p_data);
};

} // namespace godot
