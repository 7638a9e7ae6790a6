/*
 * Runs the player's car inside a headless-style engine runtime and checks its bindings, input,
 * spawning, roof items and damage through what the scene tree, the clock and the log show
 * afterwards. Small builders pack scenes in memory, and the fixture boots a game around them and
 * returns the spawned car. The last two tests skip that boot and add the car straight to the
 * runtime's root, so no game root is involved. Time and deferred deletion move on when a test
 * iterates the runtime, so many checks depend on whether they come before or after a frame.
 */
#include "core/object/class_db_access.h"
#include "objectives/game_levels.h"
#include "vehicle/car_rig.h"

#include "car_player.h"
#include "extension_entry.h"
#include "key_hunt_game_mode.h"
#include "support/log_matchers.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/input_map.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/object.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace godot;

namespace {

// A roof item: a scene whose root is a plain node of `T` named `name`.
template <class T> Ref<PackedScene> item_scene(const char *name) {
    T *item = memnew(T);
    item->set_name(name);
    return pack_scene(item);
}

// A roof item whose scene places it away from its parent, so mounting has to move it onto the slot.
Ref<PackedScene> offset_item_scene(const char *name) {
    Node3D *item = memnew(Node3D);
    item->set_name(name);
    item->set_transform(Transform3D(Basis(Vector3(1.0f, 0.0f, 0.0f), 0.3f), Vector3(3.0f, 4.0f, 5.0f)));
    return pack_scene(item);
}

// The player's car scene, with a "RoofSlot" and (when given) an item left on it.
Ref<PackedScene> car_scene(bool with_roof_slot = true, const char *leftover_item = nullptr) {
    CarPlayer *car = memnew(CarPlayer);
    car->set_name("Car");
    rig::add_car_shapes(car);
    if (with_roof_slot) {
        Node3D *slot = memnew(Node3D);
        slot->set_name("RoofSlot");
        // The raised, shifted position makes the slot's transform differ from the car's, so an
        // item aligned with the car instead of the slot would be noticed.
        slot->set_position(Vector3(0.0f, 1.4f, -0.3f));
        car->add_child(slot);
        if (leftover_item != nullptr) {
            Node3D *item = memnew(Node3D);
            item->set_name(leftover_item);
            slot->add_child(item);
        }
    }
    // The turret uses the offset scene and the beacon a plain one. The shield scene stays unset,
    // and a later test relies on that for its empty case.
    car->set_turret_scene(offset_item_scene("TurretItem"));
    car->set_beacon_scene(item_scene<Node3D>("BeaconItem"));
    return pack_scene(car);
}

// Members are destroyed in reverse order, so the level reference is dropped while the runtime
// still exists. The root is a plain pointer that the fixture does not free.
class PlayerCar : public ::testing::Test {
protected:
    engine::Runtime runtime;
    Ref<PackedScene> level;
    GameRoot3D *root = nullptr;

    void SetUp() override {
        runtime.set_echo(false);
        ASSERT_TRUE(runtime.load_extension(&rovanel_library_init));
    }

    // Boots a key hunt whose player is `scene`, spawned at `spawn`; gives the spawned car.
    CarPlayer *start(const Ref<PackedScene> &scene, const Transform3D &spawn = Transform3D()) {
        Ref<KeyHuntGameMode> mode;
        mode.instantiate();
        mode->set_player_scene(scene);
        level = make_level_scene(mode, "Hunt", spawn);
        root = start_game(runtime, level);
        const Vector<IPlayer *> players = root->get_players();
        // The fatal gtest assertions need a void function, so a failed spawn is recorded by hand
        // and null is returned. Callers assert on the result before using it.
        if (players.size() != 1 || players[0] == nullptr) {
            ADD_FAILURE() << "no player spawned";
            return nullptr;
        }
        return Object::cast_to<CarPlayer>(players[0]->to_node());
    }

    Node *roof_slot(CarPlayer *car) { return car->get_node_or_null(NodePath("RoofSlot")); }

