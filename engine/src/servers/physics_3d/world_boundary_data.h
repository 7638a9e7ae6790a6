#pragma once

#include "servers/physics_3d/shape_data.h"

#include <godot_cpp/variant/plane.hpp>

namespace engine::physics {

// An endless plane with everything behind it solid.
class WorldBoundaryData : public ShapeData {
public:
    explicit WorldBoundaryData(const godot::Plane &p_plane);

    // A zero normal gives nothing.
    std::unique_ptr<btCollisionShape> create_bullet_shape(const godot::Vector3 &p_scale) const override;
    bool contains(const godot::Vector3 &p_point, const godot::Vector3 &p_scale) const override;

private:
    godot::Plane plane;

    // The plane through the scaled points of this one, with a unit normal.
    godot::Plane scaled(const godot::Vector3 &p_scale) const;
};

} // namespace engine::physics
