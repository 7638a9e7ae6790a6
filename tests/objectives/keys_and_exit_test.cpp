// Keys, the exit door and trigger, and the HUD, in a key-hunt level run by the root.

#include "flow/flow_scenes.h"

#include "support/log_matchers.h"

#include <godot_cpp/classes/static_body3d.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace godot;

namespace {

// The path follows from the names given in start_game ("Game") and start ("GameLevel"); renaming
// either breaks the lookups below.
const char *const LEVEL = "/root/Game/GameLevel";

class KeysAndExit : public ::testing::Test {
protected:
    engine::Runtime runtime;
    // Held for the whole test so that the end screen stays loadable from its path.
    Ref<PackedScene> end_screen;
    GameRoot3D *root = nullptr;

    void SetUp() override {
        runtime.set_echo(false);
        ASSERT_TRUE(runtime.load_extension(&rovanel_library_init));
        end_screen = provide_end_screen();
    }

    // Boots a level built by `build` on an empty Level3D played by `prototype`.
    template <class Build> void start(const Ref<GameMode> &prototype, Build build) {
        Level3D *level = memnew(Level3D);
        level->set_name("GameLevel");
        level->set_game_mode_prototype(prototype);
        // Nodes must be added before packing, which saves only what is in the tree at that moment.
        // Packing then frees this tree, so pointers taken inside `build` are dead afterwards and
        // tests look nodes up by path in the running copy.
        build(level);
        root = start_game(runtime, pack_scene(level));
        runtime.iterate();
    }

    static Ref<KeyHuntGameMode> key_hunt() {
        Ref<KeyHuntGameMode> mode;
        mode.instantiate();
        return mode;
    }

    Node *level() { return runtime.root()->get_node_or_null(LEVEL); }

    // A car of the player's class standing at `position`, outside any level.
    CarPlayer *add_car(const Vector3 &position) {
        Node *car = flow::car_scene()->instantiate();
        // The position is set before the car enters the tree, so it never stands at the origin
        // first and touches an area there.
        Object::cast_to<Node3D>(car)->set_position(position);
        level()->add_child(car);
        return Object::cast_to<CarPlayer>(car);
    }

    void add_body(const Vector3 &position) {
        StaticBody3D *body = flow::add_named<StaticBody3D>(level(), "Enemy");
        body->set_position(position);
        rig::add_box_shape(body, "Shape", Vector3(1.0f, 1.0f, 1.0f), Vector3());
    }