    // The roof's items, by name, that are not queued for deletion.
    std::vector<std::string> mounted(CarPlayer *car) {
        // The slot is used without a null check, so this is only for cars built with a roof slot.
        std::vector<std::string> names;
        Node *slot = roof_slot(car);
        for (int32_t i = 0; i < slot->get_child_count(); i++) {
            // A node queued for deletion stays a child until the frame's deletions run, which is
            // why this list can be shorter than the slot's child count.
            if (!slot->get_child(i)->is_queued_for_deletion()) {
                names.push_back(String(slot->get_child(i)->get_name()).utf8().get_data());
            }
        }
        return names;
    }
};

TEST_F(PlayerCar, BindsDamageAndTheRoofScenes) {
    EXPECT_NE(ClassDB::get_method("CarPlayer", "damage"), nullptr);
    const char *const scenes[] = {"turret_scene", "beacon_scene", "shield_scene"};
    const std::vector<PropertyInfo> list = engine::ClassDBAccess::get_property_list("CarPlayer", true);
    // This must stop the test on a mismatch, since the loop indexes the three expected names by
    // the list's size.
    ASSERT_EQ(list.size(), std::size(scenes));
    for (size_t i = 0; i < list.size(); i++) {
        EXPECT_EQ(list[i].name, StringName(scenes[i]));
        EXPECT_EQ(list[i].type, Variant::OBJECT);
        EXPECT_EQ(list[i].hint, uint32_t(PROPERTY_HINT_RESOURCE_TYPE));
        EXPECT_EQ(list[i].hint_string, String("PackedScene"));
        const engine::ClassDBAccess::PropertySetGet *property =
            engine::ClassDBAccess::get_property("CarPlayer", scenes[i]);
        ASSERT_NE(property, nullptr);
        EXPECT_EQ(property->setter, StringName((std::string("set_") + scenes[i]).c_str()));
        EXPECT_EQ(property->getter, StringName((std::string("get_") + scenes[i]).c_str()));
    }
}

TEST_F(PlayerCar, InputActionsBecomeTheModelsRequests) {
    // The actions are registered before the game starts, because the engine reports an error when
    // an unknown action is queried and this test ends by requiring none.
    for (const char *action : {"steer_left", "steer_right", "accelerate", "brake"}) {
        InputMap::get_singleton()->add_action(action);
    }
    CarPlayer *car = start(car_scene());
    ASSERT_NE(car, nullptr);

    // One input change and the values expected one frame later. Earlier presses stay held, so each
    // row builds on those above it.
    struct Step {
        bool press;
        const char *action;
        float steering;
        float throttle;
        bool handbrake;
    };
    // With left held steering is 0.7, adding right cancels it to 0, and releasing left leaves
    // -0.7. Braking while accelerating keeps the throttle at 40 and sets the handbrake, so the two
    // are independent.
    const Step steps[] = {
        {true, "steer_left", 0.7f, 0.0f, false},   {true, "steer_right", 0.0f, 0.0f, false},
        {false, "steer_left", -0.7f, 0.0f, false}, {false, "steer_right", 0.0f, 0.0f, false},
        {true, "accelerate", 0.0f, 40.0f, false},  {true, "brake", 0.0f, 40.0f, true},
        {false, "accelerate", 0.0f, 0.0f, true},   {false, "brake", 0.0f, 0.0f, false},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(std::string(step.press ? "press " : "release ") + step.action);
        if (step.press) {
            runtime.press_action(step.action);
        } else {
            runtime.release_action(step.action);
        }
        runtime.iterate();
        EXPECT_FLOAT_EQ(car->get_steering(), step.steering);
        EXPECT_FLOAT_EQ(car->get_throttle(), step.throttle);
        EXPECT_EQ(car->get_handbrake(), step.handbrake);
    }
    EXPECT_TRUE(error_texts(runtime).empty());
}

TEST_F(PlayerCar, SpawningPlacesTheCarAtTheSpawnPointUnscaled) {
    const Basis turned = Basis(Vector3(0.0f, 1.0f, 0.0f), 0.5f);
    // The scale is equal in x and z and the turn is about y, so the basis has no shear and
    // removing the scale gives back exactly the turned basis.
    CarPlayer *car =
        start(car_scene(), Transform3D(turned.scaled(Vector3(2.0f, 3.0f, 2.0f)), Vector3(5.0f, 1.0f, -2.0f)));
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->get_player_id(), 1u);
    // An exact comparison works because the test has not run a frame since the spawn, so gravity
    // has had no chance to move the car.
    EXPECT_EQ(car->get_transform().origin, Vector3(5.0f, 1.0f, -2.0f));
    EXPECT_TRUE(car->get_scale().is_equal_approx(Vector3(1.0f, 1.0f, 1.0f))) << "scale reset";
    EXPECT_TRUE(car->get_transform().basis.is_equal_approx(turned)) << "rotation kept";
}

