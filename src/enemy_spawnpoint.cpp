/*
 * Casts a ray from the spawn point to the camera to tell whether the player could watch something
 * appear there, and exposes to the editor the three flags that say what the point accepts.
 */
#include "enemy_spawnpoint.h"

#include "utils/property_binding.h"
#include "utils/ray_query.h"

#include <godot_cpp/classes/camera3d.hpp>
#include <godot_cpp/classes/viewport.hpp>

namespace godot {

// An empty result means nothing blocks the line, so the point counts as seen. The camera's facing
// plays no part: a point behind it with a clear line is seen too.
bool EnemySpawnpoint::is_seen_by_camera() const {
    const Camera3D *camera = get_viewport()->get_camera_3d();
    if (camera == nullptr) {
        return false;
    }
    // The bodies that carry the camera, such as the player's car, do not hide the world from it.
    return intersect_ray(this, get_global_position(), camera->get_global_position(), self_and_carriers_of(camera))
        .is_empty();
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
