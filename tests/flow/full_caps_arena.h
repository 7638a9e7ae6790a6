#pragma once

// A key hunt at its highest caps, put together in code for the benchmarks and the frame tests: a walled
// arena with obstacles and a navigation mesh baked from them, the player's car driving a circle at full
// throttle, twelve enemy cars, twelve drones chasing the car and four turrets firing at it. A larger arena
// size multiplies the enemy cars and the drones (the benchmarks' scaling runs); the turrets stay four.
//
// What stays steady, frame after frame: the car circles the centre at its top speed; the enemy cars stand
// still; the point a drone flies to (two seconds ahead of the car) lies beyond the walls, so the drones
// follow the walls after it and never drop; the turrets aim, lock and fire, each beam living a second.
// The beams see only the world layer, so the car survives them; every other layer is as the game's scenes
// have it.

#include "enemies/enemy_scene_builders.h"
#include "flow/flow_scenes.h"

#include <godot_cpp/classes/navigation_mesh.hpp>
#include <godot_cpp/classes/navigation_region3d.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace flow {

namespace arena {

using namespace godot;

// Collision layers, as the game's scenes use them.
inline constexpr uint32_t WORLD = 1;
inline constexpr uint32_t PLAYER = 2;
inline constexpr uint32_t ENEMIES = 4;
inline constexpr uint32_t TURRETS = 16;

// The walls' inner faces are this far from the centre on each axis.
inline constexpr float HALF_SIZE = 64.0f;
// At arena size 1.
inline constexpr int ENEMY_CARS = 12;
inline constexpr int DRONES = 12;
// The enemy cars stand on rings about the centre, twelve to a ring, the first ring at size 1.
inline constexpr float ENEMY_CAR_RINGS[] = {40.0f, 46.0f, 34.0f, 50.0f};
inline constexpr int MAX_ARENA_SIZE = int(sizeof(ENEMY_CAR_RINGS) / sizeof(ENEMY_CAR_RINGS[0]));
inline constexpr int TURRET_COUNT = 4;
// The car's circle about the centre at its top speed, and that speed.
inline constexpr float CAR_CIRCLE_RADIUS = 56.6f;
inline constexpr float CAR_TOP_SPEED = 39.37f;

// A copy of `scene` changed by `change`, for scenes that differ from the shared ones in a few values.
template <class Change> Ref<PackedScene> repacked(const Ref<PackedScene> &scene, Change change) {
    Node *root = scene->instantiate();
    change(root);
    return pack_scene(root);
}

inline void set_layers(CollisionObject3D *object, uint32_t layer, uint32_t mask) {
    object->set_collision_layer(layer);
    object->set_collision_mask(mask);
}

inline Ref<PackedScene> player_car_scene() {
    return repacked(car_scene(), [](Node *root) {
        CarPlayer *car = Object::cast_to<CarPlayer>(root);
        set_layers(car, PLAYER, WORLD | ENEMIES);
        // Mild handling curves: with more oversteer a full turn at top speed ends in a slide.
        car->set_oversteer_curve(rig::ramp_curve(0.0f, 0.1f));
        car->set_understeer_curve(rig::ramp_curve(0.0f, 0.1f));
    });
}

// A frozen hit box on the enemy layer, without its shape.
inline EnemyTargetBody *add_hit_box(Node *parent) {
    EnemyTargetBody *hit_box = add_named<EnemyTargetBody>(parent, "HitBox");
    set_layers(hit_box, ENEMIES, 0);
    return hit_box;
}

// An enemy car at rest: the driving model's body, a hit box, and a bumper that hurts the player's car,
// kept alive by its looping animation.
inline Ref<PackedScene> enemy_car_scene() {
    CarPhysics *car = memnew(CarPhysics);
    car->set_name("EnemyCar");
    set_layers(car, ENEMIES, WORLD | PLAYER);
    rig::add_car_shapes(car);
    rig::add_box_shape(add_hit_box(car), "CollisionShape3D", Vector3(2.0f, 1.2f, 3.8f), Vector3(0.0f, 0.8f, 0.0f));
    DamageArea *bumper = add_named<DamageArea>(car, "Bumper");
    set_layers(bumper, 0, PLAYER);
    bumper->set_target_classes(enemies::class_names({"CarPlayer"}));
    rig::add_box_shape(bumper, "CollisionShape3D", Vector3(2.4f, 1.4f, 4.2f), Vector3(0.0f, 0.8f, 0.0f));
    AnimationPlayer *animation = add_animation_player(bumper, "idle", 1.0);
    animation->get_animation("idle")->set_loop_mode(Animation::LOOP_LINEAR);
    animation->set_autoplay("idle");
    return pack_scene(car);
}

// The drone's explosion: a short-lived damage area.
inline Ref<PackedScene> explosion_scene() {
    DamageArea *explosion = memnew(DamageArea);
    explosion->set_name("Explosion");
    add_ball_shape(explosion, 3.0f);
    set_layers(explosion, 0, PLAYER | ENEMIES);
    explosion->set_target_classes(enemies::class_names({"CarPlayer", "EnemyTargetBody"}));
    add_animation_player(explosion, "explode", 0.5)->set_autoplay("explode");
    return pack_scene(explosion);
}

// A drone flying its hit box above its path point.
inline Ref<PackedScene> drone_scene() {
    return repacked(enemies::drone_scene(0.6, explosion_scene()), [](Node *root) {
        Node3D *body = add_named<Node3D>(root, "Body");
        // High enough to pass over the car.
        body->set_position(Vector3(0.0f, 2.0f, 0.0f));
        add_ball_shape(add_hit_box(body), 0.7f);
    });
}

inline Ref<PackedScene> turret_scene() {
    const Ref<PackedScene> beam = repacked(enemies::beam_scene(true, 0.15f),
                                           [](Node *root) { set_layers(Object::cast_to<Beam>(root), 0, WORLD); });
    const Ref<PackedScene> turret = enemies::turret_scene(enemies::class_names({"CarPlayer"}), beam, 75.0f);
    return repacked(turret, [](Node *root) {
        set_layers(Object::cast_to<Turret>(root), TURRETS, 0);
        set_layers(root->get_node<Area3D>("AwarenessArea"), 0, PLAYER | ENEMIES);
    });
}

// A point on the circle of `radius` about the centre, `turns` of a full turn from +X.
inline Vector3 on_circle(float radius, float turns, float height = 0.0f) {
    const float angle = float(Math_TAU) * turns;
    return Vector3(radius * std::cos(angle), height, radius * std::sin(angle));
}

inline void add_world(Node *navigation) {
    const float outer = HALF_SIZE + 1.0f;
    rig::add_static_box(navigation, "Ground", Vector3(2.0f * outer, 1.0f, 2.0f * outer), Vector3(0.0f, -0.5f, 0.0f));
    const Vector3 along_x(2.0f * outer, 3.0f, 1.0f);
    const Vector3 along_z(1.0f, 3.0f, 2.0f * outer);
    const float wall_centre = HALF_SIZE + 0.5f;
    rig::add_static_box(navigation, "WallNorth", along_x, Vector3(0.0f, 1.5f, -wall_centre));
    rig::add_static_box(navigation, "WallSouth", along_x, Vector3(0.0f, 1.5f, wall_centre));
    rig::add_static_box(navigation, "WallWest", along_z, Vector3(-wall_centre, 1.5f, 0.0f));
    rig::add_static_box(navigation, "WallEast", along_z, Vector3(wall_centre, 1.5f, 0.0f));
    // Blocks inside the car's circle, and the corners cut off, so the arena is an octagon.
    const float corner_cut = 2.0f * HALF_SIZE * float(std::tan(Math_PI / 8.0));
    for (int i = 0; i < 4; i++) {
        const float turns = 0.125f + 0.25f * i;
        rig::add_static_box(navigation, "Block", Vector3(6.0f, 3.0f, 6.0f), on_circle(25.0f, turns, 1.5f));
        StaticBody3D *corner = rig::add_static_box(navigation, "Corner", Vector3(corner_cut, 3.0f, corner_cut),
                                                   on_circle(HALF_SIZE * float(Math_SQRT2), turns, 1.5f));
        corner->set_basis(Basis(Vector3(0.0f, 1.0f, 0.0f), float(Math_PI / 4.0)));
    }
}

// An instance of `scene` named `name` and a number from 1, under `parent` at `position`.
inline Node3D *place(Node *parent, const Ref<PackedScene> &scene, const char *name, int index,
                     const Vector3 &position) {
    Node3D *placed = Object::cast_to<Node3D>(scene->instantiate());
    placed->set_name(String(name) + String::num_int64(index + 1));
    parent->add_child(placed);
    placed->set_position(position);
    return placed;
}

// The level: the mode, the spawn point on the car's circle, the baked world, the turrets and enemy cars.
inline Ref<PackedScene> level_scene(int size = 1) {
    Ref<KeyHuntGameMode> mode;
    mode.instantiate();
    mode->set_player_scene(player_car_scene());
    Level3D *level = memnew(Level3D);
    level->set_name("Arena");
    level->set_game_mode_prototype(mode);
    // The car lands and settles into its turn a few metres on: the circle's centre is then the arena's.
    add_named<SpawnPoint3D>(level, "SpawnPoint")->set_position(Vector3(-CAR_CIRCLE_RADIUS, 0.02f, -5.2f));
    Ref<NavigationMesh> navigation_mesh;
    navigation_mesh.instantiate();
    navigation_mesh->set_parsed_geometry_type(NavigationMesh::PARSED_GEOMETRY_STATIC_COLLIDERS);
    navigation_mesh->set_agent_radius(1.0);
    navigation_mesh->set_agent_max_climb(0.5);
    NavigationRegion3D *navigation = add_named<NavigationRegion3D>(level, "Navigation");
    navigation->set_navigation_mesh(navigation_mesh);
    add_world(navigation);
    const Ref<PackedScene> turret = turret_scene();
    for (int i = 0; i < TURRET_COUNT; i++) {
        place(level, turret, "Turret", i, on_circle(8.0f, 0.25f * i));
    }
    const Ref<PackedScene> enemy_car = enemy_car_scene();
    for (int i = 0; i < ENEMY_CARS * size; i++) {
        const int ring = i / ENEMY_CARS;
        // Each ring half a step round from the one before.
        const float turns = (float(i % ENEMY_CARS) + 0.5f * float(ring % 2)) / float(ENEMY_CARS);
        place(level, enemy_car, "EnemyCar", i, on_circle(ENEMY_CAR_RINGS[ring], turns, 0.02f));
    }
    return pack_scene(level);
}

// The running arena: the game started on the level, the keys found, the car up to speed, the drones in.
class FullCapsArena {
public:
    // `p_size` from 1 to MAX_ARENA_SIZE.
    explicit FullCapsArena(engine::Runtime &p_runtime, int p_size = 1)
        : runtime(p_runtime), size(std::clamp(p_size, 1, MAX_ARENA_SIZE)) {}