TEST_F(PlayerCar, RoofItemsStayTenSecondsOnTheTickClock) {
    CarPlayer *car = start(car_scene(true, "Antenna"));
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(mounted(car), std::vector<std::string>{"Antenna"});
    runtime.iterate();
    EXPECT_EQ(roof_slot(car)->get_child_count(), 0) << "an item left on the roof goes in the first frame";

    // Off the frame grid, so no frame falls exactly on an expiry.
    runtime.advance_clock_msec(5);
    car->equip_turret();
    ASSERT_EQ(mounted(car), std::vector<std::string>{"TurretItem"});
    const Node3D *turret = Object::cast_to<Node3D>(roof_slot(car)->get_child(0));
    // The item's own tilt and its offset of (3, 4, 5) must be gone for the two global transforms
    // to match.
    EXPECT_TRUE(turret->get_global_transform().is_equal_approx(
        Object::cast_to<Node3D>(roof_slot(car))->get_global_transform()));
    // The id is kept because the pointer dangles once the item is freed, while looking up the id
    // then gives null.
    const uint64_t turret_id = turret->get_instance_id();

    runtime.iterate(180);
    ASSERT_EQ(mounted(car), std::vector<std::string>{"TurretItem"});
    car->equip_beacon();
    const uint64_t beacon_mounted_at = runtime.ticks_msec();
    EXPECT_EQ(mounted(car), std::vector<std::string>{"BeaconItem"}) << "the second item replaces the first";
    runtime.iterate();
    EXPECT_EQ(ObjectDB::get_instance(turret_id), nullptr);
    // Index 0 is the beacon only after the frame above has deleted the turret, which was mounted
    // earlier.
    const uint64_t beacon_id = roof_slot(car)->get_child(0)->get_instance_id();

    // The beacon outlives the turret's ten seconds and goes in the first frame past its own.
    for (;;) {
        runtime.iterate();
        // The comparison is strict: a beacon mounted at 3021 ms must still be there in a frame at
        // 13021 ms and be gone in one at 13022 ms.
        if (runtime.ticks_msec() > beacon_mounted_at + 10000) {
            break;
        }
        ASSERT_EQ(mounted(car), std::vector<std::string>{"BeaconItem"}) << "at " << runtime.ticks_msec() << " ms";
    }
    EXPECT_EQ(ObjectDB::get_instance(beacon_id), nullptr);
    EXPECT_TRUE(error_texts(runtime).empty());
}

TEST_F(PlayerCar, UnusableRoofScenesMountNothing) {
    CarPlayer *car = start(car_scene());
    ASSERT_NE(car, nullptr);
    car->equip_turret();
    runtime.iterate();

    car->equip_shield();
    EXPECT_TRUE(mounted(car).empty()) << "an unset scene clears the roof and mounts nothing";
    // This frame deletes the queued turret, so the raw child count and the object count below are
    // not disturbed by it.
    runtime.iterate();

    car->set_turret_scene(item_scene<Node>("NotAnItem"));
    // Counted after the new scene is built, so only objects left behind by the equip call can
    // change the number.
    const int objects = ObjectDB::get_object_count();
    car->equip_turret();
    EXPECT_EQ(roof_slot(car)->get_child_count(), 0);
    EXPECT_EQ(ObjectDB::get_object_count(), objects) << "the instance that cannot be mounted is freed";
    runtime.iterate(3);
    EXPECT_TRUE(error_texts(runtime).empty());
}

