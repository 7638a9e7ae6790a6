/*
 * Tests the key count and its signals, and what ending the game does to the levels under a game
 * root. Signal order is recorded by a small listener connected to a mode that needs no level. The
 * other play tests pack a level around a prototype mode, boot it through a root and then read the
 * mode the root is actually playing. Loading a level takes effect at once but the old one is freed
 * only when the frame ends, so checks are placed on both sides of runtime.iterate().
 */
#include "core/object/class_db_access.h"
#include "objectives/game_levels.h"

#include "extension_entry.h"
#include "key_hunt_game_mode.h"
#include "support/log_matchers.h"
#include "support/register_once.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/ref_counted.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/callable_method_pointer.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace godot;

namespace {

// Writes down the mode's signals in the order they arrive.
class KeyEvents : public RefCounted {
    GDCLASS(KeyEvents, RefCounted)

public:
    std::vector<std::string> events;

    void listen(KeyHuntGameMode *mode) {
        // The handlers are connected through member pointers, so they work without being bound by
        // name in _bind_methods.
        mode->connect("key_found", callable_mp(this, &KeyEvents::on_key_found));
        mode->connect("all_keys_found", callable_mp(this, &KeyEvents::on_all_keys_found));
    }

protected:
    static void _bind_methods() {}

private:
    void on_key_found(int64_t total_found) { events.push_back("key_found " + std::to_string(total_found)); }
    void on_all_keys_found() { events.push_back("all_keys_found"); }
};

class KeyHunt : public ::testing::Test {
protected:
    engine::Runtime runtime;

    void SetUp() override {
        runtime.set_echo(false);
        ASSERT_TRUE(runtime.load_extension(&rovanel_library_init));
        register_once<KeyEvents>();
    }

    // A running game on a level played by a key hunt.
    GameRoot3D *start_key_hunt(Ref<KeyHuntGameMode> &prototype) {
        prototype.instantiate();
        level_scene = make_level_scene(prototype, "Hunt");
        GameRoot3D *root = start_game(runtime, level_scene);
        runtime.iterate();
        return root;
    }

    // The conversion to the narrower Ref is a checked cast: a mode of another class, or none,
    // comes out as a null reference.
    static Ref<KeyHuntGameMode> active_hunt(GameRoot3D *root) { return root->get_game_mode(); }