    int enemy_cars() const { return ENEMY_CARS * size; }
    int drones() const { return DRONES * size; }

    // Frames of driving before the drones come, and after, before anything is measured; `p_after_frame`, when
    // given, runs after each of the frames that the game has run.
    void start(int frames_to_speed = 240, int frames_to_settle = 600,
               const std::function<void()> &p_after_frame = nullptr) {
        after_frame = p_after_frame;
        end_screen = provide_end_screen();
        map_driving_actions();
        root = start_game(runtime, level_scene(size));
        level = runtime.root()->get_node<Node>("Game/Arena");
        level->get_node<NavigationRegion3D>("Navigation")->bake_navigation_mesh(false);
        for (int key = 0; key < KeyHuntGameMode::KEYS_TO_FIND; key++) {
            KeyHuntGameMode::get_current()->collect_key();
        }
        // Set off at top speed, so the car is on its circle from the start.
        car()->set_linear_velocity(Vector3(0.0f, 0.0f, CAR_TOP_SPEED));
        runtime.press_action("accelerate");
        runtime.press_action("steer_left");
        run_frames(frames_to_speed);
        add_drones();
        run_frames(frames_to_settle);
    }

    CarPlayer *car() const {
        const Vector<IPlayer *> players = root->get_players();
        return players.is_empty() || players[0] == nullptr ? nullptr
                                                           : Object::cast_to<CarPlayer>(players[0]->to_node());
    }

