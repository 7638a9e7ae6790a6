#pragma once

// Small game pieces and scene builders shared by the framework tests.

#include "extension_entry.h"
#include "support/log_matchers.h"
#include "support/register_once.h"
#include "utils/game_mode.h"
#include "utils/game_root.h"
#include "utils/level.h"
#include "utils/player_input.h"
#include "utils/player_interface.h"
#include "utils/spawn_point.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/input_event.hpp>
#include <godot_cpp/classes/input_map.hpp>
#include <godot_cpp/classes/node3d.hpp>
#include <godot_cpp/classes/packed_scene.hpp>
#include <godot_cpp/classes/random_number_generator.hpp>
#include <godot_cpp/classes/window.hpp>
#include <godot_cpp/variant/callable_method_pointer.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace framework_test {

using namespace godot;

// What the game pieces below did, in order, across objects.
inline std::vector<std::string> events;

inline void record(const std::string &event) {
    events.push_back(event);
}

// A player as a game would write one: a node that implements the player interface.
class TestPlayer : public Node3D, public IPlayer {
    GDCLASS(TestPlayer, Node3D)

public:
    PlayerInput *input = nullptr;
    std::vector<Transform3D> placements;
    std::vector<float> accelerations;
    bool loses_node = false; // to_node() gives null, as a broken implementation would

    void set_player_input(PlayerInput *value) override {
        input = value;
        input->add_binding(ActionBinding("accelerate", callable_mp(this, &TestPlayer::on_accelerate)));
        record("input");
    }
    Node *to_node() override { return loses_node ? nullptr : this; }
    void place_at(const Transform3D &transform) override {
        set_global_transform(transform);
        placements.push_back(transform);
        record("placed");
    }
    void on_accelerate(const Ref<InputEvent> &, float value) { accelerations.push_back(value); }

protected:
    static void _bind_methods() {}
};

// A mode that reports when it starts and ends.
class TrackedMode : public GameMode {
    GDCLASS(TrackedMode, GameMode)

public:
    void on_start() override { record("start"); }
    void on_end() override { record("end"); }

protected:
    static void _bind_methods() {}
};

// A level that reports when it enters the tree.
class TrackedLevel : public Level3D {
    GDCLASS(TrackedLevel, Level3D)

public:
    void _enter_tree() override { record("level"); }

protected:
    static void _bind_methods() {}
};

// Listens to the root's signals and to one input action.
class RootWatcher : public Node {
    GDCLASS(RootWatcher, Node)

public:
    GameRoot3D *root = nullptr;
    std::vector<PlayerInput *> connected_inputs;

    void watch(GameRoot3D *value) {
        root = value;
        root->connect("player_connected", callable_mp(this, &RootWatcher::on_player_connected));
        root->connect("player_spawned", callable_mp(this, &RootWatcher::on_player_spawned));
    }
    void on_player_connected(PlayerInput *input) {
        connected_inputs.push_back(input);
        record(root->is_inside_tree() && !root->is_node_ready() ? "connected while entering" : "connected");
    }
    void on_player_spawned(Node *node) {
        const IPlayer *player = dynamic_cast<IPlayer *>(node);
        record("spawned in slot " + std::to_string(player != nullptr ? player->get_player_id() : 0) +
               (node->is_inside_tree() ? " in tree" : ""));
    }
    void on_action(const Ref<InputEvent> &, float) { record("action"); }

protected:
    static void _bind_methods() {}
};

inline void register_test_classes() {
    register_once<TestPlayer>();
    register_once<TrackedMode>();
    register_once<TrackedLevel>();
    register_once<RootWatcher>();
}

// Packs the tree below `root` the engine's way and frees the template.
inline Ref<PackedScene> pack_scene(Node *root, const String &path = "") {
    for (int32_t i = 0; i < root->get_child_count(); i++) {
        root->get_child(i)->set_owner(root);
    }
    Ref<PackedScene> scene;
    scene.instantiate();
    scene->pack(root);
    memdelete(root);
    if (!path.is_empty()) {
        scene->take_over_path(path);
    }
    return scene;
}

