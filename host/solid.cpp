/*
 * Turns Godot collision shapes into simple solids in world space and measures them: distances to
 * points and segments, contact between two solids, and reach along the world axes. Boxes, spheres,
 * capsules and cylinders become one solid each; hulls, meshes, height maps and boundary planes go
 * through all_of, which may give several or none. Extents are taken round transform.origin, so
 * each solid needs it set, even a triangle whose shape lies in its corners. The level's flat
 * bounds and the height tests are built on those extents.
 */
#include "solid.h"

#include "flat.h"
#include "world_reach.h"

#include <godot_cpp/classes/box_shape3d.hpp>
#include <godot_cpp/classes/capsule_shape3d.hpp>
#include <godot_cpp/classes/collision_shape3d.hpp>
#include <godot_cpp/classes/concave_polygon_shape3d.hpp>
#include <godot_cpp/classes/convex_polygon_shape3d.hpp>
#include <godot_cpp/classes/cylinder_shape3d.hpp>
#include <godot_cpp/classes/height_map_shape3d.hpp>
#include <godot_cpp/classes/sphere_shape3d.hpp>
#include <godot_cpp/classes/world_boundary_shape3d.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace host {

using godot::Vector3;

namespace {

// A box in the world: centre, unit axes and half sizes along them.
struct Box {
    Vector3 center;
    Vector3 axes[3];
    float half[3];
};

// Moves the scale out of the axes into the half sizes: a half extent of 1 along a column of length
// 3 becomes a unit axis with a half size of 3. Later projections rely on the axes being of unit
// length.
Box box_of(const Solid &solid) {
    Box box;
    box.center = solid.transform.origin;
    const Vector3 half(solid.half_extents);
    for (int i = 0; i < 3; i++) {
        const Vector3 column = solid.transform.basis.get_column(i);
        const float length = column.length();
        // A column scaled to nothing gives a zero axis instead of a division by zero.
        box.axes[i] = length > 0.0f ? column / length : Vector3();
        box.half[i] = half[i] * length;
    }
    return box;
}

// Round shapes keep one radius whatever the scale, so the largest is used: a radius of 0.5 scaled
// by (1, 2, 1) counts as 1.
float largest_scale(const godot::Basis &basis) {
    return std::max({basis.get_column(0).length(), basis.get_column(1).length(), basis.get_column(2).length()});
}

// Measures along each of the box's own axes how far the point lies beyond the half size. A half
// size of 1 and a point 3 along that axis leave 2; inside the box every part is 0, and so is the
// distance.
float distance_to_box(const Box &box, const Vector3 &point) {
    const Vector3 offset = point - box.center;
    float squared = 0.0f;
    for (int i = 0; i < 3; i++) {
        const float along = std::fabs(offset.dot(box.axes[i]));
        const float outside = std::max(0.0f, along - box.half[i]);
        squared += outside * outside;
    }
    return std::sqrt(squared);
}

// Half the length of the box's shadow on the axis, which must be a unit vector.
float projected_radius(const Box &box, const Vector3 &axis) {
    return box.half[0] * std::fabs(box.axes[0].dot(axis)) + box.half[1] * std::fabs(box.axes[1].dot(axis)) +
           box.half[2] * std::fabs(box.axes[2].dot(axis));
}

// Separating axes: the faces of both and the cross products of their edges.
bool boxes_touch(const Box &a, const Box &b) {
    const Vector3 offset = b.center - a.center;
    auto separated = [&](const Vector3 &axis) {
        // Parallel edges have a cross product near zero, which has no usable direction; such an
        // axis proves no gap.
        if (axis.length_squared() < 1e-8f) {
            return false;
        }
        const Vector3 unit = axis.normalized();
        // A gap on a single axis is enough to keep the boxes apart. With half sizes of 1 and
        // centres 3 apart along x, 3 > 1 + 1 separates them; at 2 apart they just meet and count
        // as touching.
        return std::fabs(offset.dot(unit)) > projected_radius(a, unit) + projected_radius(b, unit);
    };
    for (int i = 0; i < 3; i++) {
        if (separated(a.axes[i]) || separated(b.axes[i])) {
            return false;
        }
        for (int j = 0; j < 3; j++) {
            if (separated(a.axes[i].cross(b.axes[j]))) {
                return false;
            }
        }
    }
    return true;
}

// The segment inside a capsule or cylinder, in world space.
void axis_segment(const Solid &solid, Vector3 &a, Vector3 &b) {
    // Godot's capsules and cylinders stand along their local Y. The column carries the scale, so
    // the segment's length follows it.
    const Vector3 half_axis = solid.transform.basis.get_column(1) * solid.half_height;
    a = solid.transform.origin - half_axis;
    b = solid.transform.origin + half_axis;
}

// Along a world axis, a box reaches as far as its edges projected on it; a round shape by its axis and radius; a
// triangle by its corners round its middle.
float reach_along(const Solid &solid, int world_axis) {
    const godot::Basis &basis = solid.transform.basis;
    if (solid.kind == Solid::Kind::Triangle) {
        float reach = 0.0f;
        for (const Vector3 &corner : solid.corners) {
            reach = std::max(reach, std::fabs(corner[world_axis] - solid.transform.origin[world_axis]));
        }
        return reach;
    }
    // A plane has no extent of its own to report; callers that need real bounds must leave it out,
    // as flat_bounds does.
    if (solid.kind == Solid::Kind::Boundary) {
        return 0.0f;
    }
    if (solid.kind == Solid::Kind::Box) {
        float reach = 0.0f;
        for (int i = 0; i < 3; i++) {
            // The absolute values add up the three edges whichever way they point: half extents of
            // 1 turned 45 degrees about Y reach about 1.41 along x.
            reach += std::fabs(basis.get_column(i)[world_axis]) * solid.half_extents[i];
        }
        return reach;
    }
    return std::fabs(basis.get_column(1)[world_axis]) * solid.half_height + solid.radius * largest_scale(basis);
}

// The faces of a height map: cells a metre apart round the shape's origin, two triangles each.
void height_map_faces(const godot::HeightMapShape3D &map, const godot::Transform3D &transform,
                      std::vector<Solid> &solids) {
    const int32_t width = map.get_map_width();
    const int32_t depth = map.get_map_depth();
    const godot::PackedFloat32Array heights = map.get_map_data();
    // Too few points make no cell, and too few heights would be read past their end. The product
    // is taken in 64 bits so that a large map does not overflow it.
    if (width < 2 || depth < 2 || heights.size() < int64_t(width) * depth) {
        return;
    }
    // Heights are stored row by row along x. Three points across lie at x = -1, 0 and 1, which
    // centres the map on its origin.
    const auto at = [&](int32_t x, int32_t z) {
        return transform.xform(
            Vector3(float(x) - float(width - 1) * 0.5f, heights[z * width + x], float(z) - float(depth - 1) * 0.5f));
    };
    for (int32_t z = 0; z + 1 < depth; z++) {
        for (int32_t x = 0; x + 1 < width; x++) {
            // The two triangles share the diagonal from (x + 1, z) to (x, z + 1), so they cover
            // the cell without a gap. A map of 3 by 3 points gives 4 cells and 8 triangles.
            solids.push_back(triangle(at(x, z), at(x + 1, z), at(x, z + 1)));
            solids.push_back(triangle(at(x + 1, z), at(x + 1, z + 1), at(x, z + 1)));
        }
    }
}

} // namespace

