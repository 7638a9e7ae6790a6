/*
 * Collects the bodies around a node that its sight should ignore, and casts rays through the
 * physics space of the node's world. A caller passes the result of the first as the exclusions of
 * the second.
 */
#include "utils/ray_query.h"

#include <godot_cpp/classes/collision_object3d.hpp>
#include <godot_cpp/classes/physics_direct_space_state3d.hpp>
#include <godot_cpp/classes/physics_ray_query_parameters3d.hpp>
#include <godot_cpp/classes/world3d.hpp>

#include <cstdint>

namespace godot {

namespace {
const uint32_t ALL_LAYERS = 0xFFFFFFFF;
} // namespace

TypedArray<RID> self_and_carriers_of(const Node *node) {
    TypedArray<RID> excluded;
    for (; node != nullptr; node = node->get_parent()) {
        if (const CollisionObject3D *object = Object::cast_to<CollisionObject3D>(node)) {
            excluded.push_back(object->get_rid());
        }
    }
    return excluded;
}

Dictionary intersect_ray(const Node3D *node, const Vector3 &from, const Vector3 &to, const TypedArray<RID> &exclude) {
    const Ref<PhysicsRayQueryParameters3D> query = PhysicsRayQueryParameters3D::create(from, to, ALL_LAYERS, exclude);
    // The node must be inside the tree: outside it there is no world to query.
    return node->get_world_3d()->get_direct_space_state()->intersect_ray(query);
}

} // namespace godot
