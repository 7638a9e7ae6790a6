/*
 * Checks keyframe animation from stored tracks up to playback in a running scene tree. Most
 * playback tests let the fixture build a scene in which a player moves a door, then step the
 * runtime by frames or advance the player by hand, and compare the playback position, the door's
 * height and the recorded signals. Other tests work on an animation or a library directly, without
 * a scene. The runtime's log is shared state: the fixture's destructor fails on leftover errors,
 * so a test that provokes errors must compare and then clear them.
 */
#include "support/log_matchers.h"
#include "support/register_once.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/animation.hpp>
#include <godot_cpp/classes/animation_library.hpp>
#include <godot_cpp/classes/animation_player.hpp>
#include <godot_cpp/classes/node3d.hpp>
#include <godot_cpp/classes/window.hpp>
#include <godot_cpp/core/class_db.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

using namespace godot;

namespace {

// The runtime steps at 60 frames per second, so n moving frames advance playback by n * FRAME at
// normal speed.
constexpr double FRAME = 1.0 / 60.0;

// The binding's playback times are doubles.
static_assert(std::is_same_v<decltype(std::declval<AnimationPlayer &>().get_current_animation_position()), double>);
static_assert(std::is_same_v<decltype(std::declval<AnimationPlayer &>().get_current_animation_length()), double>);

// The buffer from utf8() is a temporary that lives until the end of the statement, so the
// characters are copied into the returned string before it goes.
std::string text(const String &p_string) {
    return p_string.utf8().get_data();
}

// The fold over the comma operator pushes the values from left to right, so the array keeps the
// argument order. Values of different types can be mixed because each becomes a Variant.
template <class... Args> Array array_of(const Args &...p_values) {
    Array array;
    (array.push_back(Variant(p_values)), ...);
    return array;
}

std::vector<std::string> texts(const Array &p_names) {
    std::vector<std::string> result;
    for (int64_t i = 0; i < p_names.size(); i++) {
        result.push_back(text(p_names[i]));
    }
    return result;
}

// Writes the player's signals as "started open", "finished open".
class SignalLog : public Object {
public:
    std::vector<std::string> lines;

    // The signals call straight into this object, so a test can compare lines right after play()
    // without running a frame. Call it before the player enters the tree, or the start made by
    // autoplay is missed.
    void watch(AnimationPlayer *p_player) {
        p_player->connect("animation_started", callable_mp(this, &SignalLog::on_started));
        p_player->connect("animation_finished", callable_mp(this, &SignalLog::on_finished));
    }
    void on_started(const StringName &p_name) { lines.push_back("started " + text(p_name)); }
    void on_finished(const StringName &p_name) { lines.push_back("finished " + text(p_name)); }
};

// Notes the door's height at each _process, to show where in the frame the player moves it.
class HeightProbe : public Node {
    // The class has to be registered before an instance is made, or the engine cannot call its
    // _process. The test that uses it calls register_once first.
    GDCLASS(HeightProbe, Node)

public:
    // Must be set before the first frame runs, because _process reads the door without checking
    // for null.
    Node3D *door = nullptr;
    std::vector<float> heights;

    void _process(double) override { heights.push_back(door->get_position().y); }

protected:
    static void _bind_methods() {}
};

// One value track: the door rises from 0 to 2 over the animation's second.
Ref<Animation> make_rise(double p_length = 1, Animation::LoopMode p_loop = Animation::LOOP_NONE) {
    Ref<Animation> animation;
    animation.instantiate();
    animation->set_length(p_length);
    animation->set_loop_mode(p_loop);
    const int32_t track = animation->add_track(Animation::TYPE_VALUE);
    // The path is resolved from the player's root node, which is its parent by default. Here that
    // is Scene, so the track finds the sibling named Door.
    animation->track_set_path(track, NodePath("Door:position"));
    animation->track_insert_key(track, 0, Vector3(0, 0, 0));
    // The last key sits at the animation's end, so the height is 2 * time / length: at 0.5 s of a
    // one-second rise the door is at 1.
    animation->track_insert_key(track, p_length, Vector3(0, 2, 0));
    return animation;
}

Ref<AnimationLibrary> make_library(const std::vector<std::pair<const char *, Ref<Animation>>> &p_animations) {
    Ref<AnimationLibrary> library;
    library.instantiate();
    for (const auto &[name, animation] : p_animations) {
        // The library keeps a reference to the same Animation object, so a later change to it,
        // such as a new loop mode, also shows in playback.
        library->add_animation(name, animation);
    }
    return library;
}

// A scene under the root: Scene with Player (an AnimationPlayer whose root node is Scene) and Door.
class AnimationTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
    // Once build() has put the scene under the root, the tree owns it, and the player and the door
    // are freed with it as its children. With p_enter false the test has to add the scene itself.
    Node *scene = nullptr;
    AnimationPlayer *player = nullptr;
    Node3D *door = nullptr;
    SignalLog signals;

