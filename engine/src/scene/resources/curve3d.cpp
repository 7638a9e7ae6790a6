/*
 * Describes a path in space by points with two handles and a tilt, joined by cubic Bézier
 * segments. Edits only flag the baked table as out of date and emit changed; the next query that
 * needs the table rebuilds it through _baked(). The table lists points along the path with their
 * direction, tilt, running distance and, if enabled, up vector, and sampling by distance searches
 * it. The private helpers that search the table read it directly, so their callers must go through
 * _baked() first. sample() and the tessellate methods work on the segments and leave the table
 * alone.
 */
#include <godot_cpp/classes/curve3d.hpp>

#include "scene/resources/curve_frame.h"

#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/core/math.hpp>

#include <algorithm>
#include <utility>

namespace godot {

namespace {

// How often baking may halve a segment: at most 1024 steps per segment.
constexpr int BAKE_MAX_STAGES = 10;

// A place on a segment: its curve parameter and its point.
using SegmentPoint = std::pair<real_t, Vector3>;

// The up vector the baking starts from: the world's up made square to the direction, or X when that is vertical.
Vector3 first_up_vector(const Vector3 &p_forward) {
    // For a vertical direction the subtraction below would leave about nothing of the world's up
    // to normalise, so another axis is used.
    const Vector3 world_up =
        Math::abs(p_forward.dot(Vector3(0, 1, 0))) > 1 - UNIT_EPSILON ? Vector3(1, 0, 0) : Vector3(0, 1, 0);
    // Removes the part along the direction: for (0, 0.6, 0.8) the dot product is 0.6, which leaves
    // (0, 0.64, -0.48), or (0, 0.8, -0.6) at unit length. p_forward must have unit length for this
    // to come out square.
    return (world_up - p_forward * p_forward.dot(world_up)).normalized();
}

// p_vector mirrored in the plane square to p_normal; unchanged when p_normal is about zero.
Vector3 reflected(const Vector3 &p_vector, const Vector3 &p_normal) {
    const real_t length_squared = p_normal.length_squared();
    if (length_squared < CMP_EPSILON2) {
        return p_vector;
    }
    // Dividing by the squared length spares normalising p_normal. Mirroring (1, 2, 0) with the
    // normal (0, 3, 0) subtracts the normal times 2 * 6 / 9, which is (0, 4, 0), and gives (1, -2,
    // 0).
    return p_vector - p_normal * (2 * p_normal.dot(p_vector) / length_squared);
}

} // namespace

// One cubic Bézier with its control points as absolute positions, copied from two neighbouring
// points. _segment() fills it by position, so the order of the fields matters.
struct Curve3D::Segment {
    Vector3 start;
    Vector3 control_1;
    Vector3 control_2;
    Vector3 end;

    Vector3 at(real_t p_t) const { return start.bezier_interpolate(control_1, control_2, end, p_t); }

    // The unit direction at p_t. A handle of zero length gives no derivative at its end, where the chord stands in.
    Vector3 forward_at(real_t p_t) const {
        // If the two ends coincide as well, the chord has no length and the result is a zero
        // vector, not a unit one.
        if (Math::is_zero_approx(p_t) && control_1.is_equal_approx(start)) {
            return (end - start).normalized();
        }
        if (Math::is_zero_approx(p_t - 1) && control_2.is_equal_approx(end)) {
            return (end - start).normalized();
        }
        return start.bezier_derivative(control_1, control_2, end, p_t).normalized();
    }

    // Halves [p_begin, p_end] while its chord is longer than p_length, adding the middles in order.
    void split_even_length(real_t p_begin, real_t p_end, int p_depth, int p_max_depth, real_t p_length,
                           std::vector<SegmentPoint> &r_points) const {
        // The negated test also stops the recursion when the distance is NaN. An evenly paced
        // straight segment of length 1 with a limit of 0.2 is halved through 0.5 and 0.25 to
        // 0.125, which adds seven middles.
        if (!(at(p_begin).distance_to(at(p_end)) > p_length) || p_depth >= p_max_depth) {
            return;
        }
        const real_t middle = (p_begin + p_end) * 0.5f;
        split_even_length(p_begin, middle, p_depth + 1, p_max_depth, p_length, r_points);
        r_points.emplace_back(middle, at(middle));
        split_even_length(middle, p_end, p_depth + 1, p_max_depth, p_length, r_points);
    }

