// The spawner: three keys once, then enemies where the camera cannot see, paced and capped by the keys.

#include "enemies/enemy_scenes.h"

#include "enemy_spawnpoint.h"
#include "spawner.h"

#include <godot_cpp/classes/camera3d.hpp>

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace enemies;

// Stand-ins for the enemy scenes: the spawner only needs a Node3D root.
class EnemyCarMarker : public Node3D {
    GDCLASS(EnemyCarMarker, Node3D)

protected:
    static void _bind_methods() {}
};

class EnemyDroneMarker : public Node3D {
    GDCLASS(EnemyDroneMarker, Node3D)

protected:
    static void _bind_methods() {}
};

template <class T> Ref<PackedScene> marker_scene(const char *name) {
    T *node = memnew(T);
    node->set_name(name);
    return pack_scene(node);
}

struct Point {
    const char *name;
    Vector3 position;
    bool keys = true;
    bool enemies = true;
};

class Spawning : public EnemyWorld {
protected:
    Ref<PackedScene> key;
    Ref<PackedScene> car;
    Ref<PackedScene> drone;
    GameRoot3D *root = nullptr;
    Ref<PackedScene> end_screen;

    void SetUp() override {
        EnemyWorld::SetUp();
        register_once<EnemyCarMarker>();
        register_once<EnemyDroneMarker>();
        key = marker_scene<KeyPickup>("KeyPickup");
        car = marker_scene<EnemyCarMarker>("EnemyCar");
        drone = marker_scene<EnemyDroneMarker>("EnemyDrone");
    }

    // A key-hunt level (or one played by `mode`) whose spawner has `points`, a wall at z = 10 and
    // optionally a camera at the origin looking down -z.
    Node *start(std::initializer_list<Point> points, bool camera = false,
                Ref<GameMode> mode = Ref<GameMode>(memnew(KeyHuntGameMode))) {
        end_screen = provide_end_screen();
        Level3D *level = memnew(Level3D);
        level->set_name("Level");
        level->set_game_mode_prototype(mode);
        Spawner *spawner = flow::add_named<Spawner>(level, "Spawner");
        spawner->set_key_scene(key);
        spawner->set_car_scene(car);
        spawner->set_drone_scene(drone);
        for (const Point &point : points) {
            EnemySpawnpoint *spawnpoint = flow::add_named<EnemySpawnpoint>(spawner, point.name);
            spawnpoint->set_position(point.position);
            spawnpoint->set_keys(point.keys);
            spawnpoint->set_cars(point.enemies);
            spawnpoint->set_drones(point.enemies);
        }
        rig::add_static_box(level, "Wall", Vector3(20.0f, 10.0f, 1.0f), Vector3(0.0f, 0.0f, -10.0f));
        if (camera) {
            flow::add_named<Camera3D>(level, "Camera");
        }
        root = start_game(runtime, pack_scene(level));
        return runtime.root()->get_node_or_null("/root/Game/Level");
    }

    Spawner *spawner() { return Object::cast_to<Spawner>(runtime.root()->get_node_or_null("/root/Game/Level/Spawner")); }

    // Where the level's children of class T are, those queued for deletion left out.
    template <class T> std::vector<Vector3> placed() {
        std::vector<Vector3> positions;
        Node *level = runtime.root()->get_node_or_null("/root/Game/Level");
        for (int32_t i = 0; i < level->get_child_count(); i++) {
            T *child = Object::cast_to<T>(level->get_child(i));
            if (child != nullptr && !child->is_queued_for_deletion()) {
                positions.push_back(child->get_global_position());
            }
        }
        return positions;
    }

    // Runs whole seconds of frames.
    void run_seconds(double seconds) { runtime.iterate(int(seconds * 60.0 + 0.5)); }
    // Runs frames until the clock reads `seconds`.
    void run_until(double seconds) {
        while (double(runtime.ticks_msec()) < seconds * 1000.0) {
            runtime.iterate();
        }
    }
};

TEST_F(Spawning, ThreeKeysGoToKeySpawnPointsAtTheEndOfTheFrame) {
    const Vector3 only(3.0f, 0.0f, 4.0f);
    const struct {
        const char *name;
        bool first_takes_keys;
        bool second_takes_keys;
        size_t keys;
    } cases[] = {{"both take keys", true, true, 3}, {"one takes keys", false, true, 3}, {"none", false, false, 0}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        start({{"First", Vector3(-3.0f, 0.0f, 4.0f), row.first_takes_keys},
               {"Second", only, row.second_takes_keys}});
        EXPECT_TRUE(placed<KeyPickup>().empty());
        runtime.iterate();
        const std::vector<Vector3> keys = placed<KeyPickup>();
        ASSERT_EQ(keys.size(), row.keys);
        for (const Vector3 &position : keys) {
            EXPECT_TRUE(row.first_takes_keys ? (position.is_equal_approx(only) ||
                                                position.is_equal_approx(Vector3(-3.0f, 0.0f, 4.0f)))
                                             : position.is_equal_approx(only));
        }
        // Leaving the tree and coming back does not add a fourth key.
        Spawner *again = spawner();
        Node *level = again->get_parent();
        level->remove_child(again);
        level->add_child(again);
        runtime.iterate();
        EXPECT_EQ(placed<KeyPickup>().size(), row.keys);
        root->queue_free();
        runtime.iterate();
    }
}

