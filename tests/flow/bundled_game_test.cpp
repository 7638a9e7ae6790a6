// The bundled project played through the runtime: its menu, a game of the arena with keys,
// turrets, drones, pickups and hits, and the end screen's ways back.

#include "beam.h"
#include "car_player.h"
#include "drone.h"
#include "extension_entry.h"
#include "key_hunt_game_mode.h"
#include "key_pickup.h"
#include "support/log_matchers.h"
#include "turret.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/area3d.hpp>
#include <godot_cpp/classes/button.hpp>
#include <godot_cpp/classes/control.hpp>
#include <godot_cpp/classes/packed_scene.hpp>
#include <godot_cpp/classes/resource_loader.hpp>
#include <godot_cpp/classes/window.hpp>
#include <godot_cpp/variant/rect2.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace godot;

namespace {

// Most paths in the tests are built on this one. Its absence also shows that the level has been
// left, since the arena goes when another level takes its place.
const char *const ARENA = "/root/Game/Arena";

// Each test gets a fixture of its own, so a new runtime is built and the project loaded again for
// it, and no game state passes from one test to the next.
class BundledGame : public ::testing::Test {
protected:
    // Built from a static function because the member is initialised before the fixture's
    // constructor body or SetUp runs.
    engine::Runtime runtime{options()};

    static engine::RuntimeOptions options() {
        engine::RuntimeOptions result;
        result.project_root = ROVANEL_GAME_DIR;
        result.seed = 3;
        return result;
    }

    void SetUp() override {
        // The extension goes in before the project and its main scene, whose nodes are of the
        // classes it registers. A failed ASSERT here makes gtest skip the test's body, so the
        // tests can rely on a loaded menu that has been through one frame.
        runtime.set_echo(false);
        ASSERT_TRUE(runtime.load_extension(&rovanel_library_init));
        ASSERT_TRUE(runtime.load_project());
        ASSERT_NE(runtime.instance_main_scene(), nullptr);
        runtime.iterate();
    }

    // Null means either that nothing lies at the path or that the node there is not a T. With the
    // default Node only the first is possible, which is why the checks that something is gone use
    // the plain form.
    template <class T = Node> T *find(const std::string &path) {
        return Object::cast_to<T>(runtime.root()->get_node_or_null(path.c_str()));
    }

    // Looks at direct children only, in tree order, and gives an empty list when there is no
    // arena. The player's car lies at /root/Game/Car, outside the arena, so it is not among the
    // cars found here.
    template <class T> std::vector<T *> in_arena() {
        std::vector<T *> found;
        Node *arena = find(ARENA);
        for (int32_t i = 0; arena != nullptr && i < arena->get_child_count(); i++) {
            if (T *node = Object::cast_to<T>(arena->get_child(i))) {
                found.push_back(node);
            }
        }
        return found;
    }

    // A failed press is recorded with EXPECT because ASSERT cannot be used in a function that
    // returns a value. The frame after the press lets the level change take place. Null comes back
    // when there is no car, so callers assert on the result.
    CarPlayer *start_game() {
        EXPECT_TRUE(runtime.press_button("/root/Game/MainMenu/MenuUI/StartButton"));
        runtime.iterate();
        return find<CarPlayer>("/root/Game/Car");
    }

    // A car stopped where a test wants it: frozen, so only the test moves it.
    static void park(CarPlayer *car, const Vector3 &position) {
        car->set_freeze_enabled(true);
        car->set_global_position(position);
    }

    // The bundled enemy car, parked in the arena.
    CarPhysics *place_enemy_car(const Vector3 &position) {
        Ref<PackedScene> scene = ResourceLoader::get_singleton()->load("res://Scenes/enemy_car.tscn");
        auto *enemy = Object::cast_to<CarPhysics>(scene->instantiate());
        // Added to the tree before it is placed, because a global position needs the node to be
        // inside the tree. The arena then owns the car. Unlike the player's car in park, it is not
        // frozen.
        find(ARENA)->add_child(enemy);
        enemy->set_global_position(position);
        return enemy;
    }

    // The car's roof turret, mounted from its own scene.
    Turret *mount_roof_turret(CarPlayer *car) {
        car->equip_turret();
        Node *slot = car->get_node<Node>("RoofSlot");
        // Null unless the slot holds exactly one child and that child is a turret.
        return slot->get_child_count() == 1 ? Object::cast_to<Turret>(slot->get_child(0)) : nullptr;
    }

    // Counts 60 frames to a second and drops any fraction of a frame: 21.0 becomes 1260 frames.
    void seconds(double value) { runtime.iterate(int(value * 60.0)); }

