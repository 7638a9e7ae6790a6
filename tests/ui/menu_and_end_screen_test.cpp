// The main menu and the end screen: their buttons, what they load, and scenes that lack parts.

#include "flow/flow_scenes.h"

#include "support/log_matchers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace godot;

namespace {

// Each test gets its own runtime with the extension loaded and a set of scenes to boot from. A
// test boots a level, presses buttons by node path, then iterates so that queued deletions are
// carried out before the tree is checked.
class Screens : public ::testing::Test {
protected:
    // Declared before `game`, so it is destroyed after it and is still there while the scenes go.
    engine::Runtime runtime;
    std::unique_ptr<flow::Game> game;
    GameRoot3D *root = nullptr;

    void SetUp() override {
        runtime.set_echo(false);
        // A failed load ends SetUp here, and gtest then skips the test body, which would find
        // `game` null.
        ASSERT_TRUE(runtime.load_extension(&rovanel_library_init));
        flow::map_driving_actions();
        game = std::make_unique<flow::Game>();
    }

    void boot(const Ref<PackedScene> &level) {
        root = start_game(runtime, level);
        runtime.iterate();
    }

    int levels() { return level_count(root); }
    Node *find(const char *path) { return runtime.root()->get_node_or_null(path); }
};

// Both presses come without a frame between them, so the second still finds its button in the tree
// and is delivered. The first press alone must decide which level follows, and only one level may
// be loaded.
TEST_F(Screens, ASecondPressBeforeTheEndScreenIsGoneDoesNothing) {
    const char *const presses[][2] = {
        {"RestartButton", "RestartButton"},
        {"RestartButton", "MainMenuButton"},
        {"MainMenuButton", "RestartButton"},
    };
    for (const auto &pair : presses) {
        SCOPED_TRACE(std::string(pair[0]) + " then " + pair[1]);
        boot(game->end_screen);
        const std::string screen = "/root/Game/EndScreenLevel/EndScreen/";
        EXPECT_TRUE(runtime.press_button((screen + pair[0]).c_str()));
        EXPECT_TRUE(runtime.press_button((screen + pair[1]).c_str()));
        runtime.iterate();
        EXPECT_EQ(levels(), 1);
        const bool restarted = std::string(pair[0]) == "RestartButton";
        EXPECT_EQ(find("/root/Game/GameLevel") != nullptr, restarted);
        EXPECT_EQ(find("/root/Game/MainMenu") != nullptr, !restarted);
        // The next pair boots under the same /root/Game path, so this game has to be gone first;
        // the iteration carries out the queued deletion.
        root->queue_free();
        runtime.iterate();
    }
}

// Scenes that lack a button, the controls screen or the end screen's owner still run.
TEST_F(Screens, ScreensWithoutTheirPartsDoNoHarm) {
    const struct {
        const char *name;
        const char *missing;
        const char *press;
        std::vector<std::string> errors;
    } cases[] = {
        {"menu without a start button",
         "StartButton",
         "ControlsButton",
         {"Node not found: \"StartButton\" (relative to \"/root/Game/MainMenu/MenuUI\")."}},
        {"menu without a controls button",
         "ControlsButton",
         "StartButton",
         {"Node not found: \"ControlsButton\" (relative to \"/root/Game/MainMenu/MenuUI\")."}},
        {"menu without a controls screen",
         "ControlsScreen",
         "ControlsButton",
         {"Node not found: \"ControlsScreen\" (relative to \"/root/Game/MainMenu/MenuUI\")."}},
        {"end screen without a restart button",
         "RestartButton",
         "MainMenuButton",
         {"Node not found: \"RestartButton\" (relative to \"/root/Game/EndScreenLevel/EndScreen\")."}},
        {"end screen without a main menu button",
         "MainMenuButton",
         "RestartButton",
         {"Node not found: \"MainMenuButton\" (relative to \"/root/Game/EndScreenLevel/EndScreen\")."}},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        runtime.clear_log();
        // True only if the name starts with "menu". A plain search would also match "end screen
        // without a main menu button" and pick the wrong scene.
        const bool menu = std::string(row.name).rfind("menu", 0) == 0;
        Node *level = (menu ? game->menu : game->end_screen)->instantiate();
        Node *screen = level->get_child(0);
        Node *missing = screen->get_node_or_null(row.missing);
        // The part is taken out before the level is packed again, so the booted scene lacks it
        // from the start and its lookup fails as the screen sets itself up.
        screen->remove_child(missing);
        memdelete(missing);
        boot(pack_scene(level));
        const std::string path =
            std::string(menu ? "/root/Game/MainMenu/MenuUI/" : "/root/Game/EndScreenLevel/EndScreen/");
        EXPECT_TRUE(runtime.press_button((path + row.press).c_str()));
        runtime.iterate();
        // Comparing the whole list also rules out further errors, such as one from the press of
        // the remaining button.
        EXPECT_EQ(error_texts(runtime), row.errors);
        EXPECT_EQ(levels(), 1);
        root->queue_free();
        runtime.iterate();
    }
}

TEST_F(Screens, AnEndScreenWithoutAnOwnerRestartsNothing) {
    boot(make_level_scene(Ref<GameMode>(), "Empty"));
    // Built by hand and attached with add_child alone, so its owner stays null, unlike that of a
    // node instantiated from a packed scene.
    EndScreen *screen = memnew(EndScreen);
    screen->set_name("LooseEndScreen");
    screen->set_game_scene(game->game);
    flow::add_buttons(screen, {"RestartButton", "MainMenuButton"});
    root->add_child(screen);
    runtime.iterate();
    EXPECT_TRUE(runtime.press_button("/root/Game/LooseEndScreen/RestartButton"));
    runtime.iterate();
    EXPECT_EQ(levels(), 1);
    EXPECT_NE(find("/root/Game/Empty"), nullptr);
    EXPECT_EQ(error_texts(runtime), std::vector<std::string>());
}

TEST_F(Screens, PressesGoOnlyToVisibleEnabledButtons) {
    boot(game->menu);
    Button *start = Object::cast_to<Button>(find("/root/Game/MainMenu/MenuUI/StartButton"));
    start->set_disabled(true);
    EXPECT_FALSE(runtime.press_button("/root/Game/MainMenu/MenuUI/StartButton"));
    // Enabled again before it is hidden, so that the second refusal can come only from visibility.
    start->set_disabled(false);
    start->set_visible(false);
    EXPECT_FALSE(runtime.press_button("/root/Game/MainMenu/MenuUI/StartButton"));
    EXPECT_FALSE(runtime.press_button("/root/Game/MainMenu/MenuUI/NoSuchButton"));
    runtime.iterate();
    EXPECT_NE(find("/root/Game/MainMenu"), nullptr);
    EXPECT_EQ(find("/root/Game/GameLevel"), nullptr);
}

} // namespace
