#pragma once

#include "servers/physics_3d/shape_data.h"

#include <godot_cpp/variant/plane.hpp>

namespace engine::physics {

// The convex hull of a cloud of points. Bullet rounds a hull by its margin outside the points, so each use
// shrinks the hull by that margin first: the rounded hull then keeps the points' size, as a box keeps its own.
class ConvexHullData : public ShapeData {
public:
    explicit ConvexHullData(const std::vector<godot::Vector3> &p_points);

    std::unique_ptr<btCollisionShape> create_bullet_shape(const godot::Vector3 &p_scale) const override;
    real_t volume(const godot::Vector3 &p_scale) const override;
    bool contains(const godot::Vector3 &p_point, const godot::Vector3 &p_scale) const override;
    std::vector<godot::Vector3> faces() const override;

private:
    std::vector<godot::Vector3> points;
    // The hull's faces as planes facing out, and as triangles.
    std::vector<godot::Plane> planes;
    std::vector<godot::Vector3> hull_faces;
    real_t hull_volume = 0;
};

} // namespace engine::physics
