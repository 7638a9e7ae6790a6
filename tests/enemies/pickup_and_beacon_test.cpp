// Weapon pickups give the player's car one roof item; a beacon on the car turns turrets round.

#include "enemies/enemy_scenes.h"

#include "beacon_powerup.h"
#include "weapon_pickup.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace enemies;

// A roof item that keeps its kind: mounting may rename it when the last one is still on its way out.
class RoofItem : public Node3D {
    GDCLASS(RoofItem, Node3D)

public:
    String get_kind() const { return kind; }
    void set_kind(const String &value) { kind = value; }

protected:
    static void _bind_methods() {
        ClassDB::bind_method(D_METHOD("get_kind"), &RoofItem::get_kind);
        ClassDB::bind_method(D_METHOD("set_kind", "value"), &RoofItem::set_kind);
        // The kind has to be a registered property: a packed scene stores those, and a plain
        // member would be lost between packing and instantiating.
        ADD_PROPERTY(PropertyInfo(Variant::STRING, "kind"), "set_kind", "get_kind");
    }

private:
    String kind;
};

Ref<PackedScene> item_scene(const char *kind) {
    RoofItem *item = memnew(RoofItem);
    item->set_name(kind);
    // Name and kind start out equal; the tests read the kind, which a rename on mounting leaves as
    // it is.
    item->set_kind(kind);
    return pack_scene(item);
}

// A player's car whose roof items are plain nodes named after them.
Ref<PackedScene> armed_car_scene() {
    CarPlayer *car = memnew(CarPlayer);
    car->set_name("Car");
    rig::add_car_shapes(car);
    // The node under which roof() looks for the mounted items.
    flow::add_named<Node3D>(car, "RoofSlot");
    car->set_beacon_scene(item_scene("Beacon"));
    car->set_shield_scene(item_scene("Shield"));
    car->set_turret_scene(item_scene("Turret"));
    return pack_scene(car);
}

class Pickups : public EnemyWorld {
protected:
    Ref<PackedScene> car_scene;

    void SetUp() override {
        // The base loads the game and makes the world. The car scene needs the game's classes and
        // RoofItem registered before it is built.
        EnemyWorld::SetUp();
        register_once<RoofItem>();
        car_scene = armed_car_scene();
    }

    CarPlayer *add_car(const Vector3 &position) {
        CarPlayer *car = instance<CarPlayer>(car_scene, position);
        // Keeps the car inside the pickup's area instead of falling out of it.
        car->set_freeze_enabled(true);
        return car;
    }

public:
    // The kinds of the items now on the roof, in child order. An item queued for deletion is
    // skipped, since a replaced one can still be a child until the frame ends. Public, because the
    // test of the draws runs outside this fixture.
    static std::vector<std::string> roof(CarPlayer *car) {
        std::vector<std::string> items;
        Node *slot = car->get_node<Node>("RoofSlot");
        for (int32_t i = 0; i < slot->get_child_count(); i++) {
            const RoofItem *item = Object::cast_to<RoofItem>(slot->get_child(i));
            if (item != nullptr && !item->is_queued_for_deletion()) {
                items.push_back(item->get_kind().utf8().get_data());
            }
        }
        return items;
    }
};

TEST_F(Pickups, APickupGivesOneItemToOneCarAndOnlyToACar) {
    WeaponPickup *pickup = flow::add_area<WeaponPickup>(world, "Pickup", Vector3(), 2.0f);
    add_box_body<StaticBody3D>(world, "Crate", Vector3());
    // The crate lies in the area for three frames and must not use up the pickup.
    runtime.iterate(3);
    EXPECT_TRUE(pickup->is_inside_tree());

    // Two cars in one flush share one item.
    CarPlayer *first = add_car(Vector3(0.5f, 0.0f, 0.0f));
    CarPlayer *second = add_car(Vector3(-0.5f, 0.0f, 0.0f));
    runtime.iterate(3);
    // Looked up by name, since the pickup frees itself and its pointer no longer holds.
    EXPECT_EQ(world->get_node_or_null("Pickup"), nullptr);
    // Which car enters first is left open; the sum of 1 holds for either order.
    EXPECT_EQ(roof(first).size() + roof(second).size(), 1u);
}

