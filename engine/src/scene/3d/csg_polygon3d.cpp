/*
 * Builds a CSG shape by sweeping a 2D polygon through a list of placements. _build_faces brings
 * the outline into one winding, triangulates it for the ends and picks the placements by mode: two
 * for a depth, a fan round the Y axis for a spin, or samples along a Path3D's curve. All three
 * modes end in the same sweep. Setters that affect the shape mark the node dirty, while the path
 * is looked up and its signals connected only during a build in path mode.
 */
#include <godot_cpp/classes/csg_polygon3d.hpp>

#include "core/math/polygon_triangulation.h"
#include "scene/3d/branch_transform.h"
#include "scene/3d/csg_primitive_binds.h"

#include <godot_cpp/classes/curve3d.hpp>
#include <godot_cpp/classes/material.hpp>
#include <godot_cpp/classes/path3d.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/core/math.hpp>
#include <godot_cpp/variant/transform3d.hpp>

#include <algorithm>
#include <cmath>

namespace godot {

namespace {

// Upper bound on the steps along a path, so that a tiny interval on a long curve cannot ask for an
// enormous number of faces.
constexpr double MAX_PATH_STEPS = 100000;
// Connecting and disconnecting both walk this list, so a signal added here is handled on both
// sides. The tree signals matter because a path that enters or leaves the tree changes whether the
// node lookup finds it.
const char *const PATH_SIGNALS[] = {"curve_changed", "tree_entered", "tree_exited"};

// The polygon swept through its placements: between each two neighbouring placements a quad per edge, and, unless
// the sweep closes on itself, the triangles of the polygon at both ends. The polygon runs counter-clockwise in its
// XY plane and the sweep leaves that plane towards its -Z side.
engine::Faces sweep(const std::vector<Vector2> &p_polygon, const std::vector<int32_t> &p_triangles,
                    const std::vector<Transform3D> &p_placements, bool p_closed) {
    // Both indices wrap round. The corner after the last one is corner 0, which closes the
    // outline, and in a closed sweep the placement after the last one is placement 0, which closes
    // the ring.
    const auto placed = [&](size_t p_placement, size_t p_corner) {
        const Vector2 &point = p_polygon[p_corner % p_polygon.size()];
        return p_placements[p_placement % p_placements.size()].xform(Vector3(point.x, point.y, 0));
    };
    engine::Faces faces;
    // An open sweep has one step fewer than it has placements. The list must not be empty, as the
    // unsigned subtraction would wrap to a huge count. A square swept through two placements takes
    // one step of four quads, or 8 triangles, and its two ends add 2 triangles each, making 12.
    const size_t steps = p_closed ? p_placements.size() : p_placements.size() - 1;
    for (size_t step = 0; step < steps; step++) {
        for (size_t corner = 0; corner < p_polygon.size(); corner++) {
            const Vector3 a = placed(step, corner);
            const Vector3 b = placed(step, corner + 1);
            const Vector3 c = placed(step + 1, corner + 1);
            const Vector3 d = placed(step + 1, corner);
            // Two triangles share the diagonal from a to c. With a counter-clockwise outline and a
            // sweep towards -Z this order turns the front side outwards under the engine's
            // clockwise winding; swapping it would turn the solid inside out.
            faces.insert(faces.end(), {a, b, c, a, c, d});
        }
    }
    if (!p_closed) {
        // The first end faces back against the sweep, the last one along it.
        const size_t last = p_placements.size() - 1;
        for (size_t i = 0; i < p_triangles.size(); i += 3) {
            // Swapping the second and third corners reverses the winding, which turns this end the
            // opposite way from the last one.
            faces.insert(faces.end(),
                         {placed(0, p_triangles[i]), placed(0, p_triangles[i + 2]), placed(0, p_triangles[i + 1])});
            faces.insert(faces.end(), {placed(last, p_triangles[i]), placed(last, p_triangles[i + 1]),
                                       placed(last, p_triangles[i + 2])});
        }
    }
    return faces;
}

} // namespace

CSGPolygon3D::CSGPolygon3D() {
    // The default is a unit square listed clockwise. _build_faces does not depend on that order,
    // as it turns the outline round when needed.
    for (const Vector2 &corner : {Vector2(0, 0), Vector2(0, 1), Vector2(1, 1), Vector2(1, 0)}) {
        polygon.push_back(corner);
    }
}

CSGPolygon3D::~CSGPolygon3D() = default;

std::vector<Vector3> CSGPolygon3D::_build_faces() {
    std::vector<Vector2> outline;
    for (int64_t i = 0; i < polygon.size(); i++) {
        outline.push_back(polygon[i]);
    }
    // A negative area means a clockwise outline. The default square gives -2 and is reversed. This
    // has to come before the triangulation, whose indices refer to positions in the outline that
    // the sweep is given.
    if (engine::twice_signed_area(outline) < 0) {
        std::reverse(outline.begin(), outline.end());
    }
    const std::vector<int32_t> triangles = engine::triangulate_polygon(outline);
    ERR_FAIL_COND_V_MSG(triangles.empty(), {},
                        "Failed to triangulate CSGPolygon3D. Make sure the polygon doesn't have any intersecting "
                        "edges.");
    // Depth and spin both start from the polygon where it lies, in the node's XY plane, and add to
    // this first placement. Path mode replaces the whole list.
    std::vector<Transform3D> placements = {Transform3D()};
    switch (mode) {
    case MODE_DEPTH:
        placements.push_back(Transform3D(Basis(), Vector3(0, 0, -depth)));
        return sweep(outline, triangles, placements, false);
    case MODE_SPIN: {
        // Round +Y, +X turning towards -Z; a whole turn closes on the first placement.
        const bool whole_turn = spin_degrees >= 360.0f;
        const double step = Math::deg_to_rad(double(spin_degrees)) / spin_sides;
        // A whole turn leaves out the final placement, as it would repeat the first. With 8 sides,
        // 360 degrees gives 8 placements from 0 to 315 degrees, 45 apart, and the sweep closes the
        // ring. With 8 sides, 90 degrees gives 9 placements from 0 to 90 degrees, 11.25 apart, and
        // both ends are capped.
        for (int32_t side = 1; side < spin_sides + (whole_turn ? 0 : 1); side++) {
            placements.push_back(Transform3D(Basis(Vector3(0, 1, 0), real_t(step * side)), Vector3()));
        }
        return sweep(outline, triangles, placements, whole_turn);
    }
    case MODE_PATH:
        placements = _path_placements();
        // An empty list means there is no usable path, and a single placement spans nothing.
        // Returning here also keeps an empty list away from the sweep, which needs at least one
        // placement.
        if (placements.size() < 2) {
            return {};
        }
        if (path_joined) {
            // The last placement is the first one again.
            placements.pop_back();
        }
        return sweep(outline, triangles, placements, path_joined);
    }
    return {};
}

// Placements along the path's curve, evenly spaced by distance: each with the polygon across the curve, its -Z
// along it (or as it is, for PATH_ROTATION_POLYGON), in this node's space.
std::vector<Transform3D> CSGPolygon3D::_path_placements() {
    Path3D *path = Object::cast_to<Path3D>(get_node_or_null(path_node));
    // Following comes before the checks, so that a path whose curve is missing or too short is
    // still watched and can trigger a rebuild once its curve changes.
    _follow_path(path);
    if (path == nullptr || path->get_curve().is_null() || path->get_curve()->get_point_count() < 2) {
        return {};
    }
    const Ref<Curve3D> curve = path->get_curve();
    const double length = curve->get_baked_length();
    if (length <= 0) {
        return {};
    }
    // The setter takes any value, so the check is made here, before the divisions. Written as a
    // negation it also refuses NaN.
    ERR_FAIL_COND_V_MSG(!(path_interval > 0), {}, "CSGPolygon3D's path interval must be more than 0.");
    // By distance, a 10 m curve with an interval of 0.5 has 20 intervals. By subdivision the
    // interval is a fraction of a curve segment: 4 points make 3 segments, and 0.5 gives 6
    // intervals. Either way the samples are spread evenly over the length, so they need not fall
    // on the curve's points.
    const double intervals = path_interval_type == PATH_INTERVAL_DISTANCE
                                 ? length / path_interval
                                 : (curve->get_point_count() - 1) / double(path_interval);
    // Tested while the value is still a double, as converting one that is too large to an integer
    // is undefined.
    ERR_FAIL_COND_V_MSG(intervals > MAX_PATH_STEPS, {},
                        "CSGPolygon3D's path interval would place the polygon more than 100000 times along the path.");
    // Rounding up keeps the spacing within the interval, and the small tolerance stops rounding
    // noise from adding a step: 20.0000003 gives 20, 20.4 gives 21 and 0.3 gives 1.
    const int64_t steps = std::max<int64_t>(1, int64_t(std::ceil(intervals - 1e-6)));
    // A local path has its points taken as if they were already in this node's space. Otherwise
    // the result depends on where both nodes stand, which is why set_mode and set_path_local make
    // the node follow its global transform.
    const Transform3D to_here = path_local ? Transform3D() : engine::transform_between(path, this);
    const real_t simplify = Math::deg_to_rad(path_simplify_angle);
    std::vector<Transform3D> placements;
    Vector3 last_direction;
    // Both ends are included, so there is one sample more than there are steps.
    for (int64_t step = 0; step <= steps; step++) {
        const Transform3D sample = curve->sample_baked_with_rotation(length * double(step) / double(steps));
        const Vector3 direction = -sample.basis.get_column(2);
        // Straight on within the simplify angle: the placement adds nothing but faces.
        if (step > 0 && step < steps && simplify > 0 && direction.angle_to(last_direction) < simplify) {
            continue;
        }
        last_direction = direction;
        Basis facing = sample.basis;
        if (path_rotation == PATH_ROTATION_POLYGON) {
            facing = Basis();
        } else if (path_rotation == PATH_ROTATION_PATH && !direction.cross(Vector3(0, 1, 0)).is_zero_approx()) {
            facing = Basis::looking_at(direction, Vector3(0, 1, 0));
        }
        placements.push_back(to_here * Transform3D(facing, sample.origin));
    }
    return placements;
}

// A path out of the tree is not found, but stays followed: it rebuilds the polygon when it comes back.
void CSGPolygon3D::_follow_path(Path3D *p_path) {
    // Returning for a path that is already followed prevents connecting the same signals twice.
    if (p_path == nullptr || p_path->get_instance_id() == followed_path) {
        return;
    }
    const Callable on_change = callable_mp(this, &CSGPolygon3D::_path_changed);
    // The path is remembered by instance id, not by pointer, so one that has been freed is looked
    // up as null and skipped. Disconnecting relies on a new callable for the same object and
    // method being equal to the one connected earlier.
    if (auto *old = Object::cast_to<Path3D>(ObjectDB::get_instance(followed_path))) {
        for (const char *signal : PATH_SIGNALS) {
            old->disconnect(signal, on_change);
        }
    }
    followed_path = p_path->get_instance_id();
    for (const char *signal : PATH_SIGNALS) {
        p_path->connect(signal, on_change);
    }
}

void CSGPolygon3D::_path_changed() {
    _make_dirty();
}

void CSGPolygon3D::set_polygon(const PackedVector2Array &p_polygon) {
    polygon = p_polygon;
    _make_dirty();
}

PackedVector2Array CSGPolygon3D::get_polygon() const {
    return polygon;
}

void CSGPolygon3D::set_mode(Mode p_mode) {
    mode = p_mode;
    // Only a path that is not local ties the shape to the node's place in the world. The condition
    // reads both mode and path_local, so each of their setters has to evaluate it again.
    _set_follows_global_transform(mode == MODE_PATH && !path_local);
    _make_dirty();
}

CSGPolygon3D::Mode CSGPolygon3D::get_mode() const {
    return mode;
}

void CSGPolygon3D::set_depth(float p_depth) {
    // Keeps the two ends apart, as a depth of zero would put them in one plane. A refused value
    // leaves the old depth.
    ERR_FAIL_COND(p_depth < 0.001f);
    depth = p_depth;
    _make_dirty();
}

float CSGPolygon3D::get_depth() const {
    return depth;
}

void CSGPolygon3D::set_spin_degrees(float p_spin_degrees) {
    // With 360 as the upper limit, the whole-turn test in _build_faces can only be met by exactly
    // one full turn, so the sweep never overlaps itself by turning further.
    ERR_FAIL_COND(p_spin_degrees < 0.01f || p_spin_degrees > 360.0f);
    spin_degrees = p_spin_degrees;
    _make_dirty();
}

float CSGPolygon3D::get_spin_degrees() const {
    return spin_degrees;
}

void CSGPolygon3D::set_spin_sides(int32_t p_spin_sides) {
    // A whole turn needs at least three placements to enclose a volume, and the count is also the
    // divisor of the angle step.
    ERR_FAIL_COND(p_spin_sides < 3);
    spin_sides = p_spin_sides;
    _make_dirty();
}

int32_t CSGPolygon3D::get_spin_sides() const {
    return spin_sides;
}

void CSGPolygon3D::set_path_node(const NodePath &p_path) {
    // Only the node path is stored. The node behind it is looked up at the next build in path
    // mode, which then moves the signal connections over to it.
    path_node = p_path;
    _make_dirty();
}

NodePath CSGPolygon3D::get_path_node() const {
    return path_node;
}

void CSGPolygon3D::set_path_interval_type(PathIntervalType p_interval_type) {
    path_interval_type = p_interval_type;
    _make_dirty();
}

CSGPolygon3D::PathIntervalType CSGPolygon3D::get_path_interval_type() const {
    return path_interval_type;
}

void CSGPolygon3D::set_path_interval(float p_interval) {
    // Zero and negative values are stored as they are; _path_placements reports them and returns
    // no placements.
    path_interval = p_interval;
    _make_dirty();
}

float CSGPolygon3D::get_path_interval() const {
    return path_interval;
}

void CSGPolygon3D::set_path_simplify_angle(float p_angle) {
    path_simplify_angle = p_angle;
    _make_dirty();
}

float CSGPolygon3D::get_path_simplify_angle() const {
    return path_simplify_angle;
}

void CSGPolygon3D::set_path_rotation(PathRotation p_rotation) {
    path_rotation = p_rotation;
    _make_dirty();
}

CSGPolygon3D::PathRotation CSGPolygon3D::get_path_rotation() const {
    return path_rotation;
}

void CSGPolygon3D::set_path_local(bool p_enable) {
    path_local = p_enable;
    _set_follows_global_transform(mode == MODE_PATH && !path_local);
    _make_dirty();
}

bool CSGPolygon3D::is_path_local() const {
    return path_local;
}

void CSGPolygon3D::set_path_continuous_u(bool p_enable) {
    path_continuous_u = p_enable;
}

bool CSGPolygon3D::is_path_continuous_u() const {
    return path_continuous_u;
}

void CSGPolygon3D::set_path_u_distance(float p_distance) {
    path_u_distance = p_distance;
}

float CSGPolygon3D::get_path_u_distance() const {
    return path_u_distance;
}

void CSGPolygon3D::set_path_joined(bool p_enable) {
    path_joined = p_enable;
    _make_dirty();
}

bool CSGPolygon3D::is_path_joined() const {
    return path_joined;
}

void CSGPolygon3D::set_smooth_faces(bool p_smooth_faces) {
    smooth_faces = p_smooth_faces;
}

bool CSGPolygon3D::get_smooth_faces() const {
    return smooth_faces;
}

void CSGPolygon3D::set_material(const Ref<Material> &p_material) {
    _set_primitive_material(p_material);
}

Ref<Material> CSGPolygon3D::get_material() const {
    return _get_primitive_material();
}

void CSGPolygon3D::_bind_methods() {
    using Self = CSGPolygon3D;
    ClassDB::bind_method(D_METHOD("set_polygon", "polygon"), &Self::set_polygon);
    ClassDB::bind_method(D_METHOD("get_polygon"), &Self::get_polygon);
    ClassDB::bind_method(D_METHOD("set_mode", "mode"), &Self::set_mode);
    ClassDB::bind_method(D_METHOD("get_mode"), &Self::get_mode);
    ClassDB::bind_method(D_METHOD("set_depth", "depth"), &Self::set_depth);
    ClassDB::bind_method(D_METHOD("get_depth"), &Self::get_depth);
    ClassDB::bind_method(D_METHOD("set_spin_degrees", "degrees"), &Self::set_spin_degrees);
    ClassDB::bind_method(D_METHOD("get_spin_degrees"), &Self::get_spin_degrees);
    ClassDB::bind_method(D_METHOD("set_spin_sides", "spin_sides"), &Self::set_spin_sides);
    ClassDB::bind_method(D_METHOD("get_spin_sides"), &Self::get_spin_sides);
    ClassDB::bind_method(D_METHOD("set_path_node", "path"), &Self::set_path_node);
    ClassDB::bind_method(D_METHOD("get_path_node"), &Self::get_path_node);
    ClassDB::bind_method(D_METHOD("set_path_interval_type", "interval_type"), &Self::set_path_interval_type);
    ClassDB::bind_method(D_METHOD("get_path_interval_type"), &Self::get_path_interval_type);
    ClassDB::bind_method(D_METHOD("set_path_interval", "interval"), &Self::set_path_interval);
    ClassDB::bind_method(D_METHOD("get_path_interval"), &Self::get_path_interval);
    ClassDB::bind_method(D_METHOD("set_path_simplify_angle", "degrees"), &Self::set_path_simplify_angle);
    ClassDB::bind_method(D_METHOD("get_path_simplify_angle"), &Self::get_path_simplify_angle);
    ClassDB::bind_method(D_METHOD("set_path_rotation", "path_rotation"), &Self::set_path_rotation);
    ClassDB::bind_method(D_METHOD("get_path_rotation"), &Self::get_path_rotation);
    ClassDB::bind_method(D_METHOD("set_path_local", "enable"), &Self::set_path_local);
    ClassDB::bind_method(D_METHOD("is_path_local"), &Self::is_path_local);
    ClassDB::bind_method(D_METHOD("set_path_continuous_u", "enable"), &Self::set_path_continuous_u);
    ClassDB::bind_method(D_METHOD("is_path_continuous_u"), &Self::is_path_continuous_u);
    ClassDB::bind_method(D_METHOD("set_path_u_distance", "distance"), &Self::set_path_u_distance);
    ClassDB::bind_method(D_METHOD("get_path_u_distance"), &Self::get_path_u_distance);
    ClassDB::bind_method(D_METHOD("set_path_joined", "enable"), &Self::set_path_joined);
    ClassDB::bind_method(D_METHOD("is_path_joined"), &Self::is_path_joined);
    ClassDB::bind_method(D_METHOD("set_smooth_faces", "smooth_faces"), &Self::set_smooth_faces);
    ClassDB::bind_method(D_METHOD("get_smooth_faces"), &Self::get_smooth_faces);

    ADD_PROPERTY(PropertyInfo(Variant::PACKED_VECTOR2_ARRAY, "polygon"), "set_polygon", "get_polygon");
    // The labels stand for the values 0, 1 and 2 in that order, so they have to stay in step with
    // the order of the enum. The same holds for the interval type and rotation hints below.
    ADD_PROPERTY(PropertyInfo(Variant::INT, "mode", PROPERTY_HINT_ENUM, "Depth,Spin,Path"), "set_mode", "get_mode");
    // The inspector's range is narrower than the setter's: a script may go down to 0.001.
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "depth", PROPERTY_HINT_RANGE, "0.01,100.0,0.01,or_greater,exp,suffix:m"),
                 "set_depth", "get_depth");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "spin_degrees", PROPERTY_HINT_RANGE, "1,360,0.1"), "set_spin_degrees",
                 "get_spin_degrees");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "spin_sides", PROPERTY_HINT_RANGE, "3,64,1"), "set_spin_sides",
                 "get_spin_sides");
    ADD_PROPERTY(PropertyInfo(Variant::NODE_PATH, "path_node", PROPERTY_HINT_NODE_PATH_VALID_TYPES, "Path3D"),
                 "set_path_node", "get_path_node");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "path_interval_type", PROPERTY_HINT_ENUM, "Distance,Subdivide"),
                 "set_path_interval_type", "get_path_interval_type");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "path_interval", PROPERTY_HINT_RANGE, "0.01,1.0,0.01,exp,or_greater"),
                 "set_path_interval", "get_path_interval");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "path_simplify_angle", PROPERTY_HINT_RANGE, "0.0,180.0,0.1"),
                 "set_path_simplify_angle", "get_path_simplify_angle");
    ADD_PROPERTY(PropertyInfo(Variant::INT, "path_rotation", PROPERTY_HINT_ENUM, "Polygon,Path,PathFollow"),
                 "set_path_rotation", "get_path_rotation");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "path_local"), "set_path_local", "is_path_local");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "path_continuous_u"), "set_path_continuous_u", "is_path_continuous_u");
    ADD_PROPERTY(PropertyInfo(Variant::FLOAT, "path_u_distance", PROPERTY_HINT_RANGE, "0.0,10.0,0.01,or_greater"),
                 "set_path_u_distance", "get_path_u_distance");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "path_joined"), "set_path_joined", "is_path_joined");
    ADD_PROPERTY(PropertyInfo(Variant::BOOL, "smooth_faces"), "set_smooth_faces", "get_smooth_faces");
    engine::bind_csg_material<Self>();

    // Makes the enum values available to scripts by name.
    BIND_ENUM_CONSTANT(MODE_DEPTH);
    BIND_ENUM_CONSTANT(MODE_SPIN);
    BIND_ENUM_CONSTANT(MODE_PATH);
    BIND_ENUM_CONSTANT(PATH_ROTATION_POLYGON);
    BIND_ENUM_CONSTANT(PATH_ROTATION_PATH);
    BIND_ENUM_CONSTANT(PATH_ROTATION_PATH_FOLLOW);
    BIND_ENUM_CONSTANT(PATH_INTERVAL_DISTANCE);
    BIND_ENUM_CONSTANT(PATH_INTERVAL_SUBDIVIDE);
}

} // namespace godot