    // Halves [p_begin, p_end] down to p_max_depth, keeping each middle where the curve turns by more than the
    // angle whose cosine is p_cos_tolerance.
    void split_by_angle(real_t p_begin, real_t p_end, int p_depth, int p_max_depth, real_t p_cos_tolerance,
                        std::vector<SegmentPoint> &r_points) const {
        // Both halves are searched whether or not this middle is kept, because a coarse test can
        // miss a bend: the middle of an S shape may lie on its chord while each half turns. Depths
        // 0 to p_max_depth are all tested, so 5 stages look at 63 middles per segment.
        const real_t middle = (p_begin + p_end) * 0.5f;
        if (p_depth < p_max_depth) {
            split_by_angle(p_begin, middle, p_depth + 1, p_max_depth, p_cos_tolerance, r_points);
        }
        const Vector3 begin_point = at(p_begin);
        const Vector3 middle_point = at(middle);
        const Vector3 end_point = at(p_end);
        // The dot product of two unit vectors is the cosine of the turn, and a smaller cosine
        // means a sharper turn. A tolerance of 4 degrees is a limit of about 0.9976.
        if ((middle_point - begin_point).normalized().dot((end_point - middle_point).normalized()) < p_cos_tolerance) {
            r_points.emplace_back(middle, middle_point);
        }
        if (p_depth < p_max_depth) {
            split_by_angle(middle, p_end, p_depth + 1, p_max_depth, p_cos_tolerance, r_points);
        }
    }
};

Curve3D::Curve3D() = default;

// Handles are stored relative to their point, so a point at (1, 0, 0) with an out handle of (0, 2,
// 0) gives the control point (1, 2, 0). The index must be below that of the last point, as the one
// after it is read too.
Curve3D::Segment Curve3D::_segment(size_t p_index) const {
    const Point &from = points[p_index];
    const Point &to = points[p_index + 1];
    return Segment{from.position, from.position + from.out, to.position + to.in, to.position};
}

// ---- points ----

int32_t Curve3D::get_point_count() const {
    return int32_t(points.size());
}

// An unchanged count returns before _mark_dirty(), so it neither emits changed nor causes a new
// bake. Otherwise points are added or dropped at the end.
void Curve3D::set_point_count(int32_t p_count) {
    ERR_FAIL_COND_MSG(p_count < 0, "A curve cannot have a negative number of points.");
    if (size_t(p_count) == points.size()) {
        return;
    }
    points.resize(size_t(p_count));
    _mark_dirty();
}

void Curve3D::add_point(const Vector3 &p_position, const Vector3 &p_in, const Vector3 &p_out, int32_t p_index) {
    const Point point{p_in, p_out, p_position, 0};
    // An index of an existing point inserts before it. Anything else, such as the default of -1 or
    // the point count itself, appends.
    if (p_index >= 0 && size_t(p_index) < points.size()) {
        points.insert(points.begin() + p_index, point);
    } else {
        points.push_back(point);
    }
    _mark_dirty();
}

void Curve3D::set_point_position(int32_t p_idx, const Vector3 &p_position) {
    ERR_FAIL_INDEX(p_idx, get_point_count());
    // The handles are relative to the position, so they move along with the point.
    points[size_t(p_idx)].position = p_position;
    _mark_dirty();
}

Vector3 Curve3D::get_point_position(int32_t p_idx) const {
    ERR_FAIL_INDEX_V(p_idx, get_point_count(), Vector3());
    return points[size_t(p_idx)].position;
}

void Curve3D::set_point_tilt(int32_t p_idx, double p_tilt) {
    ERR_FAIL_INDEX(p_idx, get_point_count());
    points[size_t(p_idx)].tilt = real_t(p_tilt);
    _mark_dirty();
}

double Curve3D::get_point_tilt(int32_t p_idx) const {
    ERR_FAIL_INDEX_V(p_idx, get_point_count(), 0);
    return points[size_t(p_idx)].tilt;
}

void Curve3D::set_point_in(int32_t p_idx, const Vector3 &p_position) {
    ERR_FAIL_INDEX(p_idx, get_point_count());
    points[size_t(p_idx)].in = p_position;
    _mark_dirty();
}

Vector3 Curve3D::get_point_in(int32_t p_idx) const {
    ERR_FAIL_INDEX_V(p_idx, get_point_count(), Vector3());
    return points[size_t(p_idx)].in;
}

void Curve3D::set_point_out(int32_t p_idx, const Vector3 &p_position) {
    ERR_FAIL_INDEX(p_idx, get_point_count());
    points[size_t(p_idx)].out = p_position;
    _mark_dirty();
}

Vector3 Curve3D::get_point_out(int32_t p_idx) const {
    ERR_FAIL_INDEX_V(p_idx, get_point_count(), Vector3());
    return points[size_t(p_idx)].out;
}

void Curve3D::remove_point(int32_t p_idx) {
    ERR_FAIL_INDEX(p_idx, get_point_count());
    points.erase(points.begin() + p_idx);
    _mark_dirty();
}

void Curve3D::clear_points() {
    // Clearing an empty curve changes nothing, so no signal is sent.
    if (!points.empty()) {
        points.clear();
        _mark_dirty();
    }
}

// ---- sampling by segment ----

Vector3 Curve3D::sample(int32_t p_idx, double p_t) const {
    ERR_FAIL_COND_V(points.empty(), Vector3());
    // The last point starts no segment, so its index and those above give its position whatever
    // p_t is. This also keeps _segment() from reading past the end.
    if (p_idx >= get_point_count() - 1) {
        return points.back().position;
    }
    if (p_idx < 0) {
        return points.front().position;
    }
    return _segment(size_t(p_idx)).at(real_t(p_t));
}

// The whole part picks the segment and the fraction is the parameter on it: 1.25 samples segment 1
// at 0.25. The clamp lets the point count itself through, which sample() answers with the last
// point.
Vector3 Curve3D::samplef(double p_fofs) const {
    const double index = CLAMP(p_fofs, 0.0, double(points.size()));
    return sample(int32_t(index), Math::fmod(index, 1.0));
}

PackedVector3Array Curve3D::tessellate(int32_t p_max_stages, double p_tolerance_degrees) const {
    // The angle becomes a cosine here because split_by_angle() compares dot products. The last
    // argument of _tessellation() is thus a cosine or a length, depending on the flag before it.
    return _tessellation(p_max_stages, false, real_t(Math::cos(Math::deg_to_rad(p_tolerance_degrees))));
}

PackedVector3Array Curve3D::tessellate_even_length(int32_t p_max_stages, double p_tolerance_length) const {
    // tessellate() has no such check and returns the lone position of a curve with one point.
    ERR_FAIL_COND_V_MSG(points.size() < 2, PackedVector3Array(), "Curve must have at least 2 control point");
    return _tessellation(p_max_stages, true, real_t(p_tolerance_length));
}

// Adds the first point, then for each segment its kept middles and its end. A point shared by two
// segments is therefore added once, and the curve's own points are kept whatever the tolerance.
PackedVector3Array Curve3D::_tessellation(int32_t p_max_stages, bool p_even_length, real_t p_tolerance) const {
    PackedVector3Array result;
    if (points.empty()) {
        return result;
    }
    result.push_back(points.front().position);
    std::vector<SegmentPoint> between;
    for (size_t i = 0; i + 1 < points.size(); i++) {
        between.clear();
        const Segment segment = _segment(i);
        if (p_even_length) {
            segment.split_even_length(0, 1, 0, p_max_stages, p_tolerance, between);
        } else {
            segment.split_by_angle(0, 1, 0, p_max_stages, p_tolerance, between);
        }
        for (const SegmentPoint &point : between) {
            result.push_back(point.second);
        }
        result.push_back(points[i + 1].position);
    }
    return result;
}

// ---- baking ----

void Curve3D::set_bake_interval(double p_distance) {
    // Any value is taken. However small it is, BAKE_MAX_STAGES still ends the halving of each
    // segment.
    bake_interval = real_t(p_distance);
    _mark_dirty();
}

double Curve3D::get_bake_interval() const {
    return bake_interval;
}

void Curve3D::set_up_vector_enabled(bool p_enable) {
    up_vector_enabled = p_enable;
    _mark_dirty();
}

bool Curve3D::is_up_vector_enabled() const {
    return up_vector_enabled;
}

// The flag is set before the signal, so a listener that queries the curve in its handler gets a
// fresh bake and not the old table.
void Curve3D::_mark_dirty() {
    baked_dirty = true;
    emit_changed();
}

// Bakes at most once between changes, however many queries follow. The returned reference is to
// the shared table, which the next bake refills, so it should not be kept across an edit.
const Curve3D::Baked &Curve3D::_baked() const {
    if (baked_dirty) {
        _bake();
    }
    return baked;
}

void Curve3D::_bake() const {
    baked = Baked();
    // Cleared before the early return, so an empty curve counts as baked too.
    baked_dirty = false;
    if (points.empty()) {
        return;
    }
    // Each baked point takes the direction and the tilt of the place on its segment it came from.
    const auto add = [this](const Vector3 &p_point, const Vector3 &p_forward, real_t p_tilt) {
        baked.points.push_back(p_point);
        baked.forwards.push_back(p_forward);
        baked.tilts.push_back(p_tilt);
    };
    if (points.size() == 1) {
        // A lone point has no direction of its own, so +Z fills the place and the three lists keep
        // equal lengths.
        add(points[0].position, Vector3(0, 0, 1), points[0].tilt);
    } else {
        // The loop below adds only the middles and the end of each segment, so the curve's first
        // point is added here. At an inner point the stored direction is that of the segment
        // ending there.
        add(points[0].position, _segment(0).forward_at(0), points[0].tilt);
        std::vector<SegmentPoint> between;
        for (size_t i = 0; i + 1 < points.size(); i++) {
            between.clear();
            const Segment segment = _segment(i);
            segment.split_even_length(0, 1, 0, BAKE_MAX_STAGES, bake_interval, between);
            for (const SegmentPoint &point : between) {
                // The tilt is mixed by curve parameter, not by distance: parameter 0.5 between
                // tilts of 0 and 1 gives 0.5, wherever that place lies along the length.
                add(point.second, segment.forward_at(point.first),
                    Math::lerp(points[i].tilt, points[i + 1].tilt, point.first));
            }
            add(points[i + 1].position, segment.forward_at(1), points[i + 1].tilt);
        }
    }
    // The first distance stays 0 and each later one adds the straight step from the point before:
    // steps of 3 and 4 give 0, 3 and 7, and a length of 7. The values never fall, which
    // _find_interval() needs for its binary search.
    baked.distances.resize(baked.points.size());
    for (size_t i = 1; i < baked.points.size(); i++) {
        baked.length += baked.points[i - 1].distance_to(baked.points[i]);
        baked.distances[i] = baked.length;
    }
    // Runs last because it reads the finished points and directions. When switched off, the list
    // of up vectors stays empty.
    if (up_vector_enabled) {
        _bake_up_vectors();
    }
}

// Rotation-minimising frames by double reflection: each up vector is the last one mirrored twice, once in the
// plane between the two baked points and once so the direction comes out right, which turns it no more about the
// curve than the curve itself turns.
void Curve3D::_bake_up_vectors() const {
    if (baked.points.size() == 1) {
        baked.ups.push_back(Vector3(0, 1, 0));
        return;
    }
    baked.ups.push_back(first_up_vector(baked.forwards[0]));
    for (size_t i = 1; i < baked.points.size(); i++) {
        // For two baked points in one place this is about zero, and reflected() then returns its
        // input unchanged.
        const Vector3 step = baked.points[i] - baked.points[i - 1];
        const Vector3 up = reflected(baked.ups[i - 1], step);
        const Vector3 forward = reflected(baked.forwards[i - 1], step);
        // The difference between the wanted direction and the mirrored one is the normal of the
        // second mirror, which turns the mirrored direction into the baked one. Applying it to the
        // up vector keeps that square to the new direction.
        baked.ups.push_back(reflected(up, baked.forwards[i] - forward));
    }
}

double Curve3D::get_baked_length() const {
    return _baked().length;
}

PackedVector3Array Curve3D::get_baked_points() const {
    PackedVector3Array result;
    for (const Vector3 &point : _baked().points) {
        result.push_back(point);
    }
    return result;
}

PackedFloat32Array Curve3D::get_baked_tilts() const {
    PackedFloat32Array result;
    for (real_t tilt : _baked().tilts) {
        result.push_back(tilt);
    }
    return result;
}

// The result is empty when up vectors are switched off or the curve has no points.
PackedVector3Array Curve3D::get_baked_up_vectors() const {
    PackedVector3Array result;
    for (const Vector3 &up : _baked().ups) {
        result.push_back(up);
    }
    return result;
}

// ---- sampling by distance ----

Curve3D::Interval Curve3D::_find_interval(real_t p_offset) const {
    // The last baked point before the offset; an offset on a baked point ends the step before it.
    const std::vector<real_t> &distances = baked.distances;
    // With distances 0, 3 and 7, an offset of 5 finds entry 2, so the step starts at index 1 and
    // the fraction is (5 - 3) / 4 = 0.5. An offset of 3 finds entry 1 and gives index 0 with a
    // fraction of 1.
    const auto at_or_after = std::lower_bound(distances.begin(), distances.end(), p_offset);
    // Needs at least two baked points: with one, this would be -1 and the clamp below would have
    // its bounds crossed. Callers deal with shorter tables before they get here.
    const int64_t last = int64_t(distances.size()) - 2;
    // An offset of 0 finds the first entry and would give -1, so it is raised to the first step.
    const int64_t index = std::clamp<int64_t>(int64_t(at_or_after - distances.begin()) - 1, 0, last);
    const real_t step = distances[size_t(index + 1)] - distances[size_t(index)];
    // Two baked points in one place make a step of no length, which any fraction samples alike.
    const real_t fraction = step > 0 ? (p_offset - distances[size_t(index)]) / step : 0;
    return Interval{index, fraction};
}

Vector3 Curve3D::_sample_baked(const Interval &p_interval, bool p_cubic) const {
    const std::vector<Vector3> &baked_points = baked.points;
    const size_t index = size_t(p_interval.index);
    const Vector3 &from = baked_points[index];
    const Vector3 &to = baked_points[index + 1];
    if (!p_cubic) {
        return from.lerp(to, p_interval.fraction);
    }
    // Cubic interpolation also needs the points on either side of the step. At the ends of the
    // path there is none, so the end point is used twice.
    const Vector3 &before = index > 0 ? baked_points[index - 1] : from;
    const Vector3 &after = index + 2 < baked_points.size() ? baked_points[index + 2] : to;
    return from.cubic_interpolate(to, before, after, p_interval.fraction);
}

// Builds a frame at each end of the step and turns from one to the other by the fraction. The
// position is left to _sample_baked(), which takes the same interval.
Basis Curve3D::_sample_posture(const Interval &p_interval, bool p_apply_tilt) const {
    const size_t index = size_t(p_interval.index);
    Basis frames[2];
    for (size_t end = 0; end < 2; end++) {
        const Vector3 &forward = baked.forwards[index + end];
        // The baked list is empty when up vectors are off, so it must not be indexed then; the
        // world's up stands in.
        Vector3 up = up_vector_enabled ? baked.ups[index + end] : Vector3(0, 1, 0);
        if (p_apply_tilt) {
            // The tilt turns the up vector about the direction of travel, so it has to be applied
            // before the frame is built.
            up = up.rotated(forward, baked.tilts[index + end]);
        }
        frames[end] = engine::frame_along(forward, up);
    }
    return frames[0].slerp(frames[1], p_interval.fraction).orthonormalized();
}

Vector3 Curve3D::sample_baked(double p_offset, bool p_cubic) const {
    const Baked &table = _baked();
    ERR_FAIL_COND_V_MSG(table.points.empty(), Vector3(), "No points in Curve3D.");
    // One point makes no step, and _find_interval() needs one.
    if (table.points.size() == 1) {
        return table.points[0];
    }
    // Followers wrap offsets themselves.
    const real_t offset = CLAMP(real_t(p_offset), real_t(0), table.length);
    return _sample_baked(_find_interval(offset), p_cubic);
}

Transform3D Curve3D::sample_baked_with_rotation(double p_offset, bool p_cubic, bool p_apply_tilt) const {
    const Baked &table = _baked();
    ERR_FAIL_COND_V_MSG(table.points.empty(), Transform3D(), "No points in Curve3D.");
    if (table.points.size() == 1) {
        // Reports an error but still returns the point's position, with no rotation.
        ERR_FAIL_V_MSG(Transform3D(Basis(), table.points[0]), "Only 1 point in Curve3D.");
    }
    const real_t offset = CLAMP(real_t(p_offset), real_t(0), table.length);
    // Rotation and position share one interval, so both belong to the same place on the path and
    // the search runs once.
    const Interval interval = _find_interval(offset);
    return Transform3D(_sample_posture(interval, p_apply_tilt), _sample_baked(interval, p_cubic));
}

Vector3 Curve3D::sample_baked_up_vector(double p_offset, bool p_apply_tilt) const {
    const Baked &table = _baked();
    // The list is empty for a curve without points and also when up vectors are off; both give the
    // world's up.
    ERR_FAIL_COND_V_MSG(table.ups.empty(), Vector3(0, 1, 0), "No up vectors in Curve3D.");
    // A lone point returns its up vector as baked, with p_apply_tilt ignored.
    if (table.ups.size() == 1) {
        return table.ups[0];
    }
    const real_t offset = CLAMP(real_t(p_offset), real_t(0), table.length);
    // Column 1 of a basis is its Y axis, the up direction of the frame.
    return _sample_posture(_find_interval(offset), p_apply_tilt).get_column(1);
}

// Mixes the tilts at both ends of the baked step by distance. Tilts are baked whether or not up
// vectors are on, so this does not depend on that setting.
real_t Curve3D::_sample_baked_tilt(real_t p_offset) const {
    const Baked &table = _baked();
    ERR_FAIL_COND_V_MSG(table.tilts.empty(), 0, "No points in Curve3D.");
    if (table.tilts.size() == 1) {
        return table.tilts[0];
    }
    const Interval interval = _find_interval(CLAMP(p_offset, real_t(0), table.length));
    const size_t index = size_t(interval.index);
    return Math::lerp(table.tilts[index], table.tilts[index + 1], interval.fraction);
}

std::pair<Vector3, real_t> Curve3D::_closest_place(const Vector3 &p_to_point) const {
    // The nearest point of the polyline through the baked points; the first of equally near ones.
    const Baked &table = baked;
    // Starts from the first baked point at offset 0, so the table must not be empty; both callers
    // check that through _baked(), which also brings the table up to date.
    std::pair<Vector3, real_t> nearest(table.points[0], 0);
    real_t nearest_distance = table.points[0].distance_squared_to(p_to_point);
    for (size_t i = 0; i + 1 < table.points.size(); i++) {
        const real_t step = table.distances[i + 1] - table.distances[i];
        // A step without length would divide by zero below. Skipping it loses nothing, since its
        // place is already covered by the step before it or by the starting value.
        if (step <= 0) {
            continue;
        }
        const Vector3 direction = (table.points[i + 1] - table.points[i]) / step;
        // The distance along the step to the foot of the perpendicular, held within the step. For
        // a step from (0, 0, 0) to (4, 0, 0), the point (3, 2, 0) gives 3, while (6, 0, 0) gives 6
        // and is held at 4.
        const real_t along = CLAMP((p_to_point - table.points[i]).dot(direction), real_t(0), step);
        const Vector3 projection = table.points[i] + direction * along;
        const real_t distance = projection.distance_squared_to(p_to_point);
        if (distance < nearest_distance) {
            // The second value is the distance from the start of the path, in the same measure the
            // sampling methods take.
            nearest = {projection, table.distances[i] + along};
            nearest_distance = distance;
        }
    }
    return nearest;
}

Vector3 Curve3D::get_closest_point(const Vector3 &p_to_point) const {
    ERR_FAIL_COND_V_MSG(_baked().points.empty(), Vector3(), "No points in Curve3D.");
    return _closest_place(p_to_point).first;
}

double Curve3D::get_closest_offset(const Vector3 &p_to_point) const {
    ERR_FAIL_COND_V_MSG(_baked().points.empty(), 0, "No points in Curve3D.");
    return _closest_place(p_to_point).second;
}

// ---- stored form ----

Dictionary Curve3D::_get_data() const {
    PackedVector3Array stored_points;
    PackedFloat32Array tilts;
    for (const Point &point : points) {
        // Three vectors per point in this order, which _set_data() relies on: two points give six
        // vectors and two tilts.
        stored_points.push_back(point.in);
        stored_points.push_back(point.out);
        stored_points.push_back(point.position);
        tilts.push_back(point.tilt);
    }
    Dictionary data;
    data["points"] = stored_points;
    data["tilts"] = tilts;
    return data;
}

void Curve3D::_set_data(const Dictionary &p_data) {
    ERR_FAIL_COND_MSG(!p_data.has("points") || !p_data.has("tilts"),
                      "The stored curve data must hold \"points\" and \"tilts\".");
    const PackedVector3Array stored_points = p_data["points"];
    const PackedFloat32Array tilts = p_data["tilts"];
    ERR_FAIL_COND_MSG(stored_points.size() % 3 != 0,
                      "The stored curve points must hold three vectors per point: in, out and position.");
    // The engine reads a tilt per point without checking; a short list would be read past its end.
    ERR_FAIL_COND_MSG(tilts.size() != stored_points.size() / 3, "The stored curve must hold one tilt per point.");
    // Reached only after all checks, so rejected data leaves the curve as it was. Point 1 is read
    // from vectors 3, 4 and 5 and from tilt 1.
    points.resize(size_t(tilts.size()));
    for (size_t i = 0; i < points.size(); i++) {
        points[i] = Point{stored_points[int64_t(i * 3)], stored_points[int64_t(i * 3 + 1)],
                          stored_points[int64_t(i * 3 + 2)], tilts[int64_t(i)]};
    }
    _mark_dirty();
}

void Curve3D::_bind_methods() {
    ClassDB::bind_method(D_METHOD("get_point_count"), &Curve3D::get_point_count);
    ClassDB::bind_method(D_METHOD("set_point_count", "count"), &Curve3D::set_point_count);
    ClassDB::bind_method(D_METHOD("add_point", "position", "in", "out", "index"), &Curve3D::add_point,
                         DEFVAL(Vector3()), DEFVAL(Vector3()), DEFVAL(-1));
    ClassDB::bind_method(D_METHOD("set_point_position", "idx", "position"), &Curve3D::set_point_position);
    ClassDB::bind_method(D_METHOD("get_point_position", "idx"), &Curve3D::get_point_position);
    ClassDB::bind_method(D_METHOD("set_point_tilt", "idx", "tilt"), &Curve3D::set_point_tilt);
    ClassDB::bind_method(D_METHOD("get_point_tilt", "idx"), &Curve3D::get_point_tilt);
    ClassDB::bind_method(D_METHOD("set_point_in", "idx", "position"), &Curve3D::set_point_in);
    ClassDB::bind_method(D_METHOD("get_point_in", "idx"), &Curve3D::get_point_in);
    ClassDB::bind_method(D_METHOD("set_point_out", "idx", "position"), &Curve3D::set_point_out);
    ClassDB::bind_method(D_METHOD("get_point_out", "idx"), &Curve3D::get_point_out);
    ClassDB::bind_method(D_METHOD("remove_point", "idx"), &Curve3D::remove_point);
    ClassDB::bind_method(D_METHOD("clear_points"), &Curve3D::clear_points);
    ClassDB::bind_method(D_METHOD("sample", "idx", "t"), &Curve3D::sample);
    ClassDB::bind_method(D_METHOD("samplef", "fofs"), &Curve3D::samplef);
    ClassDB::bind_method(D_METHOD("set_bake_interval", "distance"), &Curve3D::set_bake_interval);
    ClassDB::bind_method(D_METHOD("get_bake_interval"), &Curve3D::get_bake_interval);
    ClassDB::bind_method(D_METHOD("set_up_vector_enabled", "enable"), &Curve3D::set_up_vector_enabled);
    ClassDB::bind_method(D_METHOD("is_up_vector_enabled"), &Curve3D::is_up_vector_enabled);
    ClassDB::bind_method(D_METHOD("get_baked_length"), &Curve3D::get_baked_length);
    ClassDB::bind_method(D_METHOD("sample_baked", "offset", "cubic"), &Curve3D::sample_baked, DEFVAL(0.0),
                         DEFVAL(false));
    ClassDB::bind_method(D_METHOD("sample_baked_with_rotation", "offset", "cubic", "apply_tilt"),
                         &Curve3D::sample_baked_with_rotation, DEFVAL(0.0), DEFVAL(false), DEFVAL(false));
    ClassDB::bind_method(D_METHOD("sample_baked_up_vector", "offset", "apply_tilt"), &Curve3D::sample_baked_up_vector,
                         DEFVAL(false));
    ClassDB::bind_method(D_METHOD("get_baked_points"), &Curve3D::get_baked_points);
    ClassDB::bind_method(D_METHOD("get_baked_tilts"), &Curve3D::get_baked_tilts);
    ClassDB::bind_method(D_METHOD("get_baked_up_vectors"), &Curve3D::get_baked_up_vectors);
    ClassDB::bind_method(D_METHOD("get_closest_point", "to_point"), &Curve3D::get_closest_point);
    ClassDB::bind_method(D_METHOD("get_closest_offset", "to_point"), &Curve3D::get_closest_offset);
    ClassDB::bind_method(D_METHOD("tessellate", "max_stages", "tolerance_degrees"), &Curve3D::tessellate, DEFVAL(5),
                         DEFVAL(4));
    ClassDB::bind_method(D_METHOD("tessellate_even_length", "max_stages", "tolerance_length"),
                         &Curve3D::tessellate_even_length, DEFVAL(5), DEFVAL(0.2));
    ClassDB::bind_method(D_METHOD("_get_data"), &Curve3D::_get_data);
    ClassDB::bind_method(D_METHOD("_set_data", "data"), &Curve3D::_set_data);

    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "bake_interval", PROPERTY_HINT_RANGE, "0.01,512,0.01"),
                 "set_bake_interval", "get_bake_interval");
    // Carries all points with their handles and tilts, stored but kept out of the editor.
    ADD_PROPERTY(PropertyInfo(Variant::DICTIONARY, "_data", PROPERTY_HINT_NONE, "",
                              PROPERTY_USAGE_NO_EDITOR | PROPERTY_USAGE_INTERNAL),
                 "_set_data", "_get_data");
    // Setting the count the curve already has returns early, so it does no harm after _data has
    // filled the points.
    ADD_PROPERTY(PropertyInfo(Variant::INT, "point_count"), "set_point_count", "get_point_count");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "up_vector_enabled"), "set_up_vector_enabled", "is_up_vector_enabled");
}

} // namespace godot