// One draw from the pickup's own generator when a car enters: the same seed gives the same item,
// whatever entered before the car.
TEST(PickupDraws, EachPickupDrawsOnceFromItsOwnGenerator) {
    // Every call builds a runtime with the same seed, so both runs would hand the pickup's
    // generator the same numbers. The one difference is the crate that enters before the car.
    const auto item_for = [](bool crate_first) {
        engine::RuntimeOptions options;
        options.seed = 7;
        engine::Runtime seeded(options);
        seeded.set_echo(false);
        EXPECT_TRUE(seeded.load_extension(&rovanel_library_init));
        register_once<RoofItem>();
        Node3D *place = flow::add_named<Node3D>(seeded.root(), "Place");
        flow::add_area<WeaponPickup>(place, "Pickup", Vector3(), 2.0f);
        if (crate_first) {
            add_box_body<StaticBody3D>(place, "Crate", Vector3());
            // These frames let the crate's entry be handled before the car exists. Had it cost a
            // draw, the car would get the second number and perhaps another item.
            seeded.iterate(3);
        }
        CarPlayer *car = Object::cast_to<CarPlayer>(armed_car_scene()->instantiate());
        place->add_child(car);
        car->set_freeze_enabled(true);
        seeded.iterate(3);
        const std::vector<std::string> items = Pickups::roof(car);
        return items.size() == 1 ? items[0] : std::string();
    };
    const std::string alone = item_for(false);
    EXPECT_FALSE(alone.empty());
    // The lone car must have got an item, or two runs without one would match here too.
    EXPECT_EQ(item_for(true), alone);
}

TEST_F(Pickups, TheThreeItemsAreEquallyLikely) {
    std::map<std::string, int> counts;
    CarPlayer *car = add_car(Vector3(0.0f, 0.0f, 100.0f));
    // With 600 rounds and three items, 200 of each are expected. The standard deviation is about
    // 11.5, so the limits 50 away on either side are over four of them; the fixture's fixed seed
    // also makes the counts repeat from run to run.
    for (int round = 0; round < 600; round++) {
        // The last pickup has freed itself, so each round brings a new area that the waiting car
        // enters afresh.
        flow::add_area<WeaponPickup>(world, "Pickup", Vector3(0.0f, 0.0f, 100.0f), 2.0f);
        runtime.iterate(3);
        const std::vector<std::string> items = roof(car);
        // A new item replaces the one from the round before, so the roof never holds two.
        ASSERT_EQ(items.size(), 1u);
        counts[items[0]]++;
    }
    for (const char *item : {"Beacon", "Shield", "Turret"}) {
        EXPECT_GT(counts[item], 150) << item;
        EXPECT_LT(counts[item], 250) << item;
    }
}

class Beacons : public EnemyWorld {
protected:
    Turret *add_turret(const char *name, const Vector3 &position) {
        // Turrets that attack cars and see 3 units around them. The two in the test stand 40 units
        // apart, so neither sees what is near the other.
        Turret *turret = instance<Turret>(turret_scene(class_names({"CarPlayer"}), beam_scene(), 3.0f), position);
        turret->set_name(name);
        return turret;
    }
};

TEST_F(Beacons, TurretsThatEnterAreInvertedUntilTheBeaconLeaves) {
    Turret *turret = add_turret("Turret", Vector3(20.0f, 0.0f, 0.0f));
    Turret *doomed = add_turret("Doomed", Vector3(-20.0f, 0.0f, 0.0f));
    StaticBody3D *decoy = add_box_body<StaticBody3D>(world, "Decoy", Vector3(20.0f, 0.0f, 2.0f));
    runtime.iterate(2);
    // The decoy is 2 units away and in sight, but its class is not on the turret's list.
    EXPECT_EQ(turret->get_target(), nullptr);

    BeaconPowerup *beacon = flow::add_area<BeaconPowerup>(world, "Beacon", Vector3(20.0f, 0.0f, 0.0f), 1.0f);
    runtime.iterate(2);
    // Inverted, the turret attacks the decoy it used to ignore.
    EXPECT_EQ(turret->get_target(), decoy);
    const std::vector<std::string> lines = printed();
    // The turret picks its new target between the beacon's two lines: it is switched while the
    // beacon is still handling the entry, not in a later frame.
    const std::vector<std::string> expected_tail = {
        "/root/World/Beacon overlapped /root/World/Turret",
        "selecting inverted target",
        "/root/World/Beacon /root/World/Turret is a turret",
    };
    // Stops the test here when there are too few lines, as end() - 3 would otherwise point before
    // the first.
    ASSERT_GE(lines.size(), expected_tail.size());
    EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()), expected_tail);

    // Out and back in: switched again and listed twice; a turret freed meanwhile is left alone.
    beacon->set_global_position(Vector3(-20.0f, 0.0f, 0.0f));
    // The beacon has left the first turret and now reaches the doomed one, which is switched as
    // well.
    runtime.iterate(2);
    beacon->set_global_position(Vector3(20.0f, 0.0f, 0.0f));
    runtime.iterate(2);
    doomed->queue_free();
    // The doomed turret is gone before the beacon is, so the beacon leaves with a turret on its
    // list that no longer exists.
    runtime.iterate();
    beacon->queue_free();
    runtime.iterate();
    // Back to its own list, the turret ignores the decoy again and has nothing to attack. Having
    // been switched twice does not leave it inverted.
    EXPECT_EQ(turret->get_target(), nullptr);
    EXPECT_EQ(turret->get_state(), Turret::IDLE);
}

} // namespace
