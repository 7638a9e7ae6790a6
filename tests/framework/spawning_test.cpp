/*
 * Drives the game root through loading, adding and unloading levels, and checks which mode runs,
 * who fills the player slots and where players are placed. Each test builds scenes in memory,
 * starts them with start_main, then reads the shared events list, the runtime's log and the root's
 * state. Placement is predictable because SetUp works out the generator's first draws in advance.
 * Departing nodes are freed at the end of a frame, so tests call iterate before checking that
 * something is gone.
 */
#include "framework_scenes.h"
#include "scene/resources/scene_state_access.h"

#include <algorithm>

using namespace godot;
using namespace framework_test;

namespace {

using Texts = std::vector<std::string>;

// A scene root that is no player; counts its living instances.
class Scenery : public Node3D {
    GDCLASS(Scenery, Node3D)

public:
    // Goes back to 0 when every instance is freed, so a leaked one shows as a positive count. It
    // is static and outlives each test.
    static inline int alive = 0;
    Scenery() { alive++; }
    ~Scenery() override { alive--; }

protected:
    static void _bind_methods() {}
};

size_t count_of(const Texts &texts, const std::string &text) {
    return size_t(std::count(texts.begin(), texts.end(), text));
}

// Gives the world position, which includes the level's own transform; the node has to be inside
// the tree for that.
Vector3 origin_of(const Node3D *node) {
    return node->get_global_transform().origin;
}

class SpawningTest : public FrameworkTest {
protected:
    // What the root's generator will draw: it is the runtime's first one.
    std::vector<uint32_t> draws;
    Ref<PackedScene> player_scene;
    Ref<PackedScene> arena; // three spawn points along x

    const std::vector<Vector3> arena_points{{0, 0, 0}, {10, 0, 0}, {20, 0, 0}};

    void SetUp() override {
        // One entry per placement, in order. A test takes the next entry only after a player has
        // been put on a spawn point.
        draws = first_generator_draws(SEED, 8);
        start_runtime();
        register_once<Scenery>();
        // Has to exist before the arena is built, because the arena's mode prototype refers to it.
        player_scene = node_scene("TestPlayer", "res://players/player.tscn");
        arena = level_scene(arena_points, tracked_mode(player_scene), "res://levels/arena.tscn");
    }

