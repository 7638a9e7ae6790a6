// A whole game through the runtime only: frames, input actions and button presses.

#include "flow/flow_scenes.h"

#include "support/log_matchers.h"
#include "support/register_once.h"

#include <godot_cpp/core/object.hpp>

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace godot;

namespace {

// Records what the door was doing when the last key left the tree.
class KeyExitWatcher : public Node {
    GDCLASS(KeyExitWatcher, Node)

public:
    // Must be set before the watched key leaves the tree, because on_key_exiting() uses it without
    // a null check.
    AnimationPlayer *door_player = nullptr;
    bool key_left = false;
    bool door_was_opening = false;

    // Runs on the key's tree_exiting signal and stores a snapshot of the door at that moment. The
    // test reads the flags a frame or more later, when the animation may have moved on.
    void on_key_exiting() {
        key_left = true;
        door_was_opening = door_player->is_playing() && door_player->get_current_animation() == String("open");
    }

protected:
    static void _bind_methods() {}
};

// Boots the whole game into its menu before the test body. The runtime is declared before the
// game, so it is destroyed after it.
class MenuToEnd : public ::testing::Test {
protected:
    engine::Runtime runtime;
    std::unique_ptr<flow::Game> game;
    GameRoot3D *root = nullptr;

    void SetUp() override {
        runtime.set_echo(false);
        // A failure here leaves SetUp() and keeps the test body from running, so the lines below
        // can rely on the extension's classes.
        ASSERT_TRUE(runtime.load_extension(&rovanel_library_init));
        register_once<KeyExitWatcher>();
        flow::map_driving_actions();
        game = std::make_unique<flow::Game>();
        root = start_game(runtime, game->menu);
        runtime.iterate();
    }

    // An error logged at any point of the test fails it, even when the expectations in the body
    // held.
    void TearDown() override { EXPECT_EQ(error_texts(runtime), std::vector<std::string>()); }

    // Gives null both for a missing node and for one of another class. Checks that something is
    // gone therefore mostly ask for plain Node, which a leftover of another class cannot slip
    // past.
    template <class T> T *find(const char *path) { return Object::cast_to<T>(runtime.root()->get_node_or_null(path)); }

    // Asked anew each time instead of being kept, since the current mode is dropped at the end
    // screen and replaced on restart.
    Ref<KeyHuntGameMode> mode() { return KeyHuntGameMode::get_current(); }

    // Drives ahead, steering back onto the line when the car drifts, until `done` holds.
    template <class Condition> bool drive_until(Condition done) {
        runtime.press_action("accelerate");
        const bool reached = flow::iterate_until(
            runtime,
            [this, &done] {
                // The polled condition doubles as the steering hook: the car is corrected first,
                // then done() is asked.
                keep_on_line();
                return done();
            },
            60 * 20);
        // Released whether or not the goal was reached, so that the next drive does not start with
        // actions still held.
        runtime.release_action("accelerate");
        release_steering();
        return reached;
    }

    // Validity comes first because there is no current mode once the end screen is up.
    bool all_keys_found() { return mode().is_valid() && mode()->get_keys_found() == 3; }
    bool at_the_end_screen() { return find<EndScreen>("/root/Game/EndScreenLevel/EndScreen") != nullptr; }

    void keep_on_line() {
        CarPlayer *car = find<CarPlayer>("/root/Game/Car");
        if (car == nullptr) {
            return;
        }
        // The line to follow is x = 0, where the car also spawns.
        const float off_line = car->get_global_position().x;
        // Starting from neutral means that only one direction is ever held. At x = 0.5 the car
        // gets steer_right; back at 0.1 neither branch runs and it rolls straight.
        release_steering();
        // The car's left is +X: steer right when it has drifted left.
        if (off_line > 0.2f) {
            runtime.press_action("steer_right");
        } else if (off_line < -0.2f) {
            runtime.press_action("steer_left");
        }
    }

