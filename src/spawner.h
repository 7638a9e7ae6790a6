#pragma once

#include "enemy_spawnpoint.h"
#include "utils/random_index.h"

#include <godot_cpp/classes/node.hpp>
#include <godot_cpp/classes/node3d.hpp>
#include <godot_cpp/classes/packed_scene.hpp>

#include <cstdint>

namespace godot {

// Populates the playable level: three keys once, then enemy cars and drones at spawn points the camera
// cannot see, faster and more of them the more keys are found.
class Spawner : public Node {
    GDCLASS(Spawner, Node)

public:
    void _enter_tree() override;
    void _process(double delta) override;

    int32_t get_alive_cars() const { return alive_cars; }
    int32_t get_alive_drones() const { return alive_drones; }

    Ref<PackedScene> get_drone_scene() const;
    void set_drone_scene(const Ref<PackedScene> &value);
    Ref<PackedScene> get_car_scene() const;
    void set_car_scene(const Ref<PackedScene> &value);
    Ref<PackedScene> get_key_scene() const;
    void set_key_scene(const Ref<PackedScene> &value);

protected:
    static void _bind_methods();

private:
    Ref<PackedScene> drone_scene;
    Ref<PackedScene> car_scene;
    Ref<PackedScene> key_scene;
    // Seconds on the tick clock.
    double next_spawn_time = 0.0;
    RandomIndex first_point;
    int32_t alive_cars = 0;
    int32_t alive_drones = 0;
    // A spawner that enters the tree again must not add a fourth key.
    bool keys_placed = false;

    void spawn_key();
    void spawn_car();
    void spawn_drone();
    // At a spawn point that allows the kind and is hidden from the camera; null when none is.
    Node3D *spawn_hidden(const Ref<PackedScene> &scene, bool (EnemySpawnpoint::*allows)() const);
    template <class Test> EnemySpawnpoint *choose_spawn_point(Test test);
    Node3D *place(const Ref<PackedScene> &scene, const EnemySpawnpoint *point);
    void on_car_exited();
    void on_drone_exited();
};

} // namespace godot