float distance_point_segment(const Vector3 &point, const Vector3 &a, const Vector3 &b) {
    const Vector3 ab = b - a;
    const float length_squared = ab.length_squared();
    // The nearest point is clamped to the ends: from (0, 0, 0) to (4, 0, 0), a point at x = 6
    // gives t = 24 / 16 = 1.5, held at 1, and a distance of 2. A segment of no length is treated
    // as the point a.
    const float t = length_squared > 0.0f ? std::clamp((point - a).dot(ab) / length_squared, 0.0f, 1.0f) : 0.0f;
    return point.distance_to(a + ab * t);
}

Solid triangle(const Vector3 &a, const Vector3 &b, const Vector3 &c) {
    Solid solid;
    solid.kind = Solid::Kind::Triangle;
    solid.corners[0] = a;
    solid.corners[1] = b;
    solid.corners[2] = c;
    // The middle of the corners serves as the centre that the bounding radius and the reach are
    // measured from.
    solid.transform.origin = (a + b + c) / 3.0f;
    return solid;
}

std::vector<Solid> Solid::all_of(const godot::CollisionShape3D &shape) {
    // A disabled shape blocks nothing, and a global transform exists only inside the tree.
    if (shape.is_disabled() || !shape.is_inside_tree()) {
        return {};
    }
    return all_of(shape.get_shape(), shape.get_global_transform());
}