    void release_steering() {
        runtime.release_action("steer_left");
        runtime.release_action("steer_right");
    }
};

TEST_F(MenuToEnd, FromTheMenuThroughAGameToTheEndScreenAndBack) {
    Button *start = find<Button>("/root/Game/MainMenu/MenuUI/StartButton");
    Control *controls_screen = find<Control>("/root/Game/MainMenu/MenuUI/ControlsScreen");
    ASSERT_NE(start, nullptr);
    ASSERT_NE(controls_screen, nullptr);
    EXPECT_TRUE(start->has_focus());
    EXPECT_FALSE(controls_screen->is_visible());
    // Two presses, because the button has to show the screen and not toggle it: a toggle would
    // hide it again on the second.
    for (int press = 0; press < 2; press++) {
        EXPECT_TRUE(runtime.press_button("/root/Game/MainMenu/MenuUI/ControlsButton"));
        EXPECT_TRUE(controls_screen->is_visible());
    }

    EXPECT_TRUE(runtime.press_button("/root/Game/MainMenu/MenuUI/StartButton"));
    runtime.iterate();
    EXPECT_EQ(find<Node>("/root/Game/MainMenu"), nullptr);
    CarPlayer *car = find<CarPlayer>("/root/Game/Car");
    ASSERT_NE(car, nullptr);
    EXPECT_TRUE(car->get_global_position().is_equal_approx(Vector3(0.0f, 0.02f, 0.0f)));
    ASSERT_TRUE(mode().is_valid());
    EXPECT_EQ(mode()->get_keys_found(), 0);

    KeyExitWatcher *watcher = memnew(KeyExitWatcher);
    // Added beside the game and not inside a level, so a level change does not take the watcher
    // along.
    runtime.root()->add_child(watcher);
    watcher->door_player = find<AnimationPlayer>("/root/Game/GameLevel/ExitDoor/AnimationPlayer");
    find<Node>("/root/Game/GameLevel/Key3")->connect("tree_exiting",
                                                     callable_mp(watcher, &KeyExitWatcher::on_key_exiting));
    Label *hud = find<Label>("/root/Game/GameLevel/GameUI/DebugInfo");
    ASSERT_NE(hud, nullptr);

    ASSERT_TRUE(drive_until([this] { return all_keys_found(); }));
    // The newest message stands on top, so the text reads backwards from the third key to the
    // first.
    EXPECT_EQ(std::string(hud->get_text().utf8().get_data()),
              "all keys found!!\nTotal keys: 3\nTotal keys: 2\nTotal keys: 1\n");
    runtime.iterate();
    EXPECT_TRUE(watcher->key_left);
    // The door has to start on the count of the third key, before that key is gone from the tree.
    EXPECT_TRUE(watcher->door_was_opening);
    ASSERT_TRUE(drive_until([this] { return at_the_end_screen(); }));
    EXPECT_EQ(mode(), Ref<KeyHuntGameMode>());

    runtime.iterate();
    // Checked one frame after the end screen appears, as the old level may still be there when the
    // new one is first found.
    EXPECT_EQ(find<Node>("/root/Game/GameLevel"), nullptr);
    EXPECT_TRUE(find<Button>("/root/Game/EndScreenLevel/EndScreen/RestartButton")->has_focus());
    EXPECT_TRUE(runtime.press_button("/root/Game/EndScreenLevel/EndScreen/RestartButton"));
    // No frame has run since the press, so the restart must set up the new mode within the press
    // itself, with the count back at 0 and not at 3.
    ASSERT_TRUE(mode().is_valid());
    EXPECT_EQ(mode()->get_keys_found(), 0);
    runtime.iterate();
    EXPECT_EQ(find<Node>("/root/Game/EndScreenLevel"), nullptr);
    EXPECT_NE(find<CarPlayer>("/root/Game/Car"), nullptr);

    ASSERT_TRUE(drive_until([this] { return at_the_end_screen(); }));
    runtime.iterate();
    EXPECT_TRUE(runtime.press_button("/root/Game/EndScreenLevel/EndScreen/MainMenuButton"));
    runtime.iterate();
    EXPECT_NE(find<MenuUI>("/root/Game/MainMenu/MenuUI"), nullptr);
    EXPECT_EQ(find<Node>("/root/Game/EndScreenLevel"), nullptr);
    EXPECT_EQ(find<CarPlayer>("/root/Game/Car"), nullptr);
    EXPECT_EQ(mode(), Ref<KeyHuntGameMode>());
}

} // namespace