    // Needs a car with its full five hit points. The hits all land between two frames, and the one
    // frame afterwards brings in the end screen.
    void end_by_hits(CarPlayer *car) {
        for (int hit = 0; hit < 5; hit++) {
            car->call("damage");
        }
        runtime.iterate();
    }
};

TEST_F(BundledGame, TheMenuOpensWithStartFocusedAndTheControlsHidden) {
    Button *start = find<Button>("/root/Game/MainMenu/MenuUI/StartButton");
    Control *controls = find<Control>("/root/Game/MainMenu/MenuUI/ControlsScreen");
    ASSERT_NE(start, nullptr);
    ASSERT_NE(controls, nullptr);
    EXPECT_TRUE(start->has_focus());
    EXPECT_FALSE(controls->is_visible());
    EXPECT_TRUE(runtime.press_button("/root/Game/MainMenu/MenuUI/ControlsButton"));
    // No frame is run after the press, so the button's handler has to show the screen during the
    // press itself.
    EXPECT_TRUE(controls->is_visible());
    // Checked last, so it covers errors logged while loading, in the first frame and by the press.
    EXPECT_EQ(error_texts(runtime), std::vector<std::string>());
}

TEST_F(BundledGame, TheMenuIsLaidOutOnTheWindowWithTheControlsBesideTheButtons) {
    // Anchored to the left middle of the 1152x648 window.
    EXPECT_EQ(find<Control>("/root/Game/MainMenu/MenuUI/StartButton")->get_global_rect(), Rect2(48, 260, 240, 50));
    // The top at 324 is half of the window's 648, and lies 14 below the first button's bottom edge
    // at 260 + 50 = 310.
    EXPECT_EQ(find<Control>("/root/Game/MainMenu/MenuUI/ControlsButton")->get_global_rect(), Rect2(48, 324, 240, 50));
    EXPECT_TRUE(runtime.press_button("/root/Game/MainMenu/MenuUI/ControlsButton"));
    // The panel has only just become visible, so a frame passes before its rectangles are read.
    runtime.iterate();
    // The help fills the right of the window and wraps its lines there.
    EXPECT_EQ(find<Control>("/root/Game/MainMenu/MenuUI/ControlsScreen")->get_global_rect(), Rect2(320, 160, 784, 440));
    // The text's height follows from its lines, not from the panel: 9 * 32 + 8 * 3 = 312, within
    // the panel's 440.
    const Rect2 text = find<Control>("/root/Game/MainMenu/MenuUI/ControlsScreen/Text")->get_global_rect();
    EXPECT_EQ(text.position, Vector2(320, 160));
    // Nine lines of 32 pixels at size 22, 3 apart: the two longest of the seven wrap at 63 characters.
    EXPECT_EQ(text.size, Vector2(784, 9 * 32 + 8 * 3));
}

TEST_F(BundledGame, AGameStartsWithThreeKeysAtKeyPointsAndTheCarAtAStart) {
    CarPlayer *car = start_game();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(find("/root/Game/MainMenu"), nullptr);
    const std::vector<KeyPickup *> keys = in_arena<KeyPickup>();
    ASSERT_EQ(keys.size(), 3u);
    Node *spawner = find(std::string(ARENA) + "/Spawner");
    for (KeyPickup *key : keys) {
        bool at_a_key_point = false;
        // The spawner's children serve several purposes, and the "keys" property marks those meant
        // for keys. One match is enough, and the or keeps it while the rest are looked at.
        for (int32_t i = 0; i < spawner->get_child_count(); i++) {
            Node3D *point = Object::cast_to<Node3D>(spawner->get_child(i));
            at_a_key_point =
                at_a_key_point || (point->get("keys").booleanize() &&
                                   point->get_global_position().is_equal_approx(key->get_global_position()));
        }
        EXPECT_TRUE(at_a_key_point);
    }
    const float start_z = car->get_global_position().z;
    // Only z is compared, so the start may lie anywhere along x. The half unit of tolerance allows
    // for the frame the car has already been through.
    EXPECT_NEAR(start_z, 42.0f, 0.5f);
    EXPECT_EQ(KeyHuntGameMode::get_current()->get_keys_found(), 0);
}

TEST_F(BundledGame, ATurretFiresAtTheCarInItsRange) {
    CarPlayer *car = start_game();
    ASSERT_NE(car, nullptr);
    Turret *turret = find<Turret>(std::string(ARENA) + "/TurretWest");
    ASSERT_NE(turret, nullptr);
    // Two below the turret and ten away along z. The three frames that follow give the overlap
    // time to be noticed and the target to be chosen.
    park(car, turret->get_global_position() + Vector3(0.0f, -2.0f, 10.0f));
    runtime.iterate(3);
    EXPECT_EQ(turret->get_target(), car);
    bool fired = false;
    // Waits four seconds at most and stops at the first beam. The children are searched after
    // every frame because a beam may be gone again by the end of the wait.
    for (int frame = 0; frame < 60 * 4 && !fired; frame++) {
        runtime.iterate();
        for (int32_t i = 0; i < turret->get_child_count(); i++) {
            fired = fired || turret->get_child(i)->is_class("Beam");
        }
    }
    EXPECT_TRUE(fired);
}

TEST_F(BundledGame, DronesComeAndChaseTheCar) {
    CarPlayer *car = start_game();
    ASSERT_NE(car, nullptr);
    park(car, Vector3(-30.0f, 0.05f, 42.0f));
    // Three enemy cars come first, one every five seconds, then the drones.
    seconds(21.0);
    std::vector<Drone *> drones = in_arena<Drone>();
    ASSERT_FALSE(drones.empty());
    Drone *drone = drones[0];
    const float start = drone->get_global_position().distance_to(car->get_global_position());
    runtime.iterate(30);
    ASSERT_NE(find(String(drone->get_path()).utf8().get_data()), nullptr);
    // The car is frozen, so the drone alone closes the gap. More than 5 units in 30 frames means a
    // mean approach of over 10 units a second.
    EXPECT_LT(drone->get_global_position().distance_to(car->get_global_position()), start - 5.0f);
}

TEST_F(BundledGame, APickupMountsARoofItem) {
    CarPlayer *car = start_game();
    ASSERT_NE(car, nullptr);
    Node3D *pickup = find<Node3D>(std::string(ARENA) + "/PickupSouth");
    ASSERT_NE(pickup, nullptr);
    // The car is put right on the pickup, so the overlap alone has to trigger it, without any
    // driving.
    park(car, pickup->get_global_position());
    runtime.iterate(3);
    EXPECT_EQ(find(std::string(ARENA) + "/PickupSouth"), nullptr);
    // Only the number of items is checked, so the test holds whichever item the pickup gives.
    EXPECT_EQ(car->get_node<Node>("RoofSlot")->get_child_count(), 1);
}

TEST_F(BundledGame, ThePlayersCarStaysAwakeWhileItWaitsAndDrivesOffAtOnce) {
    CarPlayer *car = start_game();
    ASSERT_NE(car, nullptr);
    EXPECT_FALSE(car->is_able_to_sleep());
    seconds(3.0);
    EXPECT_FALSE(car->is_sleeping());
    const Vector3 waited_at = car->get_global_position();
    runtime.press_action("accelerate");
    // Ten frames are a sixth of a second, so a car that was slow to respond would miss the speed
    // and distance below.
    runtime.iterate(10);
    runtime.release_action("accelerate");
    EXPECT_GT(car->get_local_velocity().z, 2.0f);
    EXPECT_GT(car->get_global_position().distance_to(waited_at), 0.2f);
}

// Its hit box, frozen, stops a car before it reaches the enemy car's own shapes, so nothing the player does
// moves it; asleep, it still hurts and stops the car.
TEST_F(BundledGame, AnEnemyCarAtRestSleepsAndStillHurtsAndStopsTheCarThatRamsIt) {
    CarPlayer *car = start_game();
    ASSERT_NE(car, nullptr);
    // The first enemy car comes at once, falls onto the ground and comes to rest; the next comes at five seconds.
    seconds(4.0);
    std::vector<CarPhysics *> enemies = in_arena<CarPhysics>();
    ASSERT_EQ(enemies.size(), 1u);
    CarPhysics *enemy = enemies[0];
    // Asserted before the ramming, since the later check that the enemy still sleeps would mean
    // nothing if it had been awake.
    ASSERT_TRUE(enemy->is_sleeping());
    const Vector3 parked = enemy->get_global_position();
    const Area3D *bumper = enemy->get_node<Area3D>("Bumper");

    // From the side of the arena's centre, facing it.
    const Vector3 towards_centre = Vector3(-parked.x, 0.0f, -parked.z).normalized();
    // looking_at turns -Z towards the centre, so the car's driving direction, +Z, points at the
    // enemy. With the enemy at (10, 0, 0) the direction is (-1, 0, 0), and the car starts at (3,
    // 0, 0) heading for +X.
    car->set_global_transform(Transform3D(Basis::looking_at(towards_centre), parked + towards_centre * 7.0f));
    runtime.press_action("accelerate");
    bool hurt = false;
    for (int frame = 0; frame < 90; frame++) {
        runtime.iterate();
        // Hurting is judged by contact with the bumper, not by hit points, and is remembered
        // because the car may bounce off again before the 90 frames are over.
        hurt = hurt || bumper->overlaps_body(car);
    }
    runtime.release_action("accelerate");
    EXPECT_TRUE(hurt);
    EXPECT_GT(car->get_global_position().distance_to(parked), 2.0f);
    EXPECT_TRUE(enemy->is_sleeping());
    // Compared exactly, without tolerance: a body that stayed asleep has not shifted at all.
    EXPECT_EQ(enemy->get_global_position(), parked);
}

// Away from the arena's turrets, with the enemy car ahead: the roof turret picks it, fires and destroys it.
TEST_F(BundledGame, ARoofTurretDestroysAnEnemyCarAheadAndSparesItsCarrier) {
    CarPlayer *car = start_game();
    ASSERT_NE(car, nullptr);
    park(car, Vector3(-30.0f, 0.05f, 42.0f));
    Turret *roof = mount_roof_turret(car);
    ASSERT_NE(roof, nullptr);
    CarPhysics *enemy = place_enemy_car(Vector3(-30.0f, 0.05f, 33.0f));
    // The enemy may be freed during the loop, which would leave its pointer dangling. Looking up
    // the id gives null once the object is gone.
    const uint64_t enemy_id = enemy->get_instance_id();
    runtime.iterate(3);
    ASSERT_NE(roof->get_target(), nullptr);
    // The turret may aim at the car itself or at a body directly under it, and either counts.
    EXPECT_TRUE(roof->get_target() == enemy || roof->get_target()->get_parent() == enemy);
    bool fired = false;
    for (int frame = 0; frame < 60 * 4 && ObjectDB::get_instance(enemy_id) != nullptr; frame++) {
        runtime.iterate();
        for (int32_t i = 0; i < roof->get_child_count(); i++) {
            fired = fired || roof->get_child(i)->is_class("Beam");
        }
    }
    EXPECT_TRUE(fired);
    EXPECT_EQ(ObjectDB::get_instance(enemy_id), nullptr);
    EXPECT_EQ(car->get_hit_points(), 5);
}

// A roof beam laid straight through its carrier into an enemy car hurts only the enemy.
TEST_F(BundledGame, ARoofBeamThroughItsCarrierHurtsOnlyTheEnemy) {
    CarPlayer *car = start_game();
    ASSERT_NE(car, nullptr);
    park(car, Vector3(-30.0f, 0.05f, 42.0f));
    Turret *roof = mount_roof_turret(car);
    ASSERT_NE(roof, nullptr);
    const uint64_t enemy_id = place_enemy_car(Vector3(-30.0f, 0.05f, 37.0f))->get_instance_id();
    runtime.iterate();
    auto *beam = Object::cast_to<Beam>(roof->get_beam_scene()->instantiate());
    ASSERT_NE(beam, nullptr);
    roof->add_child(beam);
    // Along z the beam runs from 47 to 36, so it passes the carrier at 42 first and then the enemy
    // at 37.
    beam->set_endpoints(Vector3(-30.0f, 0.6f, 47.0f), Vector3(-30.0f, 0.6f, 36.0f));
    // One second is 60 frames, so the beam outlasts the ten that are run.
    beam->set_lifetime(1.0f);
    runtime.iterate(10);
    EXPECT_EQ(ObjectDB::get_instance(enemy_id), nullptr);
    EXPECT_EQ(car->get_hit_points(), 5);
}

TEST_F(BundledGame, TheFifthHitEndsTheGameAndTheEndScreenLeadsBack) {
    CarPlayer *car = start_game();
    ASSERT_NE(car, nullptr);
    for (int hit = 0; hit < 4; hit++) {
        car->call("damage");
    }
    runtime.iterate();
    // Four hits leave one hit point, so the game must still be running after a full frame.
    EXPECT_EQ(find("/root/Game/EndScreenLevel"), nullptr);
    car->call("damage");
    runtime.iterate();
    ASSERT_NE(find("/root/Game/EndScreenLevel/EndScreen"), nullptr);
    EXPECT_EQ(find(ARENA), nullptr);

    EXPECT_TRUE(runtime.press_button("/root/Game/EndScreenLevel/EndScreen/RestartButton"));
    runtime.iterate();
    EXPECT_EQ(find("/root/Game/EndScreenLevel"), nullptr);
    ASSERT_NE(find(ARENA), nullptr);
    EXPECT_EQ(KeyHuntGameMode::get_current()->get_keys_found(), 0);
    // The restart made a new car, so the pointer from the first game must not be used any more.
    car = find<CarPlayer>("/root/Game/Car");
    ASSERT_NE(car, nullptr);

    end_by_hits(car);
    EXPECT_TRUE(runtime.press_button("/root/Game/EndScreenLevel/EndScreen/MainMenuButton"));
    runtime.iterate();
    EXPECT_NE(find("/root/Game/MainMenu/MenuUI"), nullptr);
    EXPECT_EQ(find(ARENA), nullptr);
    // Checked apart from the arena because the car is not its child and has to be removed
    // separately.
    EXPECT_EQ(find("/root/Game/Car"), nullptr);
}

} // namespace
