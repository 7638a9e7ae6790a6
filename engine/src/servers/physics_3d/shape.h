#pragma once

#include "servers/physics_3d/shape_geometry.h"

#include <memory>
#include <vector>

namespace engine::physics {

class CollisionObject;

// A shape resource on the server side. The collision objects that use it rebuild themselves when it changes.
class Shape {
public:
    explicit Shape(ShapeType p_type);
    ~Shape();
    Shape(const Shape &) = delete;
    Shape &operator=(const Shape &) = delete;

    // Each kind sets what it has: a box its half extents, a sphere its radius, the others both sizes.
    void set_half_extents(const godot::Vector3 &p_half_extents);
    void set_radius(real_t p_radius);
    void set_radius_and_height(real_t p_radius, real_t p_height);
    // The polygon, height map and boundary shapes' form.
    void set_data(std::shared_ptr<const ShapeData> p_data);
    const ShapeGeometry &get_geometry() const;

    void add_user(CollisionObject *p_user);
    void remove_user(CollisionObject *p_user);

private:
    void changed();

    ShapeGeometry geometry;
    // One entry per use, so an object holding the shape twice stays a user until both are gone.
    std::vector<CollisionObject *> users;
};

} // namespace engine::physics