    // Gives a second level with the arena's spawn points but its own mode prototype and path.
    Ref<PackedScene> arena_like(const String &path) {
        return level_scene(arena_points, tracked_mode(player_scene), path);
    }
};

TEST_F(SpawningTest, BootLevelStartsItsModeAndPlacesThePlayer) {
    TestPlayer *loose = Object::cast_to<TestPlayer>(player_scene->instantiate());
    EXPECT_EQ(loose->get_player_id(), 0u) << "not attached yet";
    // No parent owns this instance, so the test has to free it.
    memdelete(loose);

    start_main(arena);

    // The order matters: the mode starts before its player spawns, the player has its input before
    // the level event, and placement comes last. Slot 1 here is index 0 in player_in_slot.
    EXPECT_EQ(events, (Texts{"connected while entering", "start", "spawned in slot 1", "input", "level", "placed"}));
    TestPlayer *player = player_in_slot(root, 0);
    ASSERT_NE(player, nullptr);
    // Ids are the slot index plus one, which leaves 0 to mean not attached.
    EXPECT_EQ(player->get_player_id(), 1u);
    EXPECT_EQ(player->get_parent(), root);
    EXPECT_EQ(player->input, watcher->connected_inputs.at(0));
    ASSERT_EQ(player->placements.size(), 1u);
    // The remainder picks the spawn point: a draw of 7 over three points gives index 1, the point
    // at x = 10.
    EXPECT_EQ(origin_of(player), arena_points[draws[0] % 3]);

    const Ref<GameMode> prototype = levels_under(root).at(0)->get_game_mode_prototype();
    const Ref<TrackedMode> mode = root->get_game_mode();
    ASSERT_TRUE(mode.is_valid()) << "the prototype's class";
    // The running mode is a separate object with its own game state, so play does not alter the
    // prototype kept in the level. The player scene is still the same resource.
    EXPECT_NE(mode, prototype);
    EXPECT_EQ(mode->get_player_scene(), player_scene);
    ASSERT_TRUE(mode->get_game_state().is_valid());
    EXPECT_NE(mode->get_game_state(), prototype->get_game_state());
    EXPECT_EQ(mode->get_game_state()->get_name(), String("initial"));
    EXPECT_TRUE(error_texts(*runtime).empty());
}

TEST_F(SpawningTest, LoadLevelReplacesLevelsModeAndPlayers) {
    start_main(arena);
    TestPlayer *first_player = player_in_slot(root, 0);
    ASSERT_NE(first_player, nullptr);
    // Ids are taken now because the pointers dangle once the objects are freed; is_alive can still
    // be asked about an id.
    const uint64_t first_player_id = first_player->get_instance_id();
    Level3D *first_level = levels_under(root).at(0);
    const uint64_t first_level_id = first_level->get_instance_id();
    const Ref<GameMode> first_mode = root->get_game_mode();
    const std::vector<Vector3> other_points{{0, 0, 5}, {0, 0, 15}};
    events.clear();

    root->load_level(level_scene(other_points, tracked_mode(player_scene), "res://levels/other.tscn"));

    // The old mode ends before the new one starts, and both happen inside load_level, without
    // waiting for a frame.
    EXPECT_EQ(events, (Texts{"end", "start", "spawned in slot 1", "input", "level", "placed"}));
    EXPECT_TRUE(first_level->is_inside_tree()) << "old levels leave at the end of the frame";
    EXPECT_TRUE(first_player->is_queued_for_deletion());
    EXPECT_EQ(first_player->get_player_id(), 1u) << "despawning keeps the id";
    // The slot is already filled again while its former player is still in the tree, awaiting
    // deletion.
    TestPlayer *second_player = player_in_slot(root, 0);
    ASSERT_NE(second_player, nullptr);
    EXPECT_NE(second_player, first_player);
    EXPECT_NE(root->get_game_mode(), first_mode);
    // The spawn points of the level being unloaded no longer count.
    EXPECT_EQ(origin_of(second_player), other_points[draws[1] % 2]);

    // One frame carries out the queued deletions, so the first player leaves after the second has
    // taken its slot.
    runtime->iterate();
    EXPECT_FALSE(is_alive(first_level_id));
    EXPECT_FALSE(is_alive(first_player_id));
    EXPECT_EQ(levels_under(root).size(), 1u);
    EXPECT_EQ(player_in_slot(root, 0), second_player) << "the departed player must not free the new one's slot";
    runtime->press_action("accelerate");
    // Exactly one value shows that the first player's departure did not strip the slot's input of
    // the second player's binding.
    EXPECT_EQ(second_player->accelerations, std::vector<float>{1.0f});
    EXPECT_TRUE(error_texts(*runtime).empty());
}

TEST_F(SpawningTest, LoadingTheSameLevelAgainRegistersTheNewInstance) {
    start_main(arena);
    const uint64_t old_level_id = levels_under(root).at(0)->get_instance_id();
    const Ref<GameMode> old_mode = root->get_game_mode();
    // Marks the running state, so that a state shared with the prototype or carried into the next
    // mode would show up as "changed".
    old_mode->get_game_state()->set_name("changed");

    // The new instance enters under the same path while the old one still waits for deletion. The
    // old one's exit must not remove the new one's entry.
    root->load_level(arena);
    runtime->iterate();

    EXPECT_FALSE(is_alive(old_level_id));
    ASSERT_EQ(levels_under(root).size(), 1u);
    const uint64_t new_level_id = levels_under(root)[0]->get_instance_id();
    const Ref<GameMode> new_mode = root->get_game_mode();
    EXPECT_NE(new_mode, old_mode);
    EXPECT_EQ(new_mode->get_game_state()->get_name(), String("initial"));
    EXPECT_EQ(levels_under(root)[0]->get_game_mode_prototype()->get_game_state()->get_name(), String("initial"));

    // This level has neither spawn points nor a mode; it is loaded to make the root unload what it
    // has registered.
    root->load_level(level_scene({}, Ref<GameMode>()));
    runtime->iterate();
    EXPECT_FALSE(is_alive(new_level_id)) << "the new instance is the one registered under the path";
}

TEST_F(SpawningTest, InvalidLevelScenesLoadNothing) {
    Ref<PackedScene> empty;
    // This is Ref's instantiate, which creates the PackedScene object itself. The scene has no
    // nodes, so it is not null but still cannot be built.
    empty.instantiate();
    Ref<PackedScene> broken = level_scene({}, Ref<GameMode>());
    // A sub-scene that cannot be built fails the whole level (an unknown class would only be a placeholder).
    engine::SceneStateAccess::add_node(*broken->get_state().ptr(), StringName(), "Broken", 0, empty);
    // Gives the scene the path that the expected error quotes.
    broken->take_over_path("res://levels/broken.tscn");
    struct Case {
        const char *name;
        Ref<PackedScene> scene;
        std::string error;
    };
    const Case cases[] = {
        {"null", Ref<PackedScene>(), "Can't load level from invalid packed scene"},
        {"empty", empty, "Can't load level from invalid packed scene"},
        {"not a level", node_scene("Node3D"),
         "Can't load level with root type 'Node3D'. Root node has to be of type Level3D"},
        {"broken", broken, "Unexpected failure to instantiate level scene 'res://levels/broken.tscn'."},
    };
    // Starts the root without a level, so the child count taken next is the baseline that each
    // failed load must leave unchanged.
    start_main(Ref<PackedScene>());
    const int32_t children = root->get_child_count();
    for (const Case &c : cases) {
        runtime->clear_log();
        EXPECT_EQ(root->instantiate_level(c.scene), nullptr) << c.name;
        const Texts errors = error_texts(*runtime);
        ASSERT_FALSE(errors.empty()) << c.name;
        // Other errors may be logged before it, but the root's own message has to come last and
        // appear once.
        EXPECT_EQ(errors.back(), c.error) << c.name;
        EXPECT_EQ(count_of(errors, c.error), 1u) << c.name;
        EXPECT_EQ(root->get_child_count(), children) << c.name;
        EXPECT_TRUE(root->get_game_mode().is_null()) << c.name;
    }
}

// load_level unloads before it knows whether the new scene is usable. A bad scene therefore leaves
// the root with no level, no mode and an empty slot, not with the old game.
TEST_F(SpawningTest, LoadingAnInvalidSceneStillUnloads) {
    start_main(arena);
    runtime->clear_log();
    events.clear();

    root->load_level(node_scene("Node3D"));
    runtime->iterate();

    EXPECT_EQ(error_texts(*runtime),
              Texts{"Can't load level with root type 'Node3D'. Root node has to be of type Level3D"});
    EXPECT_EQ(events, Texts{"end"});
    EXPECT_TRUE(levels_under(root).empty());
    EXPECT_TRUE(root->get_game_mode().is_null());
    EXPECT_EQ(root->get_players()[0], nullptr);
}

TEST_F(SpawningTest, PlayerScenesThatFailLeaveTheSlotsFree) {
    Ref<PackedScene> empty;
    empty.instantiate();
    empty->take_over_path("res://players/empty.tscn");
    struct Case {
        const char *name;
        Ref<PackedScene> scene;
        std::string error;
    };
    const Case cases[] = {
        {"not instantiable", empty, "Failed to instantiate player scene 'res://players/empty.tscn'"},
        {"no player", node_scene("Scenery"), "Player scene does not implement required IPlayer interface"},
    };
    start_main(Ref<PackedScene>());
    // Makes a second slot, so a failing player scene is reported twice per case, once for each
    // free slot.
    root->add_player();
    for (const Case &c : cases) {
        runtime->clear_log();
        // Checked before each case, so that an instance left over from the case before is not
        // blamed on this one.
        ASSERT_EQ(Scenery::alive, 0);
        root->load_level(level_scene({{0, 0, 0}}, tracked_mode(c.scene)));
        // Every free slot is tried once.
        EXPECT_EQ(count_of(error_texts(*runtime), c.error), 2u) << c.name;
        EXPECT_TRUE(root->get_game_mode().is_valid()) << c.name;
        EXPECT_EQ(root->get_players(), (Vector<IPlayer *>{nullptr, nullptr})) << c.name;
        // Allows for rejected instances that are freed through the deletion queue and not at once.
        runtime->iterate();
        EXPECT_EQ(Scenery::alive, 0) << c.name << ": rejected instances are freed";
    }
}

TEST_F(SpawningTest, PlayerWithoutNodeKeepsItsSlot) {
    start_main(arena);
    TestPlayer *player = player_in_slot(root, 0);
    ASSERT_NE(player, nullptr);
    // Makes to_node fail from here on. Without a node the root has nothing to delete, so it keeps
    // the slot occupied and the new mode finds no free one.
    player->loses_node = true;
    runtime->clear_log();
    events.clear();

    root->load_level(arena_like("res://levels/other.tscn"));

    // Ending the old mode and starting the new one each try to despawn the player.
    EXPECT_EQ(error_texts(*runtime),
              (Texts{"IPlayer::to_node failed for player with id '1'", "IPlayer::to_node failed for player with id '1'",
                     "Failed to find any valid player slot when spawning player"}));
    EXPECT_EQ(player_in_slot(root, 0), player);
    EXPECT_FALSE(player->is_queued_for_deletion());
    EXPECT_TRUE(root->get_game_mode().is_valid()) << "the mode starts without a player";
    EXPECT_EQ(count_of(events, "start"), 1u);
    EXPECT_EQ(count_of(events, "input"), 0u);
}

TEST_F(SpawningTest, ResetGameModeEndsTheModeAndKeepsTheLevel) {
    start_main(arena);
    const uint64_t player_id = player_in_slot(root, 0)->get_instance_id();
    Level3D *level = levels_under(root).at(0);
    events.clear();

    // Calling by name also checks that the method is bound. The second call finds no mode to end
    // and must do nothing.
    root->call("reset_game_mode");
    root->call("reset_game_mode");
    runtime->iterate();

    EXPECT_EQ(events, Texts{"end"}) << "on_end runs once";
    EXPECT_TRUE(root->get_game_mode().is_null());
    EXPECT_EQ(root->get_players()[0], nullptr);
    EXPECT_FALSE(is_alive(player_id));
    EXPECT_TRUE(level->is_inside_tree());
}

TEST_F(SpawningTest, PrototypeDecidesModeAndPlayers) {
    Ref<GameMode> no_player_scene = tracked_mode(Ref<PackedScene>());
    Ref<GameMode> no_state = tracked_mode(player_scene);
    no_state->set_game_state(Ref<GameState>());
    struct Case {
        const char *name;
        Ref<GameMode> prototype;
        // The three flags say what should exist after loading: a running mode, a player in the
        // first slot and a game state.
        bool mode;
        bool player;
        bool state;
    };
    const Case cases[] = {
        {"no prototype", Ref<GameMode>(), false, false, false},
        {"no player scene", no_player_scene, true, false, true},
        {"no game state", no_state, true, true, false},
    };
    start_main(Ref<PackedScene>());
    for (const Case &c : cases) {
        events.clear();
        root->load_level(level_scene({{0, 0, 0}}, c.prototype));
        const Ref<GameMode> mode = root->get_game_mode();
        EXPECT_EQ(mode.is_valid(), c.mode) << c.name;
        EXPECT_EQ(count_of(events, "start"), c.mode ? 1u : 0u) << c.name;
        EXPECT_EQ(player_in_slot(root, 0) != nullptr, c.player) << c.name;
        // The validity test comes first because a null mode must not be dereferenced; without a
        // mode there is no state either.
        EXPECT_EQ(mode.is_valid() && mode->get_game_state().is_valid(), c.state) << c.name;
        // Lets the queued deletions of the previous case finish before the next level is loaded.
        runtime->iterate();
    }
}

TEST_F(SpawningTest, LevelAddedDuringAModeLeavesModeAndPlayersAlone) {
    start_main(arena);
    TestPlayer *player = player_in_slot(root, 0);
    const Ref<GameMode> mode = root->get_game_mode();
    events.clear();

    // Unlike load_level, this adds to the levels already there. The prototype it brings is ignored
    // while a mode is running.
    Node *added = root->instantiate_level(level_scene({{0, 0, 0}}, tracked_mode(player_scene)),
                                          Transform3D(Basis(), Vector3(0, 0, 100)));

    ASSERT_NE(added, nullptr);
    EXPECT_EQ(events, Texts{"level"});
    EXPECT_EQ(root->get_game_mode(), mode);
    EXPECT_EQ(player_in_slot(root, 0), player);
    EXPECT_EQ(player->placements.size(), 1u);
    EXPECT_EQ(origin_of(Object::cast_to<Node3D>(added)), Vector3(0, 0, 100));

    // Both levels' spawn points are registered, in the order they entered.
    root->reset_game_mode();
    // With no mode running, this level's prototype starts one. It has no spawn points of its own,
    // so the player must land on a point of the two earlier levels.
    root->instantiate_level(level_scene({}, tracked_mode(player_scene)));
    std::vector<Vector3> registered = arena_points;
    registered.push_back(Vector3(0, 0, 100));
    TestPlayer *next_player = player_in_slot(root, 0);
    ASSERT_NE(next_player, nullptr);
    // The first player used draws[0], and adding a level drew nothing. A draw of 7 over four
    // points gives index 3, the added level's point at z = 100.
    EXPECT_EQ(origin_of(next_player), registered[draws[1] % 4]);
}

TEST_F(SpawningTest, LevelWithoutSpawnPointsKeepsThePlayerWhereItsSceneSaysAndDrawsNothing) {
    const Transform3D scene_transform(Basis(), Vector3(4, 5, 6));
    start_main(level_scene({}, tracked_mode(node_scene("TestPlayer", "", scene_transform))));
    TestPlayer *player = player_in_slot(root, 0);
    ASSERT_NE(player, nullptr);
    EXPECT_TRUE(player->placements.empty());
    EXPECT_EQ(origin_of(player), Vector3(4, 5, 6));

    root->load_level(arena);
    // Still draws[0]: a draw spent on the level without spawn points would have moved this
    // placement on to draws[1].
    EXPECT_EQ(origin_of(player_in_slot(root, 0)), arena_points[draws[0] % 3]) << "no draw was spent before";
}

TEST_F(SpawningTest, PlayerFreedByTheGameFreesItsSlot) {
    start_main(arena);
    TestPlayer *player = player_in_slot(root, 0);
    ASSERT_NE(player, nullptr);
    PlayerInput *input = player->input;
    // This binding belongs to the watcher, so it would survive a cleanup that removed just the
    // player's own bindings.
    input->add_binding(ActionBinding("accelerate", callable_mp(watcher, &RootWatcher::on_action)));
    runtime->press_action("accelerate");
    runtime->release_action("accelerate");
    events.clear();

    player->queue_free();
    runtime->iterate();
    runtime->press_action("accelerate");

    EXPECT_TRUE(events.empty()) << "the slot's input lost every binding";
    EXPECT_EQ(root->get_players()[0], nullptr);
    // Counts from 1 like the player ids, so 1 is the slot at index 0 above.
    EXPECT_EQ(root->find_free_player_slot(), 1u);
    EXPECT_EQ(levels_under(root).size(), 1u);
    EXPECT_EQ(root->get_child_count(), 2) << "input and level; no new player";

    runtime->release_action("accelerate");
    root->load_level(arena);
    EXPECT_NE(player_in_slot(root, 0), nullptr) << "the next mode fills the slot";
}

TEST_F(SpawningTest, RegistryFollowsTheSpawnPointsInTheTree) {
    start_main(level_scene(arena_points, Ref<GameMode>()));
    // With the slot from the start this makes three. They stay empty for now because the level has
    // no mode.
    root->add_player();
    root->add_player();
    Level3D *level = levels_under(root).at(0);
    SpawnPoint3D *first = level->get_node<SpawnPoint3D>("Spawn0");
    SpawnPoint3D *middle = level->get_node<SpawnPoint3D>("Spawn1");
    runtime->clear_log();

    // Leaving and entering again moves the point to the end of the registry, so the order becomes
    // Spawn0, Spawn2, Spawn1.
    level->remove_child(middle);
    level->add_child(middle);
    first->set_position(Vector3(0, 5, 0)); // read when a player is placed
    EXPECT_TRUE(error_texts(*runtime).empty());

    root->instantiate_level(level_scene({}, tracked_mode(player_scene)));
    const std::vector<Vector3> registered{{0, 5, 0}, {20, 0, 0}, {10, 0, 0}};
    for (int64_t slot = 0; slot < 3; slot++) {
        TestPlayer *player = player_in_slot(root, slot);
        ASSERT_NE(player, nullptr) << "one player per free slot";
        EXPECT_EQ(player->get_player_id(), uint32_t(slot + 1));
        // Each slot takes its own draw over all three points, so players may share one. A draw of
        // 5 gives index 2, the point that re-entered at x = 10.
        EXPECT_EQ(origin_of(player), registered[draws[slot] % 3]) << "slot " << slot + 1;
    }

    root->register_spawn_point(first);
    EXPECT_EQ(error_texts(*runtime), Texts{"Duplicate attempt to register spawnpoint '/root/Main/Level/Spawn0'"});
    // Left unchanged: leaving and entering again is clean.
    level->remove_child(first);
    level->add_child(first);
    // Still just the duplicate error. Had the second registration been stored, one entry could
    // have outlived the removal and made the return a duplicate too.
    EXPECT_EQ(error_texts(*runtime).size(), 1u);
}

TEST_F(SpawningTest, SpawnPointsOutsideAGameStayQuiet) {
    Node *level = level_scene({{0, 0, 0}}, Ref<GameMode>())->instantiate();
    runtime->root()->add_child(level);
    runtime->root()->remove_child(level);
    runtime->root()->add_child(level);
    EXPECT_TRUE(runtime->log().empty()) << "no root: nothing registered, nothing reported";

    // The level's spawn point entered the tree before this root existed, so the root never
    // registered it. Its departure is then reported.
    start_main(Ref<PackedScene>());
    runtime->clear_log();
    level->get_child(0)->queue_free();
    runtime->iterate();
    EXPECT_EQ(error_texts(*runtime),
              Texts{"Attempt to unregister spawnpoint '/root/Level/Spawn0', which is not registered."});
}

} // namespace