    // Those still in the level (the player's car lives under the root), not queued for deletion.
    template <class T> int count() const {
        int found = 0;
        for (int32_t i = 0; i < level->get_child_count(); i++) {
            const T *child = Object::cast_to<T>(level->get_child(i));
            found += child != nullptr && !child->is_queued_for_deletion() ? 1 : 0;
        }
        return found;
    }
    int drones_chasing() const {
        int chasing = 0;
        for (int32_t i = 0; i < level->get_child_count(); i++) {
            const Drone *drone = Object::cast_to<Drone>(level->get_child(i));
            chasing += drone != nullptr && drone->get_state() == Drone::CHASING ? 1 : 0;
        }
        return chasing;
    }

private:
    engine::Runtime &runtime;
    int size = 1;
    std::function<void()> after_frame;
    Ref<PackedScene> end_screen;
    GameRoot3D *root = nullptr;
    Node *level = nullptr;

    void run_frames(int p_frames) {
        for (int i = 0; i < p_frames; i++) {
            runtime.iterate(1);
            if (after_frame) {
                after_frame();
            }
        }
    }

    // Spread round the arena near the walls, away from the car's circle.
    void add_drones() {
        const Ref<PackedScene> drone = drone_scene();
        for (int i = 0; i < drones(); i++) {
            place(level, drone, "Drone", i, on_circle(HALF_SIZE - 2.0f, (float(i) + 0.5f) / float(drones())));
        }
    }
};

} // namespace arena

} // namespace flow