std::vector<Solid> Solid::all_of(const godot::Ref<godot::Shape3D> &resource, const godot::Transform3D &transform) {
    // The single-solid kinds are tried first; what follows handles only those that have no direct
    // counterpart.
    if (std::optional<Solid> simple = of(resource, transform)) {
        return {*simple};
    }
    std::vector<Solid> solids;
    if (const auto *hull = godot::Object::cast_to<godot::ConvexPolygonShape3D>(resource.ptr())) {
        const godot::PackedVector3Array points = hull->get_points();
        if (points.size() == 0) {
            return solids;
        }
        // The hull is replaced by the box round its points, in the shape's own axes, so it can
        // only come out larger. Starting from the first point needs the check for an empty list
        // above.
        Vector3 low = points[0];
        Vector3 high = points[0];
        for (int64_t i = 1; i < points.size(); i++) {
            low = Vector3(std::min(low.x, points[i].x), std::min(low.y, points[i].y), std::min(low.z, points[i].z));
            high = Vector3(std::max(high.x, points[i].x), std::max(high.y, points[i].y), std::max(high.z, points[i].z));
        }
        Solid box;
        box.kind = Kind::Box;
        // The centre is shifted in local space before the transform applies: points from (0, 0, 0)
        // to (2, 4, 2) give a box at local (1, 2, 1) with half extents of (1, 2, 1).
        box.transform = transform * godot::Transform3D(godot::Basis(), (low + high) * 0.5f);
        box.half_extents = (high - low) * 0.5f;
        solids.push_back(box);
    } else if (const auto *mesh = godot::Object::cast_to<godot::ConcavePolygonShape3D>(resource.ptr())) {
        add_faces(mesh->get_faces(), transform, solids);
    } else if (const auto *map = godot::Object::cast_to<godot::HeightMapShape3D>(resource.ptr())) {
        height_map_faces(*map, transform, solids);
    } else if (const auto *boundary = godot::Object::cast_to<godot::WorldBoundaryShape3D>(resource.ptr())) {
        const godot::Plane local = boundary->get_plane();
        const Vector3 normal = transform.basis.xform(local.normal).normalized();
        // For a unit normal, the normal times d is a point on the plane; moved into the world, it
        // fixes the new offset.
        const Vector3 on_plane = transform.xform(local.normal * float(local.d));
        // A floor (or a ceiling) bounds no way across the ground.
        if (std::fabs(normal.y) < 0.7f) {
            Solid wall;
            wall.kind = Kind::Boundary;
            wall.normal = normal;
            wall.offset = normal.dot(on_plane);
            wall.transform.origin = on_plane;
            solids.push_back(wall);
        }
    }
    return solids;
}

void Solid::add_faces(const godot::PackedVector3Array &faces, const godot::Transform3D &transform,
                      std::vector<Solid> &solids) {
    // Three points make a face; one or two left over at the end are ignored. The faces are added
    // to what the list already holds.
    for (int64_t i = 0; i + 2 < faces.size(); i += 3) {
        solids.push_back(triangle(transform.xform(faces[i]), transform.xform(faces[i + 1]), transform.xform(faces[i + 2])));
    }
}

std::optional<Solid> Solid::of(const godot::CollisionShape3D &shape) {
    if (shape.is_disabled() || !shape.is_inside_tree()) {
        return std::nullopt;
    }
    return of(shape.get_shape(), shape.get_global_transform());
}

std::optional<Solid> Solid::of(const godot::Ref<godot::Shape3D> &resource, const godot::Transform3D &transform) {
    Solid solid;
    solid.transform = transform;
    if (const auto *box = godot::Object::cast_to<godot::BoxShape3D>(resource.ptr())) {
        solid.kind = Kind::Box;
        solid.half_extents = box->get_size() * 0.5f;
    } else if (const auto *sphere = godot::Object::cast_to<godot::SphereShape3D>(resource.ptr())) {
        solid.kind = Kind::Sphere;
        solid.radius = float(sphere->get_radius());
    } else if (const auto *capsule = godot::Object::cast_to<godot::CapsuleShape3D>(resource.ptr())) {
        solid.kind = Kind::Capsule;
        solid.radius = float(capsule->get_radius());
        // Half the distance between the centres of the two caps, as Godot's capsule height
        // includes them: a height of 2 and a radius of 0.5 leave 0.5. The cylinder below has no
        // caps, so it keeps half its full height.
        solid.half_height = std::max(0.0f, float(capsule->get_height()) * 0.5f - solid.radius);
    } else if (const auto *cylinder = godot::Object::cast_to<godot::CylinderShape3D>(resource.ptr())) {
        solid.kind = Kind::Cylinder;
        solid.radius = float(cylinder->get_radius());
        solid.half_height = float(cylinder->get_height()) * 0.5f;
    } else {
        return std::nullopt;
    }
    return solid;
}

float Solid::distance_to(const Vector3 &point) const {
    switch (kind) {
    case Kind::Box:
        return distance_to_box(box_of(*this), point);
    case Kind::Sphere:
        return std::max(0.0f, point.distance_to(transform.origin) - radius * largest_scale(transform.basis));
    case Kind::Triangle:
        return std::min({distance_point_segment(point, corners[0], corners[1]),
                         distance_point_segment(point, corners[1], corners[2]),
                         distance_point_segment(point, corners[2], corners[0])});
    case Kind::Boundary:
        // The normal points to the open side. With a normal of (1, 0, 0) and an offset of 3, a
        // point at x = 5 is 2 away, and one at x = 1 is behind the plane and gives 0.
        return std::max(0.0f, normal.dot(point) - offset);
    case Kind::Capsule:
    case Kind::Cylinder:
        break;
    }
    Vector3 a;
    Vector3 b;
    axis_segment(*this, a, b);
    return std::max(0.0f, distance_point_segment(point, a, b) - radius * largest_scale(transform.basis));
}