TEST_F(Spawning, EnemiesComeOnePerIntervalCarsFirstUpToTheCaps) {
    start({{"Point", Vector3(0.0f, 0.0f, 5.0f), false}});
    const auto counts = [this](size_t cars, size_t drones) {
        EXPECT_EQ(placed<EnemyCarMarker>().size(), cars) << runtime.ticks_msec();
        EXPECT_EQ(placed<EnemyDroneMarker>().size(), drones) << runtime.ticks_msec();
    };
    // No key found: one every 5 s (the first at once), three cars, then three drones. Checked
    // halfway between decisions.
    const struct {
        double at;
        size_t cars;
        size_t drones;
    } no_key[] = {{2.5, 1, 0}, {7.5, 2, 0}, {12.5, 3, 0}, {17.5, 3, 1}, {27.5, 3, 3}, {32.5, 3, 3}};
    for (const auto &row : no_key) {
        run_until(row.at);
        counts(row.cars, row.drones);
    }
    EXPECT_EQ(spawner()->get_alive_cars(), 3);

    // A destroyed car makes room for the next one.
    Object::cast_to<Node>(runtime.root()->get_node_or_null("/root/Game/Level/EnemyCar"))->queue_free();
    run_until(33.0);
    counts(2, 3);
    run_until(37.5);
    counts(3, 3);

    // All keys found: the interval chosen before still runs out, then one every 1.25 s, up to twelve each.
    for (int i = 0; i < 3; i++) {
        KeyHuntGameMode::get_current()->collect_key();
    }
    run_until(39.9);
    counts(3, 3);
    run_until(40.8);
    counts(4, 3);
    run_until(42.0);
    counts(5, 3);
    run_until(70.0);
    counts(12, 12);
    EXPECT_EQ(spawner()->get_alive_drones(), 12);
}

TEST_F(Spawning, NoEnemyAppearsWhereTheCameraSees) {
    // The camera at the origin sees the point in the open; the wall hides the other.
    start({{"InView", Vector3(10.0f, 0.0f, 0.0f), false}, {"Hidden", Vector3(0.0f, 0.0f, -20.0f), false}}, true);
    run_seconds(26.0);
    const std::vector<Vector3> cars = placed<EnemyCarMarker>();
    const std::vector<Vector3> drones = placed<EnemyDroneMarker>();
    EXPECT_EQ(cars.size() + drones.size(), 6u);
    for (const std::vector<Vector3> *positions : {&cars, &drones}) {
        for (const Vector3 &position : *positions) {
            EXPECT_TRUE(position.is_equal_approx(Vector3(0.0f, 0.0f, -20.0f))) << text(position);
        }
    }
}

TEST_F(Spawning, TheCamerasCarrierDoesNotHideThePointFromIt) {
    start({{"Point", Vector3(0.0f, 0.0f, 5.0f), false}});
    StaticBody3D *carrier = rig::add_static_box(world, "Carrier", Vector3(2.0f, 2.0f, 2.0f), Vector3());
    Camera3D *camera = flow::add_named<Camera3D>(carrier, "Camera");
    camera->make_current();
    runtime.iterate();
    EnemySpawnpoint *point = Object::cast_to<EnemySpawnpoint>(spawner()->get_child(0));
    EXPECT_TRUE(point->is_seen_by_camera());
    // A wall between them hides it.
    rig::add_static_box(world, "Screen", Vector3(4.0f, 4.0f, 0.5f), Vector3(0.0f, 0.0f, 3.0f));
    runtime.iterate();
    EXPECT_FALSE(point->is_seen_by_camera());
}

// Without a key hunt to pace them no enemies come; the keys are placed all the same.
TEST_F(Spawning, WithoutAKeyHuntOnlyTheKeysArePlaced) {
    const struct {
        const char *name;
        Ref<GameMode> mode;
        bool reset_later;
    } cases[] = {
        {"another kind of mode", Ref<GameMode>(memnew(GameMode)), false},
        {"mode reset while the level stays", Ref<GameMode>(memnew(KeyHuntGameMode)), true},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        start({{"Point", Vector3(0.0f, 0.0f, 5.0f)}}, false, row.mode);
        if (row.reset_later) {
            runtime.iterate();
            ASSERT_EQ(placed<EnemyCarMarker>().size(), 1u);
            root->reset_game_mode();
        }
        run_seconds(11.0);
        EXPECT_EQ(placed<KeyPickup>().size(), 3u);
        EXPECT_EQ(placed<EnemyCarMarker>().size(), row.reset_later ? 1u : 0u);
        root->queue_free();
        runtime.iterate();
    }
}

} // namespace
