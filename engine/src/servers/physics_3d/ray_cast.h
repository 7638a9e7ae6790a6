#pragma once

#include <godot_cpp/variant/array.hpp>
#include <godot_cpp/variant/vector3.hpp>

class btCollisionWorld;

namespace engine::physics {

class CollisionObject;

struct RayQuery {
    godot::Vector3 from;
    godot::Vector3 to;
    uint32_t collision_mask = 0xFFFFFFFF;
    godot::Array exclude; // RIDs
    bool collide_with_bodies = true;
    bool collide_with_areas = false;
    bool hit_from_inside = false;
    // Whether the back of a concave shape's triangles is hit.
    bool hit_back_faces = true;
};

struct RayHit {
    const CollisionObject *object = nullptr;
    int32_t shape = -1;
    godot::Vector3 position;
    godot::Vector3 normal;
    // The triangle hit on a concave polygon shape, else -1.
    int32_t face_index = -1;
};

// The closest hit along a ray. Bullet finds the candidates and casts against each of their shapes; a shape
// that holds the ray's start is skipped, or hit right there with a zero normal when the query asks for it.
class RayCast {
public:
    explicit RayCast(const RayQuery &p_query);
    bool run(btCollisionWorld &p_world, RayHit &r_hit);

    // For the broadphase walk.
    void visit(const CollisionObject &p_object);

private:
    const RayQuery &query;
    RayHit best;
    float best_fraction = 1;

    bool accepts(const CollisionObject &p_object) const;
    void cast_at_child(const CollisionObject &p_object, int32_t p_child);
};

} // namespace engine::physics
