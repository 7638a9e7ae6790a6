/*
 * Works out, from a shape's type and sizes, what the physics needs of it: a Bullet shape, a volume
 * and a test for a point inside. Spheres, boxes, capsules and cylinders are computed here; the
 * polygon, height map and boundary types hand their scale to the shared ShapeData, and give null,
 * zero or false while there is none. scaled has to come first, since the other methods take half
 * extents, radius and height as final.
 */
#include "servers/physics_3d/shape_geometry.h"

#include "servers/physics_3d/bullet_math.h"
#include "servers/physics_3d/shape_data.h"

#include <godot_cpp/core/math.hpp>

#include <BulletCollision/CollisionShapes/btBoxShape.h>
#include <BulletCollision/CollisionShapes/btCapsuleShape.h>
#include <BulletCollision/CollisionShapes/btCylinderShape.h>
#include <BulletCollision/CollisionShapes/btSphereShape.h>

#include <algorithm>

namespace engine::physics {

namespace {

// Bullet keeps a margin inside boxes and cylinders; a thin one must not lose its shape to it.
void fit_margin(btCollisionShape &p_shape, real_t p_smallest_half_size) {
    // Lowers the margin to the smallest half size, but not below zero: with a margin of 0.04, a
    // half size of 0.01 brings it down to 0.01.
    if (p_smallest_half_size < p_shape.getMargin()) {
        p_shape.setMargin(std::max(p_smallest_half_size, real_t(0)));
    }
}

// The straight part between the caps. Height 2 and radius 0.5 leave 1; height 0.8 would leave
// -0.2, so it becomes 0 and the capsule a ball.
real_t capsule_cylinder_height(real_t p_radius, real_t p_height) {
    return std::max(p_height - 2 * p_radius, real_t(0));
}

} // namespace

ShapeGeometry ShapeGeometry::scaled(const godot::Vector3 &p_scale) const {
    // A mirrored axis keeps its size, and ShapeData gets the positive scale it asks for.
    const godot::Vector3 factor = p_scale.abs();
    ShapeGeometry result = *this;
    result.half_extents = half_extents * factor;
    // A scale of (1, 3, 2) makes a sphere's radius 3 times as large, but a capsule's 2 times, as Y
    // is its length and goes to the height.
    const real_t across =
        type == ShapeType::SPHERE ? std::max({factor.x, factor.y, factor.z}) : std::max(factor.x, factor.z);
    result.radius = radius * across;
    // A separation ray points along Z.
    result.height = height * (type == ShapeType::SEPARATION_RAY ? factor.z : factor.y);
    // Multiplied rather than replaced, so that scaling twice adds up for the shapes that keep
    // their form in data.
    result.scale = scale * factor;
    return result;
}

bool ShapeGeometry::is_concave() const {
    return type == ShapeType::CONCAVE_POLYGON || type == ShapeType::HEIGHT_MAP || type == ShapeType::WORLD_BOUNDARY;
}

godot::Vector3 ShapeGeometry::bullet_origin() const {
    return data != nullptr ? data->bullet_origin(scale) : godot::Vector3();
}

std::unique_ptr<btCollisionShape> ShapeGeometry::create_bullet_shape() const {
    switch (type) {
    case ShapeType::SPHERE:
        return std::make_unique<btSphereShape>(radius);
    case ShapeType::BOX: {
        auto box = std::make_unique<btBoxShape>(to_bullet(half_extents));
        fit_margin(*box, std::min({half_extents.x, half_extents.y, half_extents.z}));
        return box;
    }
    case ShapeType::CAPSULE:
        // Bullet's capsule height runs between the centres of the caps, so the caps come off
        // first.
        return std::make_unique<btCapsuleShape>(radius, capsule_cylinder_height(radius, height));
    case ShapeType::CYLINDER: {
        auto cylinder = std::make_unique<btCylinderShape>(btVector3(radius, height / 2, radius));
        fit_margin(*cylinder, std::min(radius, height / 2));
        return cylinder;
    }
    case ShapeType::CONVEX_POLYGON:
    case ShapeType::CONCAVE_POLYGON:
    case ShapeType::HEIGHT_MAP:
    case ShapeType::WORLD_BOUNDARY:
        return data != nullptr ? data->create_bullet_shape(scale) : nullptr;
    case ShapeType::SEPARATION_RAY:
        // Bullet has no shape that pushes itself out along a ray.
        return nullptr;
    }
    // The cases cover the whole enum, so this is reached just for a value outside it.
    return nullptr;
}

real_t ShapeGeometry::volume() const {
    const real_t ball = real_t(4.0 / 3.0 * Math_PI) * radius * radius * radius;
    switch (type) {
    case ShapeType::SPHERE:
        return ball;
    case ShapeType::BOX:
        return 8 * half_extents.x * half_extents.y * half_extents.z;
    case ShapeType::CAPSULE:
        // The two caps make one ball: radius 0.5 and height 2 give 0.785 + 0.524, about 1.309.
        return real_t(Math_PI) * radius * radius * capsule_cylinder_height(radius, height) + ball;
    case ShapeType::CYLINDER:
        return real_t(Math_PI) * radius * radius * height;
    case ShapeType::CONVEX_POLYGON:
    case ShapeType::CONCAVE_POLYGON:
    case ShapeType::HEIGHT_MAP:
    case ShapeType::WORLD_BOUNDARY:
        return data != nullptr ? data->volume(scale) : 0;
    case ShapeType::SEPARATION_RAY:
        return 0;
    }
    return 0;
}

bool ShapeGeometry::contains(const godot::Vector3 &p_local_point) const {
    const godot::Vector3 &p = p_local_point;
    switch (type) {
    case ShapeType::SPHERE:
        // Squared lengths spare the root; a point on the surface counts as inside, as in the cases
        // below.
        return p.length_squared() <= radius * radius;
    case ShapeType::BOX:
        return godot::Math::abs(p.x) <= half_extents.x && godot::Math::abs(p.y) <= half_extents.y &&
               godot::Math::abs(p.z) <= half_extents.z;
    case ShapeType::CAPSULE: {
        // A capsule is all that lies within the radius of its middle segment. With radius 0.5 and
        // height 2, the point (0, 0.9, 0) is nearest to y = 0.5, 0.4 away, so inside.
        const real_t half_segment = capsule_cylinder_height(radius, height) / 2;
        const godot::Vector3 nearest(0, godot::Math::clamp(p.y, -half_segment, half_segment), 0);
        return (p - nearest).length_squared() <= radius * radius;
    }
    case ShapeType::CYLINDER:
        return godot::Math::abs(p.y) <= height / 2 && p.x * p.x + p.z * p.z <= radius * radius;
    case ShapeType::CONVEX_POLYGON:
    case ShapeType::CONCAVE_POLYGON:
    case ShapeType::HEIGHT_MAP:
    case ShapeType::WORLD_BOUNDARY:
        return data != nullptr && data->contains(p, scale);
    case ShapeType::SEPARATION_RAY:
        return false;
    }
    return false;
}

// Checks all the sizes whatever the type; those a type leaves unset are zero and pass. NaN and
// infinity fail on is_finite.
bool ShapeGeometry::fits_bullet() const {
    const auto fits = [](real_t p_size) {
        return godot::Math::is_finite(p_size) && godot::Math::abs(p_size) <= MAX_SIZE;
    };
    return fits(half_extents.x) && fits(half_extents.y) && fits(half_extents.z) && fits(radius) && fits(height);
}

} // namespace engine::physics
