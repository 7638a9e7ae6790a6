#include "servers/physics_3d/shape.h"

#include "servers/physics_3d/collision_object.h"

#include <algorithm>
#include <utility>

namespace engine::physics {

Shape::Shape(ShapeType p_type) {
    geometry.type = p_type;
}

Shape::~Shape() {
    // Objects hold the resource while they use its shape; any use left is dropped rather than left dangling.
    while (!users.empty()) {
        users.back().first->remove_uses_of(this);
    }
}

void Shape::set_half_extents(const godot::Vector3 &p_half_extents) {
    geometry.half_extents = p_half_extents;
    changed();
}

void Shape::set_radius(real_t p_radius) {
    geometry.radius = p_radius;
    changed();
}

void Shape::set_radius_and_height(real_t p_radius, real_t p_height) {
    geometry.radius = p_radius;
    geometry.height = p_height;
    changed();
}

void Shape::set_data(std::shared_ptr<const ShapeData> p_data) {
    geometry.data = std::move(p_data);
    changed();
}

void Shape::changed() {
    // A user may drop this shape while rebuilding, so walk a copy.
    const std::vector<std::pair<CollisionObject *, int32_t>> current_users = users;
    for (const auto &[user, uses] : current_users) {
        user->shape_changed();
    }
}

const ShapeGeometry &Shape::get_geometry() const {
    return geometry;
}

void Shape::add_user(CollisionObject *p_user) {
    auto found =
        std::find_if(users.begin(), users.end(), [p_user](const auto &p_use) { return p_use.first == p_user; });
    if (found != users.end()) {
        found->second++;
    } else {
        users.emplace_back(p_user, 1);
    }
}

void Shape::remove_user(CollisionObject *p_user) {
    auto found =
        std::find_if(users.begin(), users.end(), [p_user](const auto &p_use) { return p_use.first == p_user; });
    if (found != users.end() && --found->second == 0) {
        users.erase(found);
    }
}

} // namespace engine::physics