    // Kept by the fixture so that a test can load the same packed level a second time.
    Ref<PackedScene> level_scene;
};

TEST_F(KeyHunt, SignalsAreDeclaredWithTheirArguments) {
    const MethodInfo *key_found = engine::ClassDBAccess::get_signal("KeyHuntGameMode", "key_found");
    ASSERT_NE(key_found, nullptr);
    ASSERT_EQ(key_found->arguments.size(), 1u);
    EXPECT_EQ(key_found->arguments[0].name, StringName("total_found"));
    EXPECT_EQ(key_found->arguments[0].type, Variant::INT);
    EXPECT_EQ(key_found->arguments[0].usage, uint32_t(PROPERTY_USAGE_DEFAULT));
    const MethodInfo *all_found = engine::ClassDBAccess::get_signal("KeyHuntGameMode", "all_keys_found");
    ASSERT_NE(all_found, nullptr);
    EXPECT_TRUE(all_found->arguments.empty());
    EXPECT_TRUE(engine::ClassDBAccess::get_property_list("KeyHuntGameMode", true).empty())
        << "the count is no property";
}

TEST_F(KeyHunt, EveryKeyIsAnnouncedAndOnlyTheThirdCompletesTheHunt) {
    Ref<KeyHuntGameMode> mode;
    mode.instantiate();
    Ref<KeyEvents> log;
    log.instantiate();
    log->listen(mode.ptr());

    // Each row is the complete log after that many keys. The third key adds two entries, the count
    // before the completion; the fourth adds only its count, so completion is signalled at three
    // and not from three onwards.
    const std::vector<std::vector<std::string>> after_each_key = {
        {"key_found 1"},
        {"key_found 1", "key_found 2"},
        {"key_found 1", "key_found 2", "key_found 3", "all_keys_found"},
        {"key_found 1", "key_found 2", "key_found 3", "all_keys_found", "key_found 4"},
    };
    for (size_t key = 0; key < after_each_key.size(); key++) {
        mode->collect_key();
        EXPECT_EQ(mode->get_keys_found(), int32_t(key + 1));
        EXPECT_EQ(log->events, after_each_key[key]) << "after key " << key + 1;
    }
}

TEST_F(KeyHunt, EveryLoadedLevelStartsAFreshCount) {
    Ref<KeyHuntGameMode> prototype;
    GameRoot3D *root = start_key_hunt(prototype);
    // Holding this reference keeps the first mode alive after its level is replaced, so its count
    // of 2 can still be read below.
    const Ref<KeyHuntGameMode> first = active_hunt(root);
    ASSERT_TRUE(first.is_valid());
    first->collect_key();
    first->collect_key();

    root->load_level(level_scene);
    // No frame is run in between: the new mode has to be current as soon as load_level returns.
    const Ref<KeyHuntGameMode> second = active_hunt(root);
    ASSERT_TRUE(second.is_valid());
    EXPECT_NE(second, first);
    EXPECT_EQ(second->get_keys_found(), 0);
    EXPECT_EQ(first->get_keys_found(), 2);
    EXPECT_EQ(prototype->get_keys_found(), 0) << "the level's prototype is never played";
}

TEST_F(KeyHunt, EndGameReplacesTheLevelsWithTheEndScreen) {
    // The variable is not read again, but it must live through the test: the end screen can be
    // loaded from its path only while this reference holds it.
    const Ref<PackedScene> end_screen = provide_end_screen();
    Ref<KeyHuntGameMode> prototype;
    GameRoot3D *root = start_key_hunt(prototype);
    Node *hunt_level = root->get_node_or_null(NodePath("Hunt"));
    ASSERT_NE(hunt_level, nullptr);
    // The id is kept because the node is freed during the frame. Looking it up later gives null,
    // where the pointer would dangle.
    const uint64_t hunt_level_id = hunt_level->get_instance_id();

    KeyHuntGameMode::end_game();
    EXPECT_TRUE(root->get_game_mode().is_null()) << "the end screen brings no mode";
    EXPECT_NE(ObjectDB::get_instance(hunt_level_id), nullptr) << "the old level goes only at the end of the frame";

    runtime.iterate();
    EXPECT_EQ(ObjectDB::get_instance(hunt_level_id), nullptr);
    EXPECT_NE(root->get_node_or_null(NodePath("EndScreen")), nullptr);
    EXPECT_EQ(level_count(root), 1);
    EXPECT_TRUE(error_texts(runtime).empty());
}

TEST_F(KeyHunt, EndingTwiceInOneFrameLeavesOneEndScreen) {
    const Ref<PackedScene> end_screen = provide_end_screen();
    Ref<KeyHuntGameMode> prototype;
    GameRoot3D *root = start_key_hunt(prototype);

    KeyHuntGameMode::end_game();
    KeyHuntGameMode::end_game();
    // The three are the hunt level, still waiting to be freed, and one end screen from each call.
    EXPECT_EQ(level_count(root), 3) << "both end screens are loaded before the frame ends";
    runtime.iterate();
    // The first end screen is replaced by the second just as the hunt level was, so one remains.
    EXPECT_EQ(level_count(root), 1);
    EXPECT_TRUE(error_texts(runtime).empty());
}

TEST_F(KeyHunt, MissingEndScreenIsReportedByTheLoaderAndTheRoot) {
    Ref<KeyHuntGameMode> prototype;
    GameRoot3D *root = start_key_hunt(prototype);

    // No end screen is provided in this test, so there is nothing to load under its path.
    KeyHuntGameMode::end_game();
    runtime.iterate();
    const std::vector<std::string> errors = error_texts(runtime);
    // The loader may log more than one error, so only the minimum count and the last message, the
    // root's, are fixed.
    ASSERT_GE(errors.size(), 2u) << "the loader's error, then the root's";
    EXPECT_EQ(errors.back(), "Can't load level from invalid packed scene");
    // The hunt level goes even though nothing could take its place, and its mode goes with it.
    EXPECT_EQ(level_count(root), 0);
    EXPECT_TRUE(root->get_game_mode().is_null());
}

TEST_F(KeyHunt, EndGameWithoutARootDoesNothing) {
    const Ref<PackedScene> end_screen = provide_end_screen();
    // The call is static and finds the root by itself; with none started it must neither log nor
    // add a node.
    KeyHuntGameMode::end_game();
    runtime.iterate();
    EXPECT_TRUE(runtime.log().empty());
    EXPECT_EQ(runtime.root()->get_child_count(), 0);
}

} // namespace
