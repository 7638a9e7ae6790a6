#include "enemy_spawnpoint.h"

#include "utils/property_binding.h"

#include <godot_cpp/classes/camera3d.hpp>
#include <godot_cpp/classes/collision_object3d.hpp>
#include <godot_cpp/classes/physics_direct_space_state3d.hpp>
#include <godot_cpp/classes/physics_ray_query_parameters3d.hpp>
#include <godot_cpp/classes/viewport.hpp>
#include <godot_cpp/classes/world3d.hpp>
#include <godot_cpp/variant/dictionary.hpp>
#include <godot_cpp/variant/typed_array.hpp>

namespace godot {

namespace {

const uint32_t ALL_LAYERS = 0xFFFFFFFF;

// The bodies that carry the camera, such as the player's car, do not hide the world from it.
TypedArray<RID> carriers_of(const Node *camera) {
    TypedArray<RID> carriers;
    for (const Node *node = camera->get_parent(); node != nullptr; node = node->get_parent()) {
        if (const CollisionObject3D *object = Object::cast_to<CollisionObject3D>(node)) {
            carriers.push_back(object->get_rid());
        }
    }
    return carriers;
}

} // namespace

bool EnemySpawnpoint::is_seen_by_camera() const {
    const Camera3D *camera = get_viewport()->get_camera_3d();
    if (camera == nullptr) {
        return false;
    }
    const Ref<PhysicsRayQueryParameters3D> query = PhysicsRayQueryParameters3D::create(
        get_global_position(), camera->get_global_position(), ALL_LAYERS, carriers_of(camera));
    return get_world_3d()->get_direct_space_state()->intersect_ray(query).is_empty();
}

void EnemySpawnpoint::_bind_methods() {
    bind_property<EnemySpawnpoint>(PropertyInfo(Variant::BOOL, "keys"), &EnemySpawnpoint::get_keys,
                                   &EnemySpawnpoint::set_keys);
    bind_property<EnemySpawnpoint>(PropertyInfo(Variant::BOOL, "cars"), &EnemySpawnpoint::get_cars,
                                   &EnemySpawnpoint::set_cars);
    bind_property<EnemySpawnpoint>(PropertyInfo(Variant::BOOL, "drones"), &EnemySpawnpoint::get_drones,
                                   &EnemySpawnpoint::set_drones);
}

} // namespace godot
