// Drones: they predict where the car will be, fly along the navigation path there, drop and explode.

#include "enemies/enemy_scenes.h"

#include "drone.h"

#include <godot_cpp/classes/navigation_agent3d.hpp>
#include <godot_cpp/classes/navigation_mesh.hpp>
#include <godot_cpp/classes/navigation_region3d.hpp>
#include <godot_cpp/variant/packed_int32_array.hpp>
#include <godot_cpp/variant/packed_vector3_array.hpp>

#include <gtest/gtest.h>

namespace {

using namespace enemies;

// A flat square of navigation mesh at y = 0, stored as a scene would store a baked one.
Ref<NavigationMesh> floor_mesh(float half_size) {
    Ref<NavigationMesh> mesh;
    mesh.instantiate();
    PackedVector3Array vertices;
    vertices.push_back(Vector3(-half_size, 0.0f, -half_size));
    vertices.push_back(Vector3(-half_size, 0.0f, half_size));
    vertices.push_back(Vector3(half_size, 0.0f, half_size));
    vertices.push_back(Vector3(half_size, 0.0f, -half_size));
    mesh->set_vertices(vertices);
    // One polygon with four corners, given as indexes into the vertices above.
    PackedInt32Array polygon;
    for (int32_t index : {0, 1, 2, 3}) {
        polygon.push_back(index);
    }
    mesh->add_polygon(polygon);
    return mesh;
}

// Ten frames a second by default, so a frame's delta is 0.1 s.
class Drones : public EnemyWorld {
protected:
    explicit Drones(int ticks_per_second = 10) : EnemyWorld(ticks_per_second) {}

    GameRoot3D *root = nullptr;
    Ref<PackedScene> end_screen;

    // A key hunt whose player's car is spawned at `car_at`, on a level with a navigable floor.
    CarPlayer *start(const Vector3 &car_at, Ref<NavigationMesh> navigation = floor_mesh(100.0f)) {
        end_screen = provide_end_screen();
        Ref<KeyHuntGameMode> mode;
        // The mode and the spawn point go into the level before it is packed, so the started game
        // finds both in the scene.
        mode.instantiate();
        mode->set_player_scene(flow::car_scene());
        Level3D *level = memnew(Level3D);
        level->set_name("Level");
        level->set_game_mode_prototype(mode);
        flow::add_named<SpawnPoint3D>(level, "SpawnPoint")->set_position(car_at);
        flow::add_named<NavigationRegion3D>(level, "Navigation")->set_navigation_mesh(navigation);
        root = start_game(runtime, pack_scene(level));
        CarPlayer *car = car_of_slot();
        // Frozen, the car neither falls nor rolls, so the drone's target moves only when a test
        // moves it.
        car->set_freeze_enabled(true);
        return car;
    }

    // The car in the first slot, or null when there are no slots, the slot is empty or its player
    // is not a CarPlayer. The cast goes through to_node because IPlayer is not an engine object.
    CarPlayer *car_of_slot() {
        const Vector<IPlayer *> players = root->get_players();
        return players.is_empty() || players[0] == nullptr ? nullptr
                                                           : Object::cast_to<CarPlayer>(players[0]->to_node());
    }

    Drone *add_drone(const Vector3 &position, double drop_length = 0.3) {
        Drone *drone = Object::cast_to<Drone>(drone_scene(drop_length)->instantiate());
        // Placed before it enters the tree, so that _ready already sees the drone where the test
        // wants it. It goes under the level, where the tests later look for its Boom.
        drone->set_position(position);
        runtime.root()->get_node<Node>("Game/Level")->add_child(drone);
        return drone;
    }

