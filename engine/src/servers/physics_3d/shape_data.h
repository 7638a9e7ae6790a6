#pragma once

#include <godot_cpp/variant/vector3.hpp>

#include <memory>
#include <vector>

class btCollisionShape;

namespace engine::physics {

using godot::real_t;

// The form of a shape that is more than a few sizes: a hull, triangles, a height map, a plane. Made once when
// the resource changes and shared by every use of the shape; each use gives its own scale (positive on each axis).
class ShapeData {
public:
    virtual ~ShapeData() = default;

    // Null when there is nothing to collide with. The Bullet shape may refer to this data, which its user keeps.
    virtual std::unique_ptr<btCollisionShape> create_bullet_shape(const godot::Vector3 &p_scale) const = 0;
    // Where Bullet's shape has its origin, in the scaled shape's space.
    virtual godot::Vector3 bullet_origin(const godot::Vector3 &) const { return godot::Vector3(); }
    virtual real_t volume(const godot::Vector3 &) const { return 0; }
    // The point in the scaled shape's space.
    virtual bool contains(const godot::Vector3 &, const godot::Vector3 &) const { return false; }
    // The unscaled triangles, three points each, clockwise seen from their front as the engine winds them.
    virtual std::vector<godot::Vector3> faces() const { return {}; }
};

} // namespace engine::physics