    bool ended() { return runtime.root()->get_node_or_null("/root/Game/EndScreen") != nullptr; }
};

TEST_F(KeysAndExit, AKeyCountsOnceForThePlayersCarOnly) {
    start(key_hunt(), [](Level3D *level) {
        flow::add_area<KeyPickup>(level, "Key", Vector3(0.0f, 0.0f, 0.0f), 2.0f);
        flow::add_area<KeyPickup>(level, "OtherKey", Vector3(50.0f, 0.0f, 0.0f), 2.0f);
    });
    add_body(Vector3(50.0f, 0.0f, 0.0f));
    // Two cars stand half a unit either side of Key, so both can reach it, yet it counts once. The
    // static body placed on OtherKey must leave that one lying.
    add_car(Vector3(0.5f, 0.0f, 0.0f));
    add_car(Vector3(-0.5f, 0.0f, 0.0f));
    // Areas notice bodies during physics steps, so a few frames have to pass before the results
    // are read.
    runtime.iterate(3);

    EXPECT_EQ(KeyHuntGameMode::get_current()->get_keys_found(), 1);
    EXPECT_EQ(runtime.root()->get_node_or_null("/root/Game/GameLevel/Key"), nullptr);
    EXPECT_NE(runtime.root()->get_node_or_null("/root/Game/GameLevel/OtherKey"), nullptr);
}

TEST_F(KeysAndExit, TheExitEndsTheGameForAnyBodyWithExactlyThreeKeys) {
    const struct {
        int keys;
        bool car;
        bool ends;
    } cases[] = {{2, true, false}, {3, true, true}, {3, false, true}, {4, true, false}};
    for (const auto &row : cases) {
        SCOPED_TRACE(std::to_string(row.keys) + (row.car ? " keys, car" : " keys, other body"));
        start(key_hunt(), [](Level3D *level) {
            flow::add_area<ExitTrigger>(level, "ExitTrigger", Vector3(0.0f, 0.0f, 0.0f), 2.0f);
        });
        // The keys are collected before any body is added, so the count is already final when the
        // trigger is touched.
        for (int key = 0; key < row.keys; key++) {
            KeyHuntGameMode::get_current()->collect_key();
        }
        if (row.car) {
            add_car(Vector3());
        } else {
            add_body(Vector3());
        }
        runtime.iterate(3);
        EXPECT_EQ(ended(), row.ends);
        // The old root has to be gone before the next row starts. Two siblings cannot share the
        // name Game, so a new root added beside it would be renamed and the fixed paths would miss
        // it.
        root->queue_free();
        runtime.iterate();
    }
}

TEST_F(KeysAndExit, TheHudWritesEachFindOnTopOfTheScenesText) {
    start(key_hunt(), [](Level3D *level) {
        // The inner call returns the GameUI, which becomes the label's parent.
        flow::add_named<Label>(flow::add_named<GameUI>(level, "GameUI"), "DebugInfo")->set_text("Find the keys");
    });
    Label *label = Object::cast_to<Label>(runtime.root()->get_node_or_null("/root/Game/GameLevel/GameUI/DebugInfo"));
    ASSERT_NE(label, nullptr);
    for (int key = 0; key < 12; key++) {
        KeyHuntGameMode::get_current()->collect_key();
    }
    std::string expected;
    // New lines go on top, so the expected text is built from the newest find down to the oldest.
    for (int count = 12; count >= 1; count--) {
        expected += "Total keys: " + std::to_string(count) + "\n";
        // The completion message follows the third count and is therefore written above it. Read
        // downwards, the text goes "Total keys: 4", "all keys found!!", "Total keys: 3".
        if (count == 4) {
            expected += "all keys found!!\n";
        }
    }
    expected += "Find the keys";
    EXPECT_EQ(std::string(label->get_text().utf8().get_data()), expected);
}

// Without what they look for, or without a key hunt to play by, the pieces keep the level running.
TEST_F(KeysAndExit, PiecesWithoutTheirPartsOrAKeyHuntDoNoHarm) {
    enum class Mode { KeysAndExit, OtherKind, None };
    // The errors are listed in the order they are logged and compared as a whole, so a row with an
    // empty list allows none at all.
    const struct {
        const char *name;
        Mode mode;
        bool with_parts;
        std::vector<std::string> errors;
    } cases[] = {
        {"door and hud without their parts",
         Mode::KeysAndExit,
         false,
         {"Node not found: \"AnimationPlayer\" (relative to \"/root/Game/GameLevel/ExitDoor\").",
          "Node not found: \"DebugInfo\" (relative to \"/root/Game/GameLevel/GameUI\").", "failed to find debuginfo"}},
        {"another kind of mode", Mode::OtherKind, true, {}},
        {"no mode", Mode::None, true, {}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        // The rows share one runtime, and errors left from an earlier row would spoil the
        // comparison at the end.
        runtime.clear_log();
        Ref<GameMode> mode;
        if (row.mode == Mode::KeysAndExit) {
            mode = key_hunt();
        } else if (row.mode == Mode::OtherKind) {
            // This makes a plain GameMode, which is not a key hunt. In the last row the reference
            // stays null and the level has no mode.
            mode.instantiate();
        }
        const bool with_parts = row.with_parts;
        start(mode, [with_parts](Level3D *level) {
            // The key lies 20 units from the exit, so the first car can take it without touching
            // the trigger.
            flow::add_area<KeyPickup>(level, "Key", Vector3(20.0f, 0.0f, 0.0f), 2.0f);
            flow::add_area<ExitTrigger>(level, "ExitTrigger", Vector3(), 2.0f);
            ExitDoor *door = flow::add_named<ExitDoor>(level, "ExitDoor");
            GameUI *hud = flow::add_named<GameUI>(level, "GameUI");
            if (with_parts) {
                flow::add_animation_player(door, "open", 0.5);
                flow::add_named<Label>(hud, "DebugInfo");
            }
        });
        // Only this row has a key hunt to count with. Two keys here and one from the car make
        // exactly the three that the exit asks for.
        if (row.mode == Mode::KeysAndExit) {
            KeyHuntGameMode::get_current()->collect_key();
            KeyHuntGameMode::get_current()->collect_key();
        }
        // The third key, found by the car: the door opens and the HUD writes, with what they have.
        add_car(Vector3(20.0f, 0.0f, 0.0f));
        runtime.iterate(3);
        // The key disappears in every row, even where no key hunt counts it.
        EXPECT_EQ(runtime.root()->get_node_or_null("/root/Game/GameLevel/Key"), nullptr);
        add_car(Vector3());
        runtime.iterate(3);
        // In the other two rows a car touches the exit as well, but the level has to keep running.
        EXPECT_EQ(ended(), row.mode == Mode::KeysAndExit);
        EXPECT_EQ(error_texts(runtime), row.errors);
        root->queue_free();
        runtime.iterate();
    }
}

} // namespace
