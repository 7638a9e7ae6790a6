#pragma once

#include <godot_cpp/classes/resource.hpp>
#include <godot_cpp/variant/array.hpp>
#include <godot_cpp/variant/vector2.hpp>

#include <optional>
#include <vector>

namespace godot {

// A function of one variable drawn through points, each segment a cubic Bezier set by the tangents.
class Curve : public Resource {
    GDCLASS(Curve, Resource)

public:
    enum TangentMode {
        TANGENT_FREE = 0,
        TANGENT_LINEAR = 1,
        TANGENT_MODE_COUNT = 2,
    };

    Curve() = default;

    int32_t get_point_count() const;
    void set_point_count(int32_t p_count);
    // Keeps the points sorted by x; x is clamped to [0, 1]. Returns the new point's index.
    int32_t add_point(const Vector2 &p_position, double p_left_tangent = 0, double p_right_tangent = 0,
                      TangentMode p_left_mode = TANGENT_FREE, TangentMode p_right_mode = TANGENT_FREE);
    void remove_point(int32_t p_index);
    void clear_points();
    Vector2 get_point_position(int32_t p_index) const;
    void set_point_value(int32_t p_index, double p_y);
    // Moves the point along x; returns its index after re-sorting.
    int32_t set_point_offset(int32_t p_index, double p_offset);
    double get_point_left_tangent(int32_t p_index) const;
    double get_point_right_tangent(int32_t p_index) const;
    TangentMode get_point_left_mode(int32_t p_index) const;
    TangentMode get_point_right_mode(int32_t p_index) const;
    void set_point_left_tangent(int32_t p_index, double p_tangent);
    void set_point_right_tangent(int32_t p_index, double p_tangent);
    void set_point_left_mode(int32_t p_index, TangentMode p_mode);
    void set_point_right_mode(int32_t p_index, TangentMode p_mode);

    double get_min_value() const;
    void set_min_value(double p_min);
    double get_max_value() const;
    void set_max_value(double p_max);
    int32_t get_bake_resolution() const;
    void set_bake_resolution(int32_t p_resolution);

    double sample(double p_offset) const;
    // The exact curve: this layer keeps no baked table.
    double sample_baked(double p_offset) const;

protected:
    static void _bind_methods();

private:
    struct Point {
        Vector2 position;
        double left_tangent = 0;
        double right_tangent = 0;
        TangentMode left_mode = TANGENT_FREE;
        TangentMode right_mode = TANGENT_FREE;
    };

    // The Bézier between a point and the next, worked out when the points change so that sampling only evaluates it.
    // Its ends' x are kept too, so that a curve of one segment samples from the segment alone.
    struct Segment {
        double from = 0;
        double to = 0;
        double width = 0;
        bool has_width = false;
        double start = 0;
        double control_1 = 0;
        double control_2 = 0;
        double end = 0;
    };

    std::vector<Point> points;
    std::vector<Segment> segments;
    // The one segment of a curve of two points, kept apart so that sampling it reads nothing else.
    std::optional<Segment> single_segment;
    double min_value = 0;
    double max_value = 1;
    int32_t bake_resolution = 100;

    // The stored form, the "_data" property: position, left tangent, right tangent, left mode, right mode for
    // each point.
    Array _get_data() const;
    void _set_data(const Array &p_data);

    int32_t _insert_point(const Point &p_point);
    // The index of the first point whose x lies beyond p_offset.
    int32_t _first_point_after(double p_offset) const;
    // Index of the last point at or before the offset; 0 before the first.
    int32_t _segment_index(double p_offset) const;
    // A curve of two points has one segment, sampled without a search.
    static double _sample_single_segment(const Segment &p_segment, double p_offset);
    static double _sample_segment(const Segment &p_segment, double p_local_offset);
    // The Bézier itself, for an offset inside a segment with width.
    static double _interpolate_segment(const Segment &p_segment, double p_local_offset);
    void _update_segments();
    void _update_auto_tangents(int32_t p_index);
    void _points_changed();
};

} // namespace godot
