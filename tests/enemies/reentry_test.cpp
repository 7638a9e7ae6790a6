// Nodes that connect handlers on entering the tree connect them once, however often they come back.

#include "enemies/enemy_scenes.h"

#include "beacon_powerup.h"
#include "spawner.h"
#include "weapon_pickup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace enemies;

// Adds nothing to EnemyWorld and exists so that the test runs under its own suite name.
class Reentry : public EnemyWorld {};

TEST_F(Reentry, EveryPieceConnectsItsHandlersOnce) {
    Ref<PackedScene> end_screen = provide_end_screen();
    Ref<KeyHuntGameMode> mode;
    mode.instantiate();
    Level3D *level = memnew(Level3D);
    level->set_name("Level");
    level->set_game_mode_prototype(mode);
    flow::add_area<KeyPickup>(level, "Key", Vector3(0.0f, 0.0f, 10.0f), 1.0f);
    flow::add_area<ExitTrigger>(level, "Exit", Vector3(0.0f, 0.0f, 20.0f), 1.0f);
    flow::add_area<WeaponPickup>(level, "Pickup", Vector3(0.0f, 0.0f, 30.0f), 1.0f);
    flow::add_area<BeaconPowerup>(level, "Beacon", Vector3(0.0f, 0.0f, 40.0f), 1.0f);
    DamageArea *hazard = flow::add_area<DamageArea>(level, "Hazard", Vector3(0.0f, 0.0f, 50.0f), 1.0f);
    AnimationPlayer *life = flow::add_animation_player(hazard, "life", 1.0);
    // A looping animation never reaches a finish, so the hazard's life goes on while the pieces
    // are moved.
    life->get_animation("life")->set_loop_mode(Animation::LOOP_LINEAR);
    life->set_autoplay("life");
    flow::add_animation_player(flow::add_named<ExitDoor>(level, "Door"), "open", 1.0);
    flow::add_named<Label>(flow::add_named<GameUI>(level, "HUD"), "DebugInfo");
    level->add_child(beam_scene()->instantiate());
    start_game(runtime, pack_scene(level));
    Node *loaded = runtime.root()->get_node<Node>("Game/Level");
    Node *turret = turret_scene(class_names({"CarPlayer"}), beam_scene())->instantiate();
    loaded->add_child(turret);
    runtime.iterate();

    // The children are listed before the first one is moved, because remove_child and add_child
    // change the order that get_child counts by.
    std::vector<Node *> pieces;
    for (int32_t i = 0; i < loaded->get_child_count(); i++) {
        pieces.push_back(loaded->get_child(i));
    }
    // Leaving and re-entering keeps the same node, so connections made on the first entry are
    // still there on the next. Connecting the same signal to the same callable again is an error
    // in Godot, and the check on error_texts below would show it.
    for (int round = 0; round < 2; round++) {
        for (Node *piece : pieces) {
            loaded->remove_child(piece);
            loaded->add_child(piece);
        }
        runtime.iterate();
    }
    EXPECT_EQ(error_texts(runtime), std::vector<std::string>());
    // The door still opens once, the HUD still writes one line per find.
    for (int key = 0; key < 3; key++) {
        KeyHuntGameMode::get_current()->collect_key();
    }
    // Newer lines stand above older ones: the third key puts "Total keys: 3" on top and the
    // closing message goes above that. A handler connected twice would leave a repeated line here.
    EXPECT_EQ(std::string(runtime.root()->get_node<Label>("Game/Level/HUD/DebugInfo")->get_text().utf8().get_data()),
              "all keys found!!\nTotal keys: 3\nTotal keys: 2\nTotal keys: 1\n");
}

} // namespace
