#pragma once

#include <godot_cpp/variant/transform3d.hpp>
#include <godot_cpp/variant/vector2.hpp>
#include <godot_cpp/variant/vector3.hpp>

#include <optional>
#include <vector>

namespace godot {
class CollisionShape3D;
} // namespace godot

namespace host {

// A collision shape where it is in the world, as the host sees it for touches and footprints.
struct Solid {
    enum class Kind { Box, Sphere, Capsule, Cylinder };

    Kind kind = Kind::Box;
    // The shape's global transform; its basis may carry a scale.
    godot::Transform3D transform;
    godot::Vector3 half_extents; // box
    float radius = 0.0f;         // sphere, capsule, cylinder
    float half_height = 0.0f;    // capsule: half its segment along local Y; cylinder: half its height

    // The shape of a CollisionShape3D in the tree; nothing for a disabled one or one whose shape the host does not
    // model.
    static std::optional<Solid> of(const godot::CollisionShape3D &shape);

    // Distance from the point to the shape's surface, 0 inside. Scales are taken as uniform per axis.
    float distance_to(const godot::Vector3 &point) const;
    // The least distance from the points of the segment to the shape.
    float distance_to_segment(const godot::Vector3 &a, const godot::Vector3 &b) const;
    // Whether two shapes touch; a cylinder counts as the capsule of its radius and height.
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
};

} // namespace host
