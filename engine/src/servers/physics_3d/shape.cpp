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
        users.back()->remove_uses_of(this);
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
    const std::vector<CollisionObject *> current_users = users;
    for (CollisionObject *user : current_users) {
        user->shape_changed();
    }
}

const ShapeGeometry &Shape::get_geometry() const {
    return geometry;
}

void Shape::add_user(CollisionObject *p_user) {
    users.push_back(p_user);
}

void Shape::remove_user(CollisionObject *p_user) {
    auto found = std::find(users.begin(), users.end(), p_user);
    if (found != users.end()) {
        users.erase(found);
    }
}

} // namespace engine::physics
