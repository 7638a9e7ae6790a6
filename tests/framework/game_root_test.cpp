/*
 * Covers the life of GameRoot3D: claiming and releasing the singleton, opening the first player
 * slot, booting the first level and staying idle in the editor. FrameworkTest supplies a root that
 * is not yet in the tree and a watcher connected to its signals, so a test can set things up
 * before start_main() adds the root. Results are read from three places: the shared event list,
 * the runtime's error log and the nodes below the root. The log is cleared just before a step
 * whose messages are compared exactly.
 */
#include "core/object/class_db_access.h"
#include "framework_scenes.h"

#include <godot_cpp/core/object.hpp>

using namespace godot;
using namespace framework_test;

namespace {

using Texts = std::vector<std::string>;

using GameRootTest = FrameworkTest;

TEST_F(GameRootTest, FirstRootClaimsTheGameAndOpensSlotOne) {
    start_main(Ref<PackedScene>());

    EXPECT_EQ(GameRoot3D::get_singleton(), root);
    // The watcher records this text only when the root is in the tree but not yet ready, so the
    // slot opens during entry and not in a later frame.
    EXPECT_EQ(events, Texts{"connected while entering"});
    ASSERT_EQ(watcher->connected_inputs.size(), 1u);
    EXPECT_EQ(watcher->connected_inputs[0]->get_parent(), root);
    const Vector<IPlayer *> players = root->get_players();
    ASSERT_EQ(players.size(), 1);
    // The slot exists from the start but stays empty until a player is spawned into it.
    EXPECT_EQ(players[0], nullptr);
    // Booting without a first level shows no level: no mode, no player.
    EXPECT_EQ(error_texts(*runtime), Texts{"Can't load level from invalid packed scene"});
    EXPECT_TRUE(root->get_game_mode().is_null());
    EXPECT_TRUE(levels_under(root).empty());

    // Leaving gives up the singleton and entering again takes it back. Slots and boot are not
    // repeated: the event list still holds one connection, and the log still holds the one error,
    // which a second boot attempt without a level would have doubled.
    runtime->root()->remove_child(root);
    EXPECT_EQ(GameRoot3D::get_singleton(), nullptr);
    runtime->root()->add_child(root);
    EXPECT_EQ(GameRoot3D::get_singleton(), root);
    EXPECT_EQ(root->get_players().size(), 1) << "a root that enters again keeps its slots";
    EXPECT_EQ(events, Texts{"connected while entering"});
    EXPECT_EQ(error_texts(*runtime).size(), 1u);
}

// Being second costs a root the singleton and its processing, but not its level, which is loaded
// below itself. The two scene paths tell whose level is whose.
TEST_F(GameRootTest, SecondRootIsDisabledButLoadsItsOwnLevel) {
    start_main(level_scene({}, Ref<GameMode>(), "res://levels/first.tscn"));
    GameRoot3D *second = memnew(GameRoot3D);
    second->set_first_boot_level(level_scene({}, Ref<GameMode>(), "res://levels/second.tscn"));
    runtime->clear_log();

    runtime->root()->add_child(second);
    EXPECT_EQ(error_texts(*runtime), Texts{"More than one GameRoot instance active"});
    EXPECT_EQ(GameRoot3D::get_singleton(), root);
    EXPECT_EQ(second->get_process_mode(), Node::PROCESS_MODE_DISABLED);
    const std::vector<Level3D *> second_levels = levels_under(second);
    ASSERT_EQ(second_levels.size(), 1u);
    EXPECT_EQ(second_levels[0]->get_scene_file_path(), String("res://levels/second.tscn"));

    runtime->clear_log();
    // The second root never held the singleton, so its departure is reported as an error and must
    // leave the first root's claim alone.
    runtime->root()->remove_child(second);
    EXPECT_EQ(error_texts(*runtime),
              Texts{"GameRoot instance attempted to release singleton while it is not the singleton instance"});
    EXPECT_EQ(GameRoot3D::get_singleton(), root);
    // TearDown() only knows the fixture's root, and this one is out of the tree by now.
    memdelete(second);
}

TEST_F(GameRootTest, FirstBootLevelMustBeALevelScene) {
    // Set again before each case, so that a rejected scene has an accepted one to displace. A
    // setter that merely ignored bad scenes would leave this one in place and fail the test.
    const Ref<PackedScene> previous = node_scene("Level3D");
    struct Case {
        Ref<PackedScene> scene;
        const char *rejected_type; // null when the scene is accepted
    };
    const Case cases[] = {
        {node_scene("Level3D"), nullptr},
        {level_scene({}, Ref<GameMode>()), nullptr}, // a Level3D subclass
        {node_scene("Node3D"), "Node3D"},
        {node_scene("SpawnPoint3D"), "SpawnPoint3D"},
    };
    for (const Case &c : cases) {
        runtime->clear_log();
        root->set_first_boot_level(previous);
        // Set by property name, the way a scene file or the inspector would do it.
        root->set("first_boot_level", c.scene);
        if (c.rejected_type == nullptr) {
            EXPECT_EQ(root->get_first_boot_level(), c.scene);
            EXPECT_TRUE(error_texts(*runtime).empty());
            continue;
        }
        EXPECT_TRUE(root->get_first_boot_level().is_null()) << "neither the rejected nor the previous scene is kept";
        EXPECT_EQ(error_texts(*runtime), Texts{std::string("First boot level cannot be of type '") + c.rejected_type +
                                               "'. First boot level has to inherit from Level3D"});
    }
    root->set_first_boot_level(Ref<PackedScene>());
    EXPECT_TRUE(root->get_first_boot_level().is_null());
}

TEST_F(GameRootTest, BindsItsInterfaceAndNothingElse) {
    const engine::ClassDBAccess::PropertySetGet *property =
        engine::ClassDBAccess::get_property("GameRoot3D", "first_boot_level");
    ASSERT_NE(property, nullptr);
    EXPECT_EQ(property->info.type, Variant::OBJECT);
    EXPECT_EQ(property->info.hint, uint32_t(PROPERTY_HINT_RESOURCE_TYPE));
    EXPECT_EQ(property->info.hint_string, String("PackedScene"));
    EXPECT_EQ(property->info.usage, uint32_t(PROPERTY_USAGE_DEFAULT));
    EXPECT_EQ(property->setter, StringName("set_first_boot_level"));
    EXPECT_EQ(property->getter, StringName("get_first_boot_level"));
    // Checked by name because scripts and scenes reach the method through ClassDB and not through
    // C++.
    EXPECT_NE(ClassDB::get_method("GameRoot3D", "reset_game_mode"), nullptr);

    struct SignalCase {
        const char *signal;
        const char *argument;
        const char *node_class;
    };
    // The hint names the class of the node passed along. For player_spawned it is plain Node, as a
    // player may be any node that implements IPlayer.
    const SignalCase signals[] = {
        {"player_connected", "player_input", "PlayerInput"},
        {"player_disconnected", "player_input", "PlayerInput"},
        {"player_spawned", "player_info", "Node"},
    };
    for (const SignalCase &c : signals) {
        const MethodInfo *signal = engine::ClassDBAccess::get_signal("GameRoot3D", c.signal);
        ASSERT_NE(signal, nullptr) << c.signal;
        // Asserted because the lines below read the first argument.
        ASSERT_EQ(signal->arguments.size(), 1u) << c.signal;
        EXPECT_EQ(signal->arguments[0].name, StringName(c.argument));
        EXPECT_EQ(signal->arguments[0].type, Variant::OBJECT);
        EXPECT_EQ(signal->arguments[0].hint, uint32_t(PROPERTY_HINT_NODE_TYPE));
        EXPECT_EQ(signal->arguments[0].hint_string, String(c.node_class));
    }
    for (const char *cls : {"PlayerInput", "SpawnPoint3D"}) {
        EXPECT_TRUE(engine::ClassDBAccess::get_property_list(cls, true).empty()) << cls;
    }
}

TEST_F(GameRootTest, EditorRunsNoGameCode) {
    // Set before the root enters the tree, since entry is when it would claim the game and boot.
    // The level comes complete with mode, player and spawn point, so any game code that ran would
    // leave events behind.
    runtime->set_editor_hint(true);
    start_main(level_scene({{0, 0, 0}}, tracked_mode(node_scene("TestPlayer")), "res://levels/arena.tscn"));

    EXPECT_EQ(GameRoot3D::get_singleton(), nullptr);
    EXPECT_EQ(root->get_child_count(), 0) << "no player slot and no level";
    runtime->iterate();
    runtime->root()->remove_child(root);
    // Leaving must be silent too: the root holds no singleton here, which outside the editor is
    // reported as an error.
    EXPECT_TRUE(error_texts(*runtime).empty());
    EXPECT_TRUE(events.empty());
}

} // namespace