// The distance from a convex shape to the points of a segment is convex along it: a ternary search finds its least.
float Solid::distance_to_segment(const Vector3 &a, const Vector3 &b) const {
    float low = 0.0f;
    float high = 1.0f;
    // Each round keeps two thirds of the range, so 40 rounds narrow it to about a ten-millionth of
    // the segment.
    for (int i = 0; i < 40; i++) {
        const float third = (high - low) / 3.0f;
        if (distance_to(a.lerp(b, low + third)) <= distance_to(a.lerp(b, high - third))) {
            high -= third;
        } else {
            low += third;
        }
    }
    return distance_to(a.lerp(b, 0.5f * (low + high)));
}

bool Solid::touches(const Solid &other) const {
    const auto level_only = [](Kind k) { return k == Kind::Triangle || k == Kind::Boundary; };
    // Contact is worked out only between boxes and round shapes; a triangle or a boundary on
    // either side answers false.
    if (level_only(kind) || level_only(other.kind)) {
        return false;
    }
    // A cheap test first: solids whose bounding spheres are apart cannot touch.
    if (transform.origin.distance_to(other.transform.origin) > bounding_radius() + other.bounding_radius()) {
        return false;
    }
    if (kind == Kind::Box && other.kind == Kind::Box) {
        return boxes_touch(box_of(*this), box_of(other));
    }
    // A round shape is the points within its radius of its axis.
    const Solid &round = other.kind != Kind::Box ? other : *this;
    const Solid &rest = other.kind != Kind::Box ? *this : other;
    Vector3 a;
    Vector3 b;
    axis_segment(round, a, b);
    return rest.distance_to_segment(a, b) <= round.radius * largest_scale(round.transform.basis);
}

// The radius of a sphere round the origin that holds the solid; touches relies on it never being
// too small, so it uses the largest scale.
float Solid::bounding_radius() const {
    const float scale = largest_scale(transform.basis);
    switch (kind) {
    case Kind::Box:
        return half_extents.length() * scale;
    case Kind::Sphere:
        return radius * scale;
    case Kind::Capsule:
        return (radius + half_height) * scale;
    case Kind::Triangle:
        return std::max({corners[0].distance_to(transform.origin), corners[1].distance_to(transform.origin),
                         corners[2].distance_to(transform.origin)});
    case Kind::Boundary:
        // Larger than any real distance, since the plane has no end.
        return std::numeric_limits<float>::max();
    case Kind::Cylinder:
        break;
    }
    return std::sqrt(radius * radius + half_height * half_height) * scale;
}

// The reach along x and z, with z stored as the vector's y.
godot::Vector2 Solid::flat_reach() const {
    return godot::Vector2(reach_along(*this, 0), reach_along(*this, 2));
}

bool Solid::in_world() const {
    const godot::Vector2 reach = flat_reach();
    float low = 0.0f;
    float high = 0.0f;
    vertical_span(low, high);
    // The centre, the reach and both vertical ends must all pass.
    return host::in_world(transform.origin) && host::in_world(reach) && host::in_world(low) && host::in_world(high);
}

bool Solid::flat_bounds(const std::vector<Solid> &solids, godot::Vector2 &low, godot::Vector2 &high) {
    // Starts inside out, so the first solid counted sets both corners. When none counts, the
    // corners stay that way and the result is false, so check it before using them.
    low = godot::Vector2(std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    high = -low;
    bool any = false;
    for (const Solid &solid : solids) {
        // A boundary reaches without end; the shapes round it give the level its size.
        if (solid.kind == Kind::Boundary || !solid.in_world()) {
            continue;
        }
        const godot::Vector2 reach = solid.flat_reach();
        const godot::Vector2 at = flat(solid.transform.origin);
        low = godot::Vector2(std::min(low.x, at.x - reach.x), std::min(low.y, at.y - reach.y));
        high = godot::Vector2(std::max(high.x, at.x + reach.x), std::max(high.y, at.y + reach.y));
        any = true;
    }
    return any;
}

void Solid::vertical_span(float &low, float &high) const {
    const float reach = reach_along(*this, 1);
    low = transform.origin.y - reach;
    high = transform.origin.y + reach;
}

bool Solid::reaches_into(float low, float high) const {
    float bottom = 0.0f;
    float top = 0.0f;
    vertical_span(bottom, top);
    // Strict on both ends: a solid spanning 0 to 2 does not reach into a band that starts at 2.
    return top > low && bottom < high;
}

} // namespace host