    AnimationTest() { runtime.set_echo(false); }

    // The message after << is evaluated only when the expectation fails, so front() is not called
    // on an empty list.
    ~AnimationTest() override { EXPECT_TRUE(error_texts(runtime).empty()) << error_texts(runtime).front(); }

    // Builds the scene with the default library "open" and "fx/blink"; enters it unless told not to.
    void build(const char *p_autoplay = "", bool p_enter = true) {
        scene = memnew(Node);
        scene->set_name("Scene");
        player = memnew(AnimationPlayer);
        player->set_name("Player");
        door = memnew(Node3D);
        door->set_name("Door");
        // A place that no key of the test animations holds, so a test can tell whether the start
        // has been applied.
        door->set_position(Vector3(5, 5, 5));
        scene->add_child(player);
        scene->add_child(door);
        // Animations in the library with the empty name are reached by their bare name, those in
        // "fx" as "fx/blink".
        player->add_animation_library("", make_library({{"open", make_rise()}}));
        player->add_animation_library("fx", make_library({{"blink", make_rise(0.5, Animation::LOOP_LINEAR)}}));
        // Autoplay is read when the player becomes ready, so it has to be set before the scene
        // enters the tree below.
        player->set_autoplay(p_autoplay);
        signals.watch(player);
        if (p_enter) {
            runtime.root()->add_child(scene);
        }
    }

    // Needs a current animation: without one the player logs an error and gives zero, and that
    // error would fail the fixture's destructor.
    double position() const { return player->get_current_animation_position(); }
};

TEST_F(AnimationTest, PlayStartsFromZeroAndTheFirstFrameAppliesTheStart) {
    build();
    player->play("open");
    EXPECT_TRUE(player->is_playing());
    EXPECT_EQ(text(player->get_current_animation()), "open");
    EXPECT_EQ(signals.lines, std::vector<std::string>{"started open"});
    // The first processing after play sets the start without moving on, as in the engine.
    runtime.iterate(1);
    EXPECT_DOUBLE_EQ(position(), 0);
    EXPECT_TRUE(door->get_position().is_equal_approx(Vector3(0, 0, 0)));
    // Thirty moving frames are 0.5 s, where the door is halfway up at height 1.
    runtime.iterate(30);
    EXPECT_NEAR(position(), 0.5, 1e-9);
    EXPECT_TRUE(door->get_position().is_equal_approx(Vector3(0, 1, 0)));
}

