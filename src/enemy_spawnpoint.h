#pragma once

#include <godot_cpp/classes/node3d.hpp>

namespace godot {

// Where the spawner may put keys, enemy cars and drones; its global transform is the spawn transform.
class EnemySpawnpoint : public Node3D {
    GDCLASS(EnemySpawnpoint, Node3D)

public:
    // Whether the viewport's camera has a clear line to this point. Without a camera nothing is seen.
    bool is_seen_by_camera() const;

    bool get_keys() const { return keys; }
    void set_keys(bool value) { keys = value; }
    bool get_cars() const { return cars; }
    void set_cars(bool value) { cars = value; }
    bool get_drones() const { return drones; }
    void set_drones(bool value) { drones = value; }

protected:
    static void _bind_methods();

private:
    bool keys = true;
    bool cars = true;
    bool drones = true;
};

} // namespace godot