TEST_F(PlayerCar, WithoutARoofSlotOnlyTheLookupReports) {
    CarPlayer *car = start(car_scene(false));
    ASSERT_NE(car, nullptr);
    car->equip_turret();
    car->equip_beacon();
    runtime.iterate(3);
    // Two equip calls and three frames still give a single message, so the failed lookup is not
    // repeated.
    EXPECT_EQ(error_texts(runtime),
              std::vector<std::string>{"Node not found: \"RoofSlot\" (relative to \"" +
                                       std::string(String(car->get_path()).utf8().get_data()) + "\")."});
    EXPECT_EQ(car->get_child_count(), 3) << "only its shapes";
}

TEST_F(PlayerCar, TheFifthHitEndsTheGameAndEveryFurtherHitAgain) {
    const Ref<PackedScene> end_screen = provide_end_screen();
    CarPlayer *car = start(car_scene());
    ASSERT_NE(car, nullptr);
    // Holding a reference keeps the mode alive, so the comparisons below cannot match a new object
    // at a reused address.
    const Ref<GameMode> hunt = root->get_game_mode();
    ASSERT_TRUE(Object::cast_to<KeyHuntGameMode>(hunt.ptr()) != nullptr);

    for (int hit = 1; hit <= 4; hit++) {
        car->call("damage");
        EXPECT_EQ(root->get_game_mode(), hunt) << "hit " << hit;
    }
    car->call("damage");
    EXPECT_TRUE(root->get_game_mode().is_null()) << "the end screen replaced the hunt";
    Node *first_end_screen = root->get_node_or_null(NodePath("EndScreen"));
    ASSERT_NE(first_end_screen, nullptr);
    EXPECT_TRUE(car->is_queued_for_deletion()) << "despawned with the hunt";
    const uint64_t first_end_screen_id = first_end_screen->get_instance_id();

    // The car is only queued for deletion and no frame has run, so calling it is still valid here.
    car->call("damage");
    // Until the next frame the hunt, the first end screen and the second one all count, giving 3;
    // the deletions then leave 1.
    EXPECT_EQ(level_count(root), 3) << "the sixth hit loads the end screen again";
    runtime.iterate();
    EXPECT_EQ(ObjectDB::get_instance(first_end_screen_id), nullptr);
    EXPECT_EQ(level_count(root), 1);
    EXPECT_TRUE(root->get_players()[0] == nullptr);
    EXPECT_TRUE(error_texts(runtime).empty());
}

TEST_F(PlayerCar, InTheEditorTheRoofIsLeftAlone) {
    // The hint is set before the car enters the tree, so none of its callbacks there run as in a
    // game.
    runtime.set_editor_hint(true);
    Node *car_node = car_scene(true, "Antenna")->instantiate();
    runtime.root()->add_child(car_node);
    CarPlayer *car = Object::cast_to<CarPlayer>(car_node);
    ASSERT_NE(car, nullptr);
    runtime.iterate(3);
    EXPECT_EQ(mounted(car), std::vector<std::string>{"Antenna"});
    car->equip_turret();
    EXPECT_EQ(mounted(car), std::vector<std::string>{"Antenna"}) << "the slot is only looked up in the game";
    EXPECT_TRUE(runtime.log().empty());
}

TEST_F(PlayerCar, HitsWithoutARootChangeNothingElse) {
    Node *car_node = car_scene()->instantiate();
    runtime.root()->add_child(car_node);
    // Six hits go one past the fifth, which would end a running game.
    for (int hit = 1; hit <= 6; hit++) {
        car_node->call("damage");
    }
    runtime.iterate();
    EXPECT_TRUE(runtime.log().empty());
    EXPECT_EQ(car_node->get_parent(), runtime.root());
}

} // namespace
