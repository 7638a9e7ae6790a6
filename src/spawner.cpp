/*
 * Fills the level from the spawn points that are its own children. Entering the tree queues the
 * keys once; after that each frame checks a timer and, when it is due, tries to add one car or,
 * with the cars at their limit, one drone. The number of keys found sets both the pace and the
 * limit. The alive counters rise on a successful spawn and fall when the enemy leaves the tree,
 * which makes room for the next.
 */
#include "spawner.h"

#include "enemy_spawnpoint.h"
#include "key_hunt_game_mode.h"
#include "utils/property_binding.h"
#include "utils/scene_instance.h"
#include "utils/tick_clock.h"

#include <godot_cpp/classes/engine.hpp>

namespace godot {

namespace {
const int KEYS_PLACED = 3;
} // namespace

void Spawner::_enter_tree() {
    if (Engine::get_singleton()->is_editor_hint() || keys_placed) {
        return;
    }
    keys_placed = true;
    // At the end of the frame the whole level, with every spawn point, is in the tree.
    const Callable spawn = callable_mp(this, &Spawner::spawn_key);
    for (int i = 0; i < KEYS_PLACED; i++) {
        // Deferred also because the parent is still adding its children now, and place() has to
        // add a sibling to it.
        spawn.call_deferred();
    }
}

void Spawner::_process(double) {
    if (Engine::get_singleton()->is_editor_hint()) {
        return;
    }
    const double now = tick_seconds();
    if (now <= next_spawn_time) {
        return;
    }
    // Read at each decision: the root may have replaced or dropped the mode since the last one.
    const Ref<KeyHuntGameMode> mode = KeyHuntGameMode::get_current();
    // The timer is left untouched here, so the next frame tries again as soon as there is a key
    // hunt.
    if (mode.is_null()) {
        return;
    }
    const int32_t keys = mode->get_keys_found();
    // The pause shrinks with each key: 5 seconds at none, 2.5 at one, 1.25 at three. It is set
    // before the attempt, so a failed spawn waits its full turn too.
    next_spawn_time = now + double(5.0f / float(keys + 1));
    // Applies to cars and drones separately: 3 of each with no key, 12 of each with three.
    const int32_t cap = 3 * keys + 3;
    // Cars come first: no drone is tried while a car is still missing, even if no point can take
    // that car.
    if (alive_cars < cap) {
        spawn_car();
    } else if (alive_drones < cap) {
        spawn_drone();
    }
}

void Spawner::spawn_key() {
    const EnemySpawnpoint *point = choose_spawn_point([](const EnemySpawnpoint *p) { return p->get_keys(); });
    if (point != nullptr) {
        place(key_scene, point);
    }
}

void Spawner::spawn_car() {
    if (Node3D *car = spawn_hidden(car_scene, &EnemySpawnpoint::get_cars)) {
        // Counted only once placed, and paired with the signal below, so each increase has its
        // matching decrease.
        alive_cars += 1;
        car->connect("tree_exited", callable_mp(this, &Spawner::on_car_exited));
    }
}

void Spawner::spawn_drone() {
    if (Node3D *drone = spawn_hidden(drone_scene, &EnemySpawnpoint::get_drones)) {
        alive_drones += 1;
        drone->connect("tree_exited", callable_mp(this, &Spawner::on_drone_exited));
    }
}

// Enemies appear only where the camera cannot see them come.
Node3D *Spawner::spawn_hidden(const Ref<PackedScene> &scene, bool (EnemySpawnpoint::*allows)() const) {
    const EnemySpawnpoint *point =
        choose_spawn_point([allows](const EnemySpawnpoint *p) { return (p->*allows)() && !p->is_seen_by_camera(); });
    return point != nullptr ? place(scene, point) : nullptr;
}

// From a random child on, wrapping round, the first spawn point that passes the test.
template <class Test> EnemySpawnpoint *Spawner::choose_spawn_point(Test test) {
    const int32_t count = get_child_count();
    if (count <= 0) {
        return nullptr;
    }
    // The random start varies the place, while the full round still finds a point if only one
    // passes. With 5 children and start 3 the order is 3, 4, 0, 1, 2.
    const uint32_t start = first_point.below(uint32_t(count));
    for (int32_t i = 0; i < count; i++) {
        EnemySpawnpoint *point =
            Object::cast_to<EnemySpawnpoint>(get_child(int32_t((start + uint32_t(i)) % uint32_t(count))));
        // Children of another type fail the cast and are passed over.
        if (point != nullptr && test(point)) {
            return point;
        }
    }
    return nullptr;
}

// An unset scene, or one whose root is no Node3D, places nothing.
Node3D *Spawner::place(const Ref<PackedScene> &scene, const EnemySpawnpoint *point) {
    Node3D *placed = instantiate_as<Node3D>(scene);
    if (placed == nullptr) {
        return nullptr;
    }
    // A sibling, not a child, so it never joins the children searched for spawn points. It must be
    // in the tree before its global transform can be set.
    add_sibling(placed);
    placed->set_global_transform(point->get_global_transform());
    return placed;
}

void Spawner::on_car_exited() {
    alive_cars -= 1;
}

void Spawner::on_drone_exited() {
    alive_drones -= 1;
}

Ref<PackedScene> Spawner::get_drone_scene() const {
    return drone_scene;
}

void Spawner::set_drone_scene(const Ref<PackedScene> &value) {
    drone_scene = value;
}

Ref<PackedScene> Spawner::get_car_scene() const {
    return car_scene;
}

void Spawner::set_car_scene(const Ref<PackedScene> &value) {
    car_scene = value;
}

Ref<PackedScene> Spawner::get_key_scene() const {
    return key_scene;
}

void Spawner::set_key_scene(const Ref<PackedScene> &value) {
    key_scene = value;
}

void Spawner::_bind_methods() {
    bind_property<Spawner>(resource_property("drone_scene", "PackedScene"), &Spawner::get_drone_scene,
                           &Spawner::set_drone_scene);
    bind_property<Spawner>(resource_property("car_scene", "PackedScene"), &Spawner::get_car_scene,
                           &Spawner::set_car_scene);
    bind_property<Spawner>(resource_property("key_scene", "PackedScene"), &Spawner::get_key_scene,
                           &Spawner::set_key_scene);
}

} // namespace godot