    // The point the drone last gave its navigation agent, which is the predicted place of the car
    // and not the next corner of the path.
    static Vector3 aimed_at(Drone *drone) {
        return drone->get_node<NavigationAgent3D>("NavigationAgent3D")->get_target_position();
    }
};

TEST_F(Drones, APointTenUnitsAheadIsThreeUnitsCloserAfterATenthOfASecond) {
    start(Vector3(10.0f, 0.0f, 0.0f));
    Drone *drone = add_drone(Vector3());
    runtime.iterate();
    // The car stands still, so the predicted point is the car's own position.
    EXPECT_TRUE(aimed_at(drone).is_equal_approx(Vector3(10.0f, 0.0f, 0.0f))) << text(aimed_at(drone));
    // Three units in a frame of 0.1 s make 30 units a second.
    EXPECT_TRUE(drone->get_global_position().is_equal_approx(Vector3(3.0f, 0.0f, 0.0f)))
        << text(drone->get_global_position());
    // Facing the way it flies, with the mirrored basis its rule gives.
    EXPECT_TRUE(drone->get_global_basis().is_equal_approx(
        Basis(Vector3(0.0f, 0.0f, 1.0f), Vector3(0.0f, 1.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f))));
}

TEST_F(Drones, TheTargetPointIsRefreshedEveryTenthStep) {
    CarPlayer *car = start(Vector3(50.0f, 0.0f, 0.0f));
    // The drone starts about 108 units from the car and covers at most 21 × 3 = 63 in the loop, so
    // it is still chasing at the last step.
    Drone *drone = add_drone(Vector3(-50.0f, 0.0f, -40.0f));
    for (int step = 1; step <= 21; step++) {
        car->set_global_position(Vector3(50.0f, 0.0f, float(step)));
        runtime.iterate();
        // _ready took the car at z = 0 (it was placed after); the tenth and twentieth steps look again.
        const float expected_z = step < 10 ? 0.0f : step < 20 ? 10.0f : 20.0f;
        EXPECT_FLOAT_EQ(aimed_at(drone).z, expected_z) << "step " << step;
    }
}

TEST_F(Drones, DropsWithinTwoUnitsOfThePointAndExplodesWhenTheDropEnds) {
    // The distance is measured after the step of 3 units: 4.9 - 3 = 1.9 is within two units and
    // drops, while 5 - 3 = 2 is exactly two and does not.
    const struct {
        float start_distance;
        bool drops;
    } cases[] = {{4.9f, true}, {5.0f, false}};
    for (const auto &row : cases) {
        SCOPED_TRACE(row.start_distance);
        start(Vector3(20.0f, 0.0f, 0.0f));
        Drone *drone = add_drone(Vector3(20.0f - row.start_distance, 0.0f, 0.0f));
        runtime.iterate();
        EXPECT_EQ(drone->get_state() == Drone::DROPPING, row.drops);
        // Each row starts a game of its own, so the old root has to be gone first; the frame after
        // it carries out the queued free.
        root->queue_free();
        runtime.iterate();
    }

    start(Vector3(20.0f, 0.0f, 0.0f));
    // Four units away: the first step leaves one unit, so the drop starts in that frame.
    Drone *drone = add_drone(Vector3(16.0f, 0.0f, 0.0f));
    const uint64_t id = drone->get_instance_id();
    runtime.iterate();
    ASSERT_EQ(drone->get_state(), Drone::DROPPING);
    // Kept now, because the drone is freed before the explosion's place is compared with it.
    const Vector3 dropped_at = drone->get_global_position();
    // The drop of 0.3 s takes three frames at ten a second: after two the drone is still there,
    // and after five it has gone.
    runtime.iterate(2);
    EXPECT_NE(ObjectDB::get_instance(id), nullptr);
    runtime.iterate(3);
    EXPECT_EQ(ObjectDB::get_instance(id), nullptr);
    Node3D *boom = runtime.root()->get_node<Node3D>("Game/Level/Boom");
    ASSERT_NE(boom, nullptr);
    EXPECT_TRUE(boom->get_global_position().is_equal_approx(dropped_at));
}

TEST_F(Drones, ADroneWithoutItsDropExplodesAtOnce) {
    start(Vector3(20.0f, 0.0f, 0.0f));
    // A drop length of 0 makes the builder name the animation "idle", so the drone finds no
    // "drop". It starts 1.5 units from the car, already within reach, and goes off in its first
    // frame.
    Drone *drone = add_drone(Vector3(18.5f, 0.0f, 0.0f), 0.0);
    const uint64_t id = drone->get_instance_id();
    runtime.iterate();
    EXPECT_EQ(ObjectDB::get_instance(id), nullptr);
    EXPECT_NE(runtime.root()->get_node_or_null("Game/Level/Boom"), nullptr);
}

// The chased car is freed with its slot: the drone holds still until there is a car again.
TEST_F(Drones, ADroneWhoseCarIsGoneHoldsStillUntilThereIsOne) {
    start(Vector3(30.0f, 0.0f, 0.0f));
    Drone *drone = add_drone(Vector3());
    runtime.iterate();
    root->reset_game_mode();
    runtime.iterate();
    const Vector3 held = drone->get_global_position();
    // Fifteen frames take in at least one tenth step, so the drone also holds still when it looks
    // for a car and finds none.
    runtime.iterate(15);
    EXPECT_TRUE(drone->get_global_position().is_equal_approx(held));
    EXPECT_EQ(drone->get_state(), Drone::CHASING);

    Ref<KeyHuntGameMode> mode;
    mode.instantiate();
    mode->set_player_scene(flow::car_scene());
    // The new mode brings a new car into the same level, while the drone is still the old one.
    root->set_game_mode(mode);
    CarPlayer *car = car_of_slot();
    ASSERT_NE(car, nullptr);
    car->set_freeze_enabled(true);
    car->set_global_position(Vector3(-30.0f, 0.0f, 0.0f));
    // Ten frames are enough for a refresh on every tenth step. The new car is at the other side,
    // so the drone has to turn back towards negative x.
    runtime.iterate(10);
    EXPECT_LT(drone->get_global_position().x, held.x);
}

TEST(DronesAlone, ADroneWithoutARootOrPlayerStaysPut) {
    // A runtime of its own, without the fixture's start(): the game's classes are loaded but there
    // is no root to ask for players.
    engine::Runtime runtime;
    runtime.set_echo(false);
    ASSERT_TRUE(runtime.load_extension(&rovanel_library_init));
    Drone *drone = Object::cast_to<Drone>(drone_scene()->instantiate());
    runtime.root()->add_child(drone);
    // Twenty frames, long enough for two refreshes of the target.
    runtime.iterate(20);
    EXPECT_TRUE(drone->get_global_position().is_equal_approx(Vector3()));
}

// At the game's rate a step is short enough to pass within reach of each corner.
class DronesAtGameRate : public Drones {
protected:
    // At 30 units a second a step is half a unit here, against three at ten frames a second.
    DronesAtGameRate() : Drones(60) {}
};

// Walls and ground baked into a navigation mesh: the drone flies round the wall to the car behind it.
TEST_F(DronesAtGameRate, ADroneFliesRoundAWallToTheCarBehindIt) {
    Ref<NavigationMesh> navigation;
    navigation.instantiate();
    // The bake reads the collision shapes of static bodies, which is what the two boxes below are.
    navigation->set_parsed_geometry_type(NavigationMesh::PARSED_GEOMETRY_STATIC_COLLIDERS);
    CarPlayer *car = start(Vector3(0.0f, 0.5f, 10.0f), navigation);
    NavigationRegion3D *region = runtime.root()->get_node<NavigationRegion3D>("Game/Level/Navigation");
    // The ground's top lies at y = 0 and reaches 20 units each way. The wall spans x from -12 to
    // 12, which leaves 8 units of ground to pass at either end. Both boxes are children of the
    // region, because the bake takes its geometry from there.
    rig::add_static_box(region, "Ground", Vector3(40.0f, 1.0f, 40.0f), Vector3(0.0f, -0.5f, 0.0f));
    rig::add_static_box(region, "Wall", Vector3(24.0f, 4.0f, 1.0f), Vector3(0.0f, 2.0f, 0.0f));
    // With false the bake runs on this thread, so the polygons can be counted right after it.
    region->bake_navigation_mesh(false);
    ASSERT_GT(navigation->get_polygon_count(), 0);
    EXPECT_NE(car, nullptr);

    Drone *drone = add_drone(Vector3(0.0f, 0.5f, -10.0f));
    const uint64_t id = drone->get_instance_id();
    bool crossed_through = false;
    bool dropped = false;
    // Round one end of the wall the way is about 2 × 15.6 = 31 units, a little over a second of
    // flight; 600 frames allow ten.
    for (int frame = 0; frame < 600 && ObjectDB::get_instance(id) != nullptr; frame++) {
        runtime.iterate();
        // The frame may have freed the drone, so its id is checked again before the pointer is
        // used.
        if (ObjectDB::get_instance(id) == nullptr) {
            break;
        }
        const Vector3 at = drone->get_global_position();
        // The wall's own box: half its width of 24, half its depth of 1 and its height of 4.
        crossed_through = crossed_through || (std::abs(at.x) < 12.0f && std::abs(at.z) < 0.5f && at.y < 4.0f);
        dropped = dropped || drone->get_state() == Drone::DROPPING;
    }
    EXPECT_FALSE(crossed_through);
    EXPECT_TRUE(dropped);
}

} // namespace
