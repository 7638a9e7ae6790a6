/*
 * Evaluates y over x along a chain of points with a tangent on each side, joined by cubic
 * segments. Edits change the point list, some also refresh the linear tangents beside the change,
 * and they end in _points_changed(), which rebuilds the cached segments and emits changed.
 * sample() reads those segments, so a change to the points that skips _points_changed() would
 * leave it answering from the old shape. A curve of two points is also kept as single_segment,
 * which sample() tries first to save the search.
 */
#include <godot_cpp/classes/curve.hpp>

#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/core/math.hpp>

#include <algorithm>

namespace godot {

namespace {

// Each point is stored as five values: position, left tangent, right tangent, left mode, right mode.
constexpr int64_t STORED_VALUES_PER_POINT = 5;

// The slope towards a neighbouring point, which a linear tangent follows.
double slope_between(const Vector2 &p_from, const Vector2 &p_to) {
    // Swapping the two points gives the same slope, since both signs flip: (0, 0) and (0.5, 1)
    // give 2 either way. Two points at the same x give an infinite slope or NaN, but the segment
    // between them has no width, so its control values are not used.
    const Vector2 direction = (p_to - p_from).normalized();
    return direction.y / direction.x;
}

} // namespace

int32_t Curve::get_point_count() const {
    return int32_t(points.size());
}

// Shrinking drops points from the end. Growing goes through _insert_point(), which places each
// default point by its x, so new points need not end up last.
void Curve::set_point_count(int32_t p_count) {
    ERR_FAIL_COND_MSG(p_count < 0, "A curve cannot have a negative number of points.");
    if (p_count < get_point_count()) {
        points.resize(p_count);
    }
    while (get_point_count() < p_count) {
        _insert_point(Point());
    }
    _points_changed();
}

// Returns the index where the point landed, which depends on its x: adding 0.5 to points at 0 and
// 1 returns 1, and the point at 1 moves to index 2. Indices held from before may therefore name
// another point.
int32_t Curve::add_point(const Vector2 &p_position, double p_left_tangent, double p_right_tangent,
                         TangentMode p_left_mode, TangentMode p_right_mode) {
    const int32_t index = _insert_point(Point{p_position, p_left_tangent, p_right_tangent, p_left_mode, p_right_mode});
    _update_auto_tangents(index);
    _points_changed();
    return index;
}

void Curve::remove_point(int32_t p_index) {
    ERR_FAIL_INDEX(p_index, get_point_count());
    points.erase(points.begin() + p_index);
    // After the erase, p_index names the point that followed the removed one. The points on both
    // sides of the gap now face each other, so their linear tangents need new slopes; either may
    // be absent when an end point was removed.
    if (p_index > 0) {
        _update_auto_tangents(p_index - 1);
    }
    if (p_index < get_point_count()) {
        _update_auto_tangents(p_index);
    }
    _points_changed();
}

void Curve::clear_points() {
    points.clear();
    _points_changed();
}

Vector2 Curve::get_point_position(int32_t p_index) const {
    ERR_FAIL_INDEX_V(p_index, get_point_count(), Vector2());
    return points[p_index].position;
}

void Curve::set_point_value(int32_t p_index, double p_y) {
    ERR_FAIL_INDEX(p_index, get_point_count());
    // Only y changes here, so the order by x holds and the point keeps its index.
    points[p_index].position.y = p_y;
    _update_auto_tangents(p_index);
    _points_changed();
}

// Takes the point out and inserts it again, so the list stays in order and the point's index may
// change. The new index is returned, or -1 for a bad one. With points at 0, 0.5 and 1, moving the
// first to 0.7 leaves 0.5 and 1, inserts between them and returns 1.
int32_t Curve::set_point_offset(int32_t p_index, double p_offset) {
    ERR_FAIL_INDEX_V(p_index, get_point_count(), -1);
    Point point = points[p_index];
    points.erase(points.begin() + p_index);
    point.position.x = p_offset;
    const int32_t index = _insert_point(point);
    // The old index now holds the former next point if the move went right, or the former previous
    // point if it went left. Either way it borders the gap the moved point left, so updating it
    // refreshes the tangents across that gap.
    if (p_index != index && p_index < get_point_count()) {
        _update_auto_tangents(p_index);
    }
    _update_auto_tangents(index);
    _points_changed();
    return index;
}

double Curve::get_point_left_tangent(int32_t p_index) const {
    ERR_FAIL_INDEX_V(p_index, get_point_count(), 0);
    return points[p_index].left_tangent;
}

double Curve::get_point_right_tangent(int32_t p_index) const {
    ERR_FAIL_INDEX_V(p_index, get_point_count(), 0);
    return points[p_index].right_tangent;
}

Curve::TangentMode Curve::get_point_left_mode(int32_t p_index) const {
    ERR_FAIL_INDEX_V(p_index, get_point_count(), TANGENT_FREE);
    return points[p_index].left_mode;
}

Curve::TangentMode Curve::get_point_right_mode(int32_t p_index) const {
    ERR_FAIL_INDEX_V(p_index, get_point_count(), TANGENT_FREE);
    return points[p_index].right_mode;
}

// Setting a tangent by hand makes it free, as in the engine.
void Curve::set_point_left_tangent(int32_t p_index, double p_tangent) {
    ERR_FAIL_INDEX(p_index, get_point_count());
    points[p_index].left_tangent = p_tangent;
    points[p_index].left_mode = TANGENT_FREE;
    _points_changed();
}

void Curve::set_point_right_tangent(int32_t p_index, double p_tangent) {
    ERR_FAIL_INDEX(p_index, get_point_count());
    points[p_index].right_tangent = p_tangent;
    points[p_index].right_mode = TANGENT_FREE;
    _points_changed();
}

// Switching to linear replaces the tangent at once if there is a neighbour on that side. Switching
// to free keeps the last value, so the shape does not jump.
void Curve::set_point_left_mode(int32_t p_index, TangentMode p_mode) {
    ERR_FAIL_INDEX(p_index, get_point_count());
    points[p_index].left_mode = p_mode;
    _update_auto_tangents(p_index);
    _points_changed();
}

void Curve::set_point_right_mode(int32_t p_index, TangentMode p_mode) {
    ERR_FAIL_INDEX(p_index, get_point_count());
    points[p_index].right_mode = p_mode;
    _update_auto_tangents(p_index);
    _points_changed();
}

double Curve::get_min_value() const {
    return min_value;
}

// The limits clamp neither the points nor the samples. A change is announced through
// range_changed, not changed, and leaves the segments alone.
void Curve::set_min_value(double p_min) {
    min_value = p_min;
    emit_signal("range_changed");
}

double Curve::get_max_value() const {
    return max_value;
}

void Curve::set_max_value(double p_max) {
    max_value = p_max;
    emit_signal("range_changed");
}

int32_t Curve::get_bake_resolution() const {
    return bake_resolution;
}

void Curve::set_bake_resolution(int32_t p_resolution) {
    ERR_FAIL_COND_MSG(p_resolution < 1, "The bake resolution of a curve must be at least 1.");
    bake_resolution = p_resolution;
    emit_changed();
}

// Offsets outside the points give the y of the nearest end, and an empty curve gives 0. With
// points at 0, 0.5 and 1, an offset of 0.75 finds index 1 and enters segments[1] at a local offset
// of 0.25, half its width.
double Curve::sample(double p_offset) const {
    if (single_segment) {
        return _sample_single_segment(*single_segment, p_offset);
    }
    if (points.empty()) {
        return 0;
    }
    const int32_t index = _segment_index(p_offset);
    // There is one segment fewer than there are points, so the first test keeps segments[index] in
    // range. The second catches offsets before the first point, for which _segment_index() also
    // answers 0.
    if (index == get_point_count() - 1 || p_offset <= points[index].position.x) {
        return points[index].position.y;
    }
    return _sample_segment(segments[index], p_offset - points[index].position.x);
}

// Evaluates the curve itself rather than a table, so bake_resolution has no influence on the
// result.
double Curve::sample_baked(double p_offset) const {
    return sample(p_offset);
}

Array Curve::_get_data() const {
    Array data;
    for (const Point &point : points) {
        // The order of these five values must match the one _set_data() reads.
        data.push_back(point.position);
        data.push_back(point.left_tangent);
        data.push_back(point.right_tangent);
        data.push_back(int64_t(point.left_mode));
        data.push_back(int64_t(point.right_mode));
    }
    return data;
}

// Takes the points as stored, without sorting them, clamping them or recomputing linear tangents,
// so the data must already be in order of x for the searches to work. Ten values make two points,
// read from bases 0 and 5.
void Curve::_set_data(const Array &p_data) {
    ERR_FAIL_COND_MSG(p_data.size() % STORED_VALUES_PER_POINT != 0,
                      "The stored curve data must hold five values per point.");
    points.resize(size_t(p_data.size() / STORED_VALUES_PER_POINT));
    for (size_t i = 0; i < points.size(); i++) {
        const int64_t base = int64_t(i) * STORED_VALUES_PER_POINT;
        Point &point = points[i];
        point.position = p_data[base];
        point.left_tangent = p_data[base + 1];
        point.right_tangent = p_data[base + 2];
        point.left_mode = TangentMode(int64_t(p_data[base + 3]));
        point.right_mode = TangentMode(int64_t(p_data[base + 4]));
    }
    _points_changed();
}

int32_t Curve::_insert_point(const Point &p_point) {
    Point point = p_point;
    // Clamped before the search, so that the index fits the x that is stored: 1.4 becomes 1 and
    // goes to the end. Tangents, segments and the signal are left to the caller.
    point.position.x = Math::clamp(point.position.x, real_t(0), real_t(1));
    // After any point at the same x, so points added in order keep that order.
    const int32_t index = _first_point_after(point.position.x);
    points.insert(points.begin() + index, point);
    return index;
}

// Binary search for the first point with an x greater than the offset, or the point count if there
// is none. It needs the points in order of x. NaN compares false with each point and so gives the
// count.
int32_t Curve::_first_point_after(double p_offset) const {
    const auto after = std::upper_bound(points.begin(), points.end(), p_offset,
                                        [](double p_x, const Point &p_other) { return p_x < p_other.position.x; });
    return int32_t(after - points.begin());
}

int32_t Curve::_segment_index(double p_offset) const {
    // The last point at or before the offset starts its segment. An offset before the first point
    // would give -1, which is raised to 0.
    return std::max(_first_point_after(p_offset) - 1, 0);
}

inline double Curve::_sample_single_segment(const Segment &p_segment, double p_offset) {
    // The search's answers for two points: past the last one (or not a number) its value, up to the first one its.
    // Kept without width, the segment ends where it starts, so that it is never entered.
    if (!(p_offset < p_segment.to)) {
        // The negated test is what brings NaN here; as p_offset >= p_segment.to it would be false
        // for NaN.
        return p_segment.end;
    }
    if (p_offset <= p_segment.from) {
        return p_segment.start;
    }
    return _interpolate_segment(p_segment, p_offset - p_segment.from);
}

inline double Curve::_sample_segment(const Segment &p_segment, double p_local_offset) {
    // Dividing by a width of about zero would give a meaningless parameter, so such a segment
    // jumps straight to its end value.
    if (!p_segment.has_width) {
        return p_segment.end;
    }
    return _interpolate_segment(p_segment, p_local_offset);
}

// The local offset divided by the width is used directly as the curve parameter. That is exact
// because the inner control points lie at thirds of the width, which makes x grow evenly with the
// parameter.
inline double Curve::_interpolate_segment(const Segment &p_segment, double p_local_offset) {
    return Math::bezier_interpolate(p_segment.start, p_segment.control_1, p_segment.control_2, p_segment.end,
                                    p_local_offset / p_segment.width);
}

// Segment i joins points i and i + 1, so the list is empty for fewer than two points.
void Curve::_update_segments() {
    segments.clear();
    for (size_t i = 1; i < points.size(); i++) {
        const Point &a = points[i - 1];
        const Point &b = points[i];
        Segment segment;
        segment.from = a.position.x;
        segment.to = b.position.x;
        segment.width = b.position.x - a.position.x;
        segment.has_width = !Math::is_zero_approx(segment.width);
        // The inner control values sit a third of the way along each end's tangent.
        const double third = segment.width / 3;
        segment.start = a.position.y;
        segment.end = b.position.y;
        // For a segment from (0, 0) with a width of 0.6 and a right tangent of 2, third is 0.2 and
        // this value is 0.4. The end's tangent is followed backwards, hence the minus.
        segment.control_1 = segment.start + third * a.right_tangent;
        segment.control_2 = segment.end - third * b.left_tangent;
        segments.push_back(segment);
    }
    // Must be cleared on each rebuild: sample() asks it first, so a curve grown from two points to
    // three would otherwise keep its old shape.
    single_segment.reset();
    if (segments.size() == 1) {
        single_segment = segments.front();
        if (!single_segment->has_width) {
            single_segment->to = single_segment->from;
        }
    }
}

// Refreshes up to four tangents: both of this point and the one of each neighbour that faces it.
// Those in free mode keep their value. The index is not checked, so callers must pass a valid one.
void Curve::_update_auto_tangents(int32_t p_index) {
    Point &point = points[p_index];
    if (p_index > 0) {
        Point &previous = points[p_index - 1];
        if (point.left_mode == TANGENT_LINEAR) {
            point.left_tangent = slope_between(point.position, previous.position);
        }
        if (previous.right_mode == TANGENT_LINEAR) {
            previous.right_tangent = slope_between(point.position, previous.position);
        }
    }
    if (p_index + 1 < get_point_count()) {
        Point &next = points[p_index + 1];
        if (point.right_mode == TANGENT_LINEAR) {
            point.right_tangent = slope_between(point.position, next.position);
        }
        if (next.left_mode == TANGENT_LINEAR) {
            next.left_tangent = slope_between(point.position, next.position);
        }
    }
}

// The segments are rebuilt before the signal, so a listener that samples the curve in its handler
// gets the new shape.
void Curve::_points_changed() {
    _update_segments();
    emit_changed();
}

void Curve::_bind_methods() {
    ClassDB::bind_method(D_METHOD("get_point_count"), &Curve::get_point_count);
    ClassDB::bind_method(D_METHOD("set_point_count", "count"), &Curve::set_point_count);
    ClassDB::bind_method(D_METHOD("add_point", "position", "left_tangent", "right_tangent", "left_mode", "right_mode"),
                         &Curve::add_point, DEFVAL(0), DEFVAL(0), DEFVAL(TANGENT_FREE), DEFVAL(TANGENT_FREE));
    ClassDB::bind_method(D_METHOD("remove_point", "index"), &Curve::remove_point);
    ClassDB::bind_method(D_METHOD("clear_points"), &Curve::clear_points);
    ClassDB::bind_method(D_METHOD("get_point_position", "index"), &Curve::get_point_position);
    ClassDB::bind_method(D_METHOD("set_point_value", "index", "y"), &Curve::set_point_value);
    ClassDB::bind_method(D_METHOD("set_point_offset", "index", "offset"), &Curve::set_point_offset);
    ClassDB::bind_method(D_METHOD("sample", "offset"), &Curve::sample);
    ClassDB::bind_method(D_METHOD("sample_baked", "offset"), &Curve::sample_baked);
    ClassDB::bind_method(D_METHOD("get_point_left_tangent", "index"), &Curve::get_point_left_tangent);
    ClassDB::bind_method(D_METHOD("get_point_right_tangent", "index"), &Curve::get_point_right_tangent);
    ClassDB::bind_method(D_METHOD("get_point_left_mode", "index"), &Curve::get_point_left_mode);
    ClassDB::bind_method(D_METHOD("get_point_right_mode", "index"), &Curve::get_point_right_mode);
    ClassDB::bind_method(D_METHOD("set_point_left_tangent", "index", "tangent"), &Curve::set_point_left_tangent);
    ClassDB::bind_method(D_METHOD("set_point_right_tangent", "index", "tangent"), &Curve::set_point_right_tangent);
    ClassDB::bind_method(D_METHOD("set_point_left_mode", "index", "mode"), &Curve::set_point_left_mode);
    ClassDB::bind_method(D_METHOD("set_point_right_mode", "index", "mode"), &Curve::set_point_right_mode);
    ClassDB::bind_method(D_METHOD("get_min_value"), &Curve::get_min_value);
    ClassDB::bind_method(D_METHOD("set_min_value", "min"), &Curve::set_min_value);
    ClassDB::bind_method(D_METHOD("get_max_value"), &Curve::get_max_value);
    ClassDB::bind_method(D_METHOD("set_max_value", "max"), &Curve::set_max_value);
    ClassDB::bind_method(D_METHOD("get_bake_resolution"), &Curve::get_bake_resolution);
    ClassDB::bind_method(D_METHOD("set_bake_resolution", "resolution"), &Curve::set_bake_resolution);
    ClassDB::bind_method(D_METHOD("_get_data"), &Curve::_get_data);
    ClassDB::bind_method(D_METHOD("_set_data", "data"), &Curve::_set_data);

    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "min_value", PROPERTY_HINT_RANGE, "-1024,1024,0.01"), "set_min_value",
                 "get_min_value");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "max_value", PROPERTY_HINT_RANGE, "-1024,1024,0.01"), "set_max_value",
                 "get_max_value");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "bake_resolution", PROPERTY_HINT_RANGE, "1,1000,1"), "set_bake_resolution",
                 "get_bake_resolution");
    // Carries the whole curve as one flat array, which is stored but not shown in the editor.
    ADD_PROPERTY(PropertyInfo(Variant::ARRAY, "_data", PROPERTY_HINT_NONE, "", PROPERTY_USAGE_NO_EDITOR), "_set_data",
                 "_get_data");
    // Setting the count the curve already has adds and drops no points, though it still emits
    // changed.
    ADD_PROPERTY(PropertyInfo(Variant::INT, "point_count"), "set_point_count", "get_point_count");

    ADD_SIGNAL(MethodInfo("range_changed"));

    BIND_ENUM_CONSTANT(TANGENT_FREE);
    BIND_ENUM_CONSTANT(TANGENT_LINEAR);
    BIND_ENUM_CONSTANT(TANGENT_MODE_COUNT);
}

} // namespace godot