TEST_F(AnimationTest, PlayingTheAssignedAnimationAgainResumesItUnlessItHasEnded) {
    build();
    struct Case {
        const char *what;
        void (*between)(AnimationPlayer *);
        const char *replay;
        double expected;
    };
    // The empty replay name stands for the assigned animation. The stopped case and the switch to
    // another animation must begin at zero although 0.25 had been reached.
    const Case cases[] = {
        {"again while playing", [](AnimationPlayer *) {}, "open", 0.25},
        {"with no name after pause", [](AnimationPlayer *p_player) { p_player->pause(); }, "", 0.25},
        {"after stop", [](AnimationPlayer *p_player) { p_player->stop(); }, "open", 0},
        {"another animation", [](AnimationPlayer *) {}, "fx/blink", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        player->play("open");
        // Gives playback a position other than zero, so that resuming and starting over lead to
        // different results.
        player->seek(0.25);
        c.between(player);
        player->play(c.replay);
        // One frame, which only applies the start of what play started.
        runtime.iterate(1);
        runtime.iterate(1);
        // The second frame is the first to move, so a resumed animation stands at 0.25 + 1/60 and
        // a restarted one at 1/60.
        EXPECT_NEAR(position(), c.expected + FRAME, 1e-9);
        // Puts the position back to zero, so the next case does not resume from where this one
        // ended.
        player->stop();
    }
}

TEST_F(AnimationTest, AnUnknownNameIsReportedAndChangesNothing) {
    build();
    player->play("open");
    runtime.iterate(10);
    // Taken before the failed call, so the comparison below shows that playback neither restarted
    // nor moved.
    const double before = position();
    player->play("missing");
    EXPECT_EQ(error_texts(runtime), std::vector<std::string>{"Animation not found: missing."});
    EXPECT_EQ(text(player->get_current_animation()), "open");
    EXPECT_DOUBLE_EQ(position(), before);
    EXPECT_EQ(signals.lines, std::vector<std::string>{"started open"});
    runtime.clear_log();

    // Nothing assigned yet: the empty name is unknown too.
    AnimationPlayer *fresh = memnew(AnimationPlayer);
    scene->add_child(fresh);
    fresh->play();
    // The message ends in ": ." because the name put into it is empty.
    EXPECT_EQ(error_texts(runtime), std::vector<std::string>{"Animation not found: ."});
    EXPECT_FALSE(fresh->is_playing());
    runtime.clear_log();
}

TEST_F(AnimationTest, WithoutACurrentAnimationPositionAndLengthReportAndGiveZero) {
    build();
    struct Case {
        const char *what;
        void (*setup)(AnimationPlayer *);
    };
    const Case cases[] = {
        {"never played", [](AnimationPlayer *) {}},
        {"stopped",
         [](AnimationPlayer *p_player) {
             p_player->play("open");
             p_player->advance(0.5);
             p_player->stop();
         }},
        {"stopped keeping the state",
         [](AnimationPlayer *p_player) {
             p_player->play("open");
             // Keeping the state preserves the animated values, but the animation still stops
             // being current.
             p_player->stop(true);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the two errors of the case before, so that the count below belongs to this case
        // alone.
        runtime.clear_log();
        c.setup(player);
        EXPECT_FALSE(player->is_playing());
        EXPECT_EQ(text(player->get_current_animation()), "");
        EXPECT_EQ(player->get_current_animation_position(), 0);
        EXPECT_EQ(player->get_current_animation_length(), 0);
        // One error comes from asking for the position and one from asking for the length. The
        // other calls in this loop must stay silent.
        EXPECT_EQ(error_texts(runtime), std::vector<std::string>(2, "AnimationPlayer has no current animation."));
    }
    runtime.clear_log();
}

TEST_F(AnimationTest, StopPutsTheStartBackUnlessToldToKeepTheState) {
    build();
    const std::pair<bool, float> cases[] = {{false, 0.0f}, {true, 1.0f}};
    for (const auto &[keep_state, height] : cases) {
        SCOPED_TRACE(keep_state ? "keep state" : "reset");
        player->play("open");
        // The first processing after play only applies the start, even when it is given a time
        // step. This call uses it up, so the next one really moves to 0.5, where the height is 1.
        player->advance(0);
        player->advance(0.5);
        player->stop(keep_state);
        EXPECT_FLOAT_EQ(door->get_position().y, height);
    }
}

TEST_F(AnimationTest, ANonLoopingAnimationStopsAtItsEndAndReportsItOnce) {
    build();
    player->play("open");
    // The first of the 30 frames applies the start, so playback is at 29/60 s and has not ended.
    // The 60 frames after the check carry it past 1 s.
    runtime.iterate(30);
    EXPECT_TRUE(player->is_playing());
    runtime.iterate(60);
    EXPECT_FALSE(player->is_playing());
    EXPECT_EQ(text(player->get_current_animation()), "");
    // The finished animation stays current, at its end: position >= length is how the game sees it.
    EXPECT_DOUBLE_EQ(position(), 1.0);
    EXPECT_GE(position(), player->get_current_animation_length());
    EXPECT_TRUE(door->get_position().is_equal_approx(Vector3(0, 2, 0)));
    // Frames and a manual advance after the end must not emit the finished signal a second time.
    runtime.iterate(10);
    player->advance(0.1);
    EXPECT_EQ(signals.lines, (std::vector<std::string>{"started open", "finished open"}));

    // Played again after its end, it starts over.
    player->play("open");
    // One frame applies the start and one moves, so a restart stands at 1/60. Resuming at the end
    // would have left it at 1.
    runtime.iterate(2);
    EXPECT_NEAR(position(), FRAME, 1e-9);
}

TEST_F(AnimationTest, LoopingAnimationsWrapAndNeverFinish) {
    build();
    struct Case {
        Animation::LoopMode loop;
        double speed;
        double expected;
    };
    // 40 frames over a 0.5 s animation: 2/3 s.
    const Case cases[] = {
        {Animation::LOOP_LINEAR, 1, 2.0 / 3.0 - 0.5},
        {Animation::LOOP_PINGPONG, 1, 1 - 2.0 / 3.0},
        {Animation::LOOP_LINEAR, -1, 1 - 2.0 / 3.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(int(c.loop)) + " at speed " + std::to_string(c.speed));
        // Changes the animation held by the library, so the mode stays until the next case sets
        // its own.
        player->get_animation("fx/blink")->set_loop_mode(c.loop);
        // The -1 is the custom blend time and means that the player's default is used. The speed
        // follows it.
        player->play("fx/blink", -1, c.speed);
        // One frame for the start and 40 that move make 2/3 s. Linear wraps to 2/3 - 0.5 = 1/6.
        // Ping-pong turns at 0.5 and comes back by 1/6 to 1/3. Backwards, -2/3 wraps into the
        // range as 1/3.
        runtime.iterate(41);
        EXPECT_TRUE(player->is_playing());
        EXPECT_NEAR(position(), c.expected, 1e-9);
        player->stop();
    }
    EXPECT_EQ(signals.lines, std::vector<std::string>(3, "started fx/blink"));
}

TEST_F(AnimationTest, AutoplayStartsAtReadyOutsideTheEditor) {
    for (const bool editor : {false, true}) {
        SCOPED_TRACE(editor ? "editor" : "game");
        // Has to come before the scene enters the tree, since the player decides at ready whether
        // to start.
        runtime.set_editor_hint(editor);
        build("open", false);
        EXPECT_FALSE(player->is_playing());
        runtime.root()->add_child(scene);
        EXPECT_EQ(player->is_playing(), !editor);
        // The start is applied at once, and the first frame already moves on.
        EXPECT_EQ(door->get_position().is_equal_approx(Vector3(0, 0, 0)), !editor);
        runtime.iterate(1);
        // In the editor nothing plays, and calling position() would log an error, so that case
        // compares zero with zero. In the game one frame is enough to reach 1/60, because autoplay
        // has already applied the start.
        EXPECT_NEAR(editor ? 0.0 : position(), editor ? 0.0 : FRAME, 1e-9);
        EXPECT_EQ(signals.lines, editor ? std::vector<std::string>{} : std::vector<std::string>{"started open"});
        scene->queue_free();
        // queue_free deletes at the end of a frame, so one must run before the next round builds a
        // scene with the same names.
        runtime.iterate(1);
        signals.lines.clear();
    }
}

TEST_F(AnimationTest, TheCallbackModeChoosesTheFrameThatAdvances) {
    build();
    struct Case {
        AnimationMixer::AnimationCallbackModeProcess mode;
        double after_physics;
        double after_idle;
    };
    const Case cases[] = {
        {AnimationMixer::ANIMATION_CALLBACK_MODE_PROCESS_IDLE, 0, 10 * FRAME},
        {AnimationMixer::ANIMATION_CALLBACK_MODE_PROCESS_PHYSICS, 10 * FRAME, 10 * FRAME},
        {AnimationMixer::ANIMATION_CALLBACK_MODE_PROCESS_MANUAL, 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(int(c.mode));
        player->set_callback_mode_process(c.mode);
        player->play("open");
        // Uses up the processing that only applies the start, so all ten frames of the chosen kind
        // count below.
        player->advance(0);
        for (int i = 0; i < 10; i++) {
            runtime.physics_frame();
        }
        EXPECT_NEAR(position(), c.after_physics, 1e-9);
        // In idle mode these frames supply the whole movement, while in physics mode they must add
        // nothing to the ten physics frames before.
        for (int i = 0; i < 10; i++) {
            runtime.idle_frame();
        }
        EXPECT_NEAR(position(), c.after_idle, 1e-9);
        // A manual advance works in all three modes and is the only thing that moves playback in
        // the manual one.
        player->advance(0.25);
        EXPECT_NEAR(position(), c.after_idle + 0.25, 1e-9);
        player->stop();
    }
}

TEST_F(AnimationTest, SpeedScaleAndCustomSpeedMultiply) {
    build();
    player->set_speed_scale(2);
    player->play("open", -1, 0.5 * 0.5);
    // The speeds multiply to 2 * 0.25 = 0.5. Of the 13 frames the first applies the start, so 12
    // move and the position is 12/60 * 0.5 = 0.1.
    runtime.iterate(13);
    EXPECT_NEAR(position(), 12 * FRAME * 0.5, 1e-9);
    EXPECT_DOUBLE_EQ(player->get_playing_speed(), 0.5);
}

TEST_F(AnimationTest, PlayersAdvanceAtTheirTurnInTheIdleFrame) {
    register_once<HeightProbe>();
    build();
    HeightProbe *before = memnew(HeightProbe);
    HeightProbe *after = memnew(HeightProbe);
    before->door = door;
    after->door = door;
    scene->add_child(before);
    // Nodes of equal priority are processed in tree order, so index 0 puts this probe ahead of the
    // player, while the other one stays behind it.
    scene->move_child(before, 0);
    scene->add_child(after);
    player->play("open");
    runtime.iterate(2);
    // The probe before the player sees the last frame's height, the one after it this frame's.
    EXPECT_EQ(before->heights, (std::vector<float>{5, 0}));
    // In the first frame the player takes the door from 5 to 0. In the second it moves on by 1/60
    // s, and at 2 units per second that is a height of 2/60.
    EXPECT_EQ(after->heights, (std::vector<float>{0, float(2 * FRAME)}));
}

TEST_F(AnimationTest, ValueTracksInterpolateOrHoldTheirKeys) {
    build();
    struct Case {
        const char *what;
        Variant from;
        Variant to;
        Animation::UpdateMode update;
        double transition;
        double time;
        Variant expected;
    };
    // A transition acts as an exponent on the way between two keys: 2 gives 0.5 * 0.5 = 0.25, and
    // 0.5 gives the mirrored curve, 1 - 0.25 = 0.75. Zero holds the first value until the next
    // key. Integers are rounded, so 1.5 becomes 2, and types that cannot be blended, such as
    // strings, hold like discrete tracks.
    const Case cases[] = {
        {"float, halfway", 1.0, 3.0, Animation::UPDATE_CONTINUOUS, 1, 0.5, 2.0},
        {"vector, a quarter", Vector3(0, 0, 0), Vector3(4, 0, 0), Animation::UPDATE_CONTINUOUS, 1, 0.25,
         Vector3(1, 0, 0)},
        {"colour, halfway", Color(0, 0, 0), Color(1, 1, 1), Animation::UPDATE_CONTINUOUS, 1, 0.5, Color(0.5, 0.5, 0.5)},
        {"integers round", int64_t(0), int64_t(3), Animation::UPDATE_CONTINUOUS, 1, 0.5, int64_t(2)},
        {"eased in", 0.0, 1.0, Animation::UPDATE_CONTINUOUS, 2, 0.5, 0.25},
        {"eased out", 0.0, 1.0, Animation::UPDATE_CONTINUOUS, 0.5, 0.5, 0.75},
        {"constant transition", 0.0, 1.0, Animation::UPDATE_CONTINUOUS, 0, 0.9, 0.0},
        {"discrete holds", 0.0, 1.0, Animation::UPDATE_DISCRETE, 1, 0.9, 0.0},
        {"discrete at the key", 0.0, 1.0, Animation::UPDATE_DISCRETE, 1, 1.0, 1.0},
        {"a string holds", String("a"), String("b"), Animation::UPDATE_CONTINUOUS, 1, 0.9, String("a")},
        {"before the first key", 1.0, 3.0, Animation::UPDATE_CONTINUOUS, 1, -1, 1.0},
        {"after the last key", 1.0, 3.0, Animation::UPDATE_CONTINUOUS, 1, 2, 3.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Ref<Animation> animation;
        animation.instantiate();
        // Longer than the last key's time of 1, so that time 2 tests what holds after the last
        // key.
        animation->set_length(2);
        const int32_t track = animation->add_track(Animation::TYPE_VALUE);
        animation->value_track_set_update_mode(track, c.update);
        // The transition belongs to the key being left, so it is given on the first key and the
        // second keeps the default.
        animation->track_insert_key(track, 0, c.from, c.transition);
        animation->track_insert_key(track, 1, c.to);
        const Variant value = animation->value_track_interpolate(track, c.time);
        // The types are compared separately because Variant equality treats an integer and a float
        // of the same value as equal.
        EXPECT_EQ(value.get_type(), c.expected.get_type());
        if (c.expected.get_type() == Variant::FLOAT) {
            EXPECT_NEAR(double(value), double(c.expected), 1e-9);
        } else if (c.expected.get_type() == Variant::COLOR) {
            EXPECT_TRUE(Color(value).is_equal_approx(Color(c.expected)));
        } else {
            EXPECT_EQ(value, c.expected);
        }
    }
}

TEST_F(AnimationTest, ALoopingTrackRunsFromItsLastKeyToItsFirst) {
    Ref<Animation> animation;
    animation.instantiate();
    animation->set_length(2);
    animation->set_loop_mode(Animation::LOOP_LINEAR);
    const int32_t track = animation->add_track(Animation::TYPE_VALUE);
    animation->track_insert_key(track, 0.5, 0.0);
    animation->track_insert_key(track, 1.5, 1.0);
    // From 1.5 (value 1) to 2.5 (the first key again, value 0).
    EXPECT_NEAR(double(animation->value_track_interpolate(track, 1.75)), 0.75, 1e-9);
    // Across the loop 0.25 counts as 2.25, three quarters of the way from the key at 1.5 to the
    // first key at 2.5, so the value has fallen from 1 to 0.25.
    EXPECT_NEAR(double(animation->value_track_interpolate(track, 0.25)), 0.25, 1e-9);
    // Without the wrap nothing follows the last key, so its value holds up to the end.
    animation->track_set_interpolation_loop_wrap(track, false);
    EXPECT_NEAR(double(animation->value_track_interpolate(track, 1.75)), 1.0, 1e-9);
}

TEST_F(AnimationTest, KeysStaySortedAndAKeyAtTheSameTimeReplacesTheValue) {
    Ref<Animation> animation;
    animation.instantiate();
    const int32_t track = animation->add_track(Animation::TYPE_VALUE);
    EXPECT_EQ(animation->track_insert_key(track, 0.5, 1.0, 0.25), 0);
    // The returned index is the place in time order. This earlier key goes to 0 and moves the key
    // at 0.5 to 1.
    EXPECT_EQ(animation->track_insert_key(track, 0.2, 2.0), 0);
    // A key exists at this time, so its value is replaced and the count stays at 2. The transition
    // of 4 is ignored and the stored 0.25 remains.
    EXPECT_EQ(animation->track_insert_key(track, 0.5, 3.0, 4), 1);
    EXPECT_EQ(animation->track_get_key_count(track), 2);
    EXPECT_DOUBLE_EQ(animation->track_get_key_time(track, 0), 0.2);
    EXPECT_EQ(animation->track_get_key_value(track, 1), Variant(3.0));
    EXPECT_DOUBLE_EQ(animation->track_get_key_transition(track, 1), 0.25);
    // Moving a key sorts the track again: at 0.1 it comes before the key at 0.2 and is now index
    // 0.
    animation->track_set_key_time(track, 1, 0.1);
    EXPECT_EQ(animation->track_get_key_value(track, 0), Variant(3.0));
    animation->set_length(0);
    // A length of zero is raised to the smallest one allowed.
    EXPECT_DOUBLE_EQ(animation->get_length(), 0.001);
}

TEST_F(AnimationTest, ABadTrackOrKeyIndexIsReportedOnceAndChangesNothing) {
    Ref<Animation> animation;
    animation.instantiate();
    const int32_t track = animation->add_track(Animation::TYPE_VALUE);
    animation->track_insert_key(track, 0.5, 1.0);
    struct Case {
        const char *what;
        // Wrapping the results in Variant lets calls with different return types share one table.
        std::function<Variant()> call;
        Variant fallback;
    };
    const Case cases[] = {
        {"the type of a missing track", [&] { return Variant(int64_t(animation->track_get_type(3))); },
         Variant(int64_t(Animation::TYPE_VALUE))},
        {"the key count of a missing track", [&] { return Variant(animation->track_get_key_count(-1)); }, Variant(-1)},
        {"a key of a missing track", [&] { return animation->track_get_key_value(1, 0); }, Variant()},
        {"a missing key's value", [&] { return animation->track_get_key_value(track, 1); }, Variant()},
        {"a missing key's time", [&] { return Variant(animation->track_get_key_time(track, -1)); }, Variant(-1.0)},
        {"a missing key's transition", [&] { return Variant(animation->track_get_key_transition(track, 2)); },
         Variant(0.0)},
        {"setting a missing key's value",
         [&] {
             // The write must fail with one error. Reading the valid key 0 afterwards adds none
             // and shows that its value is unchanged.
             animation->track_set_key_value(track, 1, 5.0);
             return animation->track_get_key_value(track, 0);
         },
         Variant(1.0)},
        {"inserting into a missing track", [&] { return Variant(animation->track_insert_key(2, 0.0, 1.0)); },
         Variant(-1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.call(), c.fallback);
        // One mistake must give one report, even where the call goes through several lookups.
        EXPECT_EQ(error_texts(runtime).size(), 1u);
        runtime.clear_log();
    }
    EXPECT_EQ(animation->track_get_key_count(track), 1);
}

TEST_F(AnimationTest, TracksReadAndWriteTheirStoredForm) {
    Ref<Animation> animation;
    animation.instantiate();
    Dictionary keys;
    // The arrays run in parallel: entry i of times, transitions and values together describes key
    // i.
    keys["times"] = array_of(0.0, 1.0);
    keys["transitions"] = array_of(1.0, 0.5);
    keys["update"] = int64_t(Animation::UPDATE_DISCRETE);
    keys["values"] = array_of(Vector3(), Vector3(0, 2, 0));
    // Setting the type of the next free index creates the track, so it has to come before the
    // other properties of that track.
    animation->set("tracks/0/type", "value");
    animation->set("tracks/0/imported", false);
    animation->set("tracks/0/enabled", true);
    animation->set("tracks/0/path", NodePath("Door:position"));
    animation->set("tracks/0/interp", int64_t(Animation::INTERPOLATION_NEAREST));
    animation->set("tracks/0/loop_wrap", false);
    animation->set("tracks/0/keys", keys);
    ASSERT_EQ(animation->get_track_count(), 1);
    EXPECT_EQ(animation->track_get_path(0), NodePath("Door:position"));
    EXPECT_EQ(animation->track_get_interpolation_type(0), Animation::INTERPOLATION_NEAREST);
    EXPECT_FALSE(animation->track_get_interpolation_loop_wrap(0));
    EXPECT_EQ(animation->value_track_get_update_mode(0), Animation::UPDATE_DISCRETE);
    EXPECT_EQ(animation->track_get_key_value(0, 1), Variant(Vector3(0, 2, 0)));
    EXPECT_DOUBLE_EQ(animation->track_get_key_transition(0, 1), 0.5);
    EXPECT_EQ(animation->get("tracks/0/type"), Variant("value"));
    // Reading gives back the same dictionary that was written, so a stored animation survives
    // loading and saving.
    EXPECT_EQ(animation->get("tracks/0/keys"), Variant(keys));

    // A position track's keys are a packed float array, which cannot be read yet.
    animation->set("tracks/1/type", "position_3d");
    animation->set("tracks/1/keys", array_of(0.0, 1.0, 0.0, 0.0, 0.0));
    EXPECT_EQ(animation->track_get_key_count(1), 0);
    EXPECT_EQ(error_texts(runtime).size(), 1u);
    runtime.clear_log();
}

TEST_F(AnimationTest, LibrariesNameTheirAnimationsWithTheLibraryName) {
    build();
    EXPECT_TRUE(player->has_animation("open"));
    EXPECT_TRUE(player->has_animation("fx/blink"));
    // A bare name is looked up in the unnamed library alone, and a prefix restricts the search to
    // its own library.
    EXPECT_FALSE(player->has_animation("blink"));
    EXPECT_FALSE(player->has_animation("fx/open"));
    // Both routes must lead to the same object, not to an equal copy.
    EXPECT_EQ(player->get_animation("fx/blink"), player->get_animation_library("fx")->get_animation("blink"));
    EXPECT_EQ(texts(player->get_animation_library_list()), (std::vector<std::string>{"", "fx"}));
    EXPECT_EQ(text(player->find_animation(player->get_animation("fx/blink"))), "fx/blink");

    // Animations added to a library later are seen at once.
    player->get_animation_library("fx")->add_animation("fade", make_rise());
    EXPECT_TRUE(player->has_animation("fx/fade"));
    EXPECT_EQ(texts(player->get_animation_library("fx")->get_animation_list()),
              (std::vector<std::string>{"blink", "fade"}));

    struct Case {
        const char *what;
        const char *name;
        Error expected;
    };
    const Case cases[] = {
        {"a name in use", "fx", ERR_ALREADY_EXISTS},
        {"a slash", "a/b", ERR_INVALID_PARAMETER},
        {"a new name", "more", OK},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(player->add_animation_library(c.name, make_library({})), c.expected);
    }
    // The name in use and the name with a slash are reported once each, and the accepted name adds
    // no error.
    EXPECT_EQ(error_texts(runtime).size(), 2u);
    runtime.clear_log();
    player->remove_animation_library("fx");
    EXPECT_FALSE(player->has_animation("fx/blink"));
}

TEST_F(AnimationTest, ALibraryRenamesRemovesAndStoresItsAnimations) {
    Ref<AnimationLibrary> library = make_library({{"walk", make_rise()}, {"idle", make_rise()}});
    library->rename_animation("walk", "run");
    // The names come back sorted, so "idle" is first although "walk" was added before it.
    EXPECT_EQ(texts(library->get_animation_list()), (std::vector<std::string>{"idle", "run"}));
    library->remove_animation("idle");
    EXPECT_FALSE(library->has_animation("idle"));
    EXPECT_EQ(library->add_animation("bad:name", make_rise()), ERR_INVALID_PARAMETER);
    // A missing animation gives a null reference and an error, whereas has_animation above answers
    // without logging. The expected list below therefore has just two entries.
    EXPECT_TRUE(library->get_animation("idle").is_null());
    EXPECT_EQ(error_texts(runtime),
              (std::vector<std::string>{"Invalid animation name: 'bad:name'.", "Animation not found: \"idle\"."}));
    runtime.clear_log();

    Ref<AnimationLibrary> copy;
    copy.instantiate();
    // The stored data refers to the animations themselves, so the second library shares the same
    // Animation object with the first.
    copy->set("_data", library->get("_data"));
    EXPECT_EQ(copy->get_animation("run"), library->get_animation("run"));
}

TEST_F(AnimationTest, AnUnresolvedTrackIsReportedOnceAsAWarning) {
    build();
    // Renamed after the track was made, so the path "Door:position" no longer leads to a node.
    door->set_name("Gate");
    player->play("open");
    runtime.iterate(5);
    // Five frames process the broken track, yet it is reported once. Nothing has to be cleared at
    // the end, because the destructor looks at errors and this is a warning.
    const std::vector<std::string> warnings = log_texts(runtime, engine::LogLine::Kind::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Door:position"), std::string::npos) << warnings[0];
}

} // namespace