inline Ref<PackedScene> node_scene(const StringName &root_class, const String &path = "",
                                   const Transform3D &transform = Transform3D()) {
    Node *root = Object::cast_to<Node>(ClassDB::instantiate(root_class));
    root->set_name("Scene");
    if (Node3D *spatial = Object::cast_to<Node3D>(root)) {
        spatial->set_transform(transform);
    }
    return pack_scene(root, path);
}

inline Ref<GameMode> tracked_mode(const Ref<PackedScene> &player_scene) {
    Ref<TrackedMode> mode;
    mode.instantiate();
    mode->set_player_scene(player_scene);
    Ref<GameState> state;
    state.instantiate();
    state->set_name("initial");
    mode->set_game_state(state);
    return mode;
}

// Spawn point i is named "Spawn<i>" and stands at spawn_origins[i].
inline Ref<PackedScene> level_scene(const std::vector<Vector3> &spawn_origins, const Ref<GameMode> &prototype,
                                    const String &path = "") {
    Level3D *level = memnew(TrackedLevel);
    level->set_name("Level");
    level->set_game_mode_prototype(prototype);
    for (size_t i = 0; i < spawn_origins.size(); i++) {
        SpawnPoint3D *point = memnew(SpawnPoint3D);
        point->set_name(String("Spawn") + itos(int64_t(i)));
        point->set_position(spawn_origins[i]);
        level->add_child(point);
    }
    return pack_scene(level, path);
}

inline TestPlayer *player_in_slot(GameRoot3D *root, int64_t index) {
    const Vector<IPlayer *> players = root->get_players();
    return index < players.size() ? dynamic_cast<TestPlayer *>(players[index]) : nullptr;
}

inline std::vector<Level3D *> levels_under(Node *parent) {
    std::vector<Level3D *> levels;
    for (int32_t i = 0; i < parent->get_child_count(); i++) {
        if (Level3D *level = Object::cast_to<Level3D>(parent->get_child(i))) {
            levels.push_back(level);
        }
    }
    return levels;
}

inline bool is_alive(uint64_t instance_id) {
    return ObjectDB::get_instance(instance_id) != nullptr;
}

inline void add_actions(const std::vector<const char *> &actions) {
    for (const char *action : actions) {
        InputMap::get_singleton()->add_action(action);
    }
}

// A runtime with the extension loaded and the test classes registered; the log is not echoed.
// The main root is made first, so its generator is the runtime's first one.
class FrameworkTest : public ::testing::Test {
protected:
    // Chosen so that the placements the tests check fall on different spawn points.
    static constexpr uint64_t SEED = 13;

    std::unique_ptr<engine::Runtime> runtime;
    GameRoot3D *root = nullptr;
    RootWatcher *watcher = nullptr;

    void start_runtime() {
        engine::RuntimeOptions options;
        options.seed = SEED;
        runtime = std::make_unique<engine::Runtime>(options);
        runtime->set_echo(false);
        ASSERT_TRUE(runtime->load_extension(&rovanel_library_init));
        register_test_classes();
        add_actions({"accelerate"});
        events.clear();
        root = memnew(GameRoot3D);
        root->set_name("Main");
        watcher = memnew(RootWatcher);
        watcher->watch(root);
    }

    // The main scene: the root, booting into `first_level`.
    void start_main(const Ref<PackedScene> &first_level) {
        root->set_first_boot_level(first_level);
        runtime->root()->add_child(root);
    }

    void SetUp() override { start_runtime(); }
    void TearDown() override {
        memdelete(watcher);
        if (root->get_parent() == nullptr) {
            memdelete(root);
        }
        runtime.reset();
    }
};

// The first draws of the first generator a runtime with this seed creates, as the root's is.
inline std::vector<uint32_t> first_generator_draws(uint64_t seed, int count) {
    engine::RuntimeOptions options;
    options.seed = seed;
    engine::Runtime runtime(options);
    EXPECT_TRUE(runtime.load_extension(&rovanel_library_init));
    RandomNumberGenerator generator;
    std::vector<uint32_t> draws;
    for (int i = 0; i < count; i++) {
        draws.push_back(generator.randi());
    }
    return draws;
}

} // namespace framework_test
