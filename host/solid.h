#pragma once

#include <godot_cpp/variant/transform3d.hpp>
#include <godot_cpp/variant/vector2.hpp>
#include <godot_cpp/variant/vector3.hpp>

#include <optional>
#include <vector>

#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/variant/packed_vector3_array.hpp>

namespace godot {
class CollisionShape3D;
class Shape3D;
} // namespace godot

namespace host {

// A collision shape where it is in the world, as the host sees it for touches and footprints.
struct Solid {
    // A triangle is one face of a triangle mesh or a height map, its corners in the world.
    enum class Kind { Box, Sphere, Capsule, Cylinder, Triangle, Boundary };

    Kind kind = Kind::Box;
    // The shape's global transform; its basis may carry a scale.
    godot::Transform3D transform;
    godot::Vector3 half_extents; // box
    float radius = 0.0f;         // sphere, capsule, cylinder
    float half_height = 0.0f;    // capsule: half its segment along local Y; cylinder: half its height
    godot::Vector3 corners[3];   // triangle, in the world
    godot::Vector3 normal;       // boundary: the world plane's normal, the solid side behind it
    float offset = 0.0f;         // boundary: the plane's distance from the world origin along its normal

    // The shape of a CollisionShape3D in the tree; nothing for a disabled one or one whose shape the host does not
    // model.
    static std::optional<Solid> of(const godot::CollisionShape3D &shape);
    // Every solid of the shape: one for the convex kinds (a hull by the box round its points), one per face of a
    // triangle mesh or a height map, one for a boundary that stands up as a wall (a floor is no obstacle).
    static std::vector<Solid> all_of(const godot::CollisionShape3D &shape);
    // The same for a shape resource placed in the world.
    static std::optional<Solid> of(const godot::Ref<godot::Shape3D> &shape, const godot::Transform3D &transform);
    static std::vector<Solid> all_of(const godot::Ref<godot::Shape3D> &shape, const godot::Transform3D &transform);
    // A triangle solid per three points of the faces, placed in the world.
    static void add_faces(const godot::PackedVector3Array &faces, const godot::Transform3D &transform,
                          std::vector<Solid> &solids);

    // Distance from the point to the shape's surface, 0 inside. Scales are taken as uniform per axis.
    float distance_to(const godot::Vector3 &point) const;
    // The least distance from the points of the segment to the shape.
    float distance_to_segment(const godot::Vector3 &a, const godot::Vector3 &b) const;
    // Whether two shapes touch; a cylinder counts as the capsule of its radius and height. Triangles and boundaries
    // are the level's own and are not tested for touches.
    bool touches(const Solid &other) const;
    // A sphere round the whole shape.
    float bounding_radius() const;
    // Half the shape's reach along world x and z.
    godot::Vector2 flat_reach() const;
    // Whether the whole shape lies in the world's reach: a shape with a coordinate that is not a number does not.
    bool in_world() const;
    // The corners of the flat box round the shapes in the world, in world x and z; false for none.
    static bool flat_bounds(const std::vector<Solid> &solids, godot::Vector2 &low, godot::Vector2 &high);
    // The lowest and highest world height of the shape.
    void vertical_span(float &low, float &high) const;
    // Whether some of the shape lies between the two heights.
    bool reaches_into(float low, float high) const;
};

// The distance from a point to the nearest point of a segment.
float distance_point_segment(const godot::Vector3 &point, const godot::Vector3 &a, const godot::Vector3 &b);
// A triangle solid of three points in the world.
Solid triangle(const godot::Vector3 &a, const godot::Vector3 &b, const godot::Vector3 &c);

} // namespace host
