/*
 * Checks the Runtime object itself: that one lives at a time, that physics ticks move its clock,
 * that a fixed seed repeats, and what its log and exit request record. A test builds its runtime
 * as a local, so the block it stands in sets its lifetime. Time is simulated and depends on the
 * ticks run, not on the wall clock, which lets the tests expect exact values.
 */
#include "support/log_matchers.h"

#include <engine/runtime.hpp>
#include <godot_cpp/classes/random_number_generator.hpp>
#include <godot_cpp/classes/scene_tree.hpp>
#include <godot_cpp/classes/node.hpp>
#include <godot_cpp/classes/time.hpp>
#include <godot_cpp/classes/window.hpp>
#include <godot_cpp/variant/utility_functions.hpp>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace godot;

namespace {

// The runtime ends with the call, so two calls can appear in one comparison without breaking the
// rule of one runtime at a time. The braces evaluate left to right, which keeps the seeds in
// drawing order.
std::vector<uint64_t> first_seeds(std::optional<uint64_t> p_seed) {
    engine::RuntimeOptions options;
    options.seed = p_seed;
    engine::Runtime runtime(options);
    return {runtime.next_generator_seed(), runtime.next_generator_seed(), runtime.next_generator_seed()};
}

TEST(RuntimeTest, TheRootWindowIsInTheTreeAndReady) {
    engine::Runtime runtime;
    EXPECT_EQ(engine::Runtime::current(), &runtime);
    Window *root = runtime.root();
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->get_name(), StringName("root"));
    EXPECT_TRUE(root->is_inside_tree());
    EXPECT_TRUE(root->is_node_ready());
    EXPECT_EQ(root->get_tree(), runtime.tree());
    EXPECT_EQ(runtime.tree()->get_root(), root);
    EXPECT_EQ(root->get_viewport(), root);
    EXPECT_EQ(root->get_window(), root);
}

TEST(RuntimeTest, NoRuntimeIsCurrentOnceItIsGone) {
    { engine::Runtime runtime; }
    EXPECT_EQ(engine::Runtime::current(), nullptr);
    // The Time singleton still answers without a runtime and reports 0.
    EXPECT_EQ(Time::get_singleton()->get_ticks_msec(), 0u);
}

TEST(RuntimeDeathTest, OnlyOneRuntimeLivesAtATime) {
    engine::Runtime runtime;
    // The death test runs the block in a child process, where the first runtime is alive too; the
    // abort there does not end this process.
    EXPECT_DEATH({ engine::Runtime second; }, "Only one engine::Runtime can be alive at a time.");
}

TEST(RuntimeTest, EachPhysicsTickAdvancesTheClockSoASecondOfTicksIsExact) {
    // 50 divides a second evenly; the others leave a remainder. Adding a truncated step would
    // drift: 60 steps of 16666 give 999960 and 7 steps of 142857 give 999999, not 1000000.
    for (const int ticks_per_second : {60, 50, 144, 7}) {
        SCOPED_TRACE(ticks_per_second);
        engine::RuntimeOptions options;
        options.physics_ticks_per_second = ticks_per_second;
        engine::Runtime runtime(options);
        runtime.iterate(ticks_per_second);
        EXPECT_EQ(runtime.ticks_usec(), 1000000u);
        EXPECT_EQ(runtime.ticks_msec(), 1000u);
        EXPECT_EQ(Time::get_singleton()->get_ticks_msec(), 1000u);
        EXPECT_EQ(runtime.tree()->get_frame(), ticks_per_second);
    }
}

TEST(RuntimeTest, FramesAdvanceTheClockOnlyInThePhysicsStep) {
    engine::Runtime runtime;
    runtime.idle_frame();
    EXPECT_EQ(runtime.ticks_usec(), 0u);
    runtime.physics_frame();
    // This is 1000000 / 60 cut to whole microseconds. With the 250 ms added below, the clock is at
    // 266666, which reads as 266 ms.
    EXPECT_EQ(runtime.ticks_usec(), 16666u);
    runtime.advance_clock_msec(250);
    EXPECT_EQ(runtime.ticks_msec(), 266u);
    EXPECT_EQ(runtime.tree()->get_frame(), 1) << "advancing the clock runs no frame";
}

TEST(RuntimeTest, ANonPositiveTickRateIsReportedAndFallsBackTo60) {
    engine::RuntimeOptions options;
    options.physics_ticks_per_second = 0;
    engine::Runtime runtime(options);
    EXPECT_EQ(runtime.physics_ticks_per_second(), 60);
    EXPECT_EQ(error_texts(runtime),
              std::vector<std::string>{"physics_ticks_per_second must be greater than 0 (got 0), using 60."});
}

TEST(RuntimeTest, GeneratorSeedsRepeatWithAFixedSeedOnly) {
    const std::vector<uint64_t> first = first_seeds(42);
    EXPECT_EQ(first_seeds(42), first);
    EXPECT_NE(first_seeds(43), first);
    EXPECT_NE(first[0], first[1]);
    EXPECT_NE(first_seeds(std::nullopt), first_seeds(std::nullopt));
}

TEST(RuntimeTest, AFixedSeedMakesNewGeneratorsReproducible) {
    // Each call builds a fresh runtime with the same seed. The generators are declared after it
    // and so are released before it ends; only the drawn numbers leave the lambda.
    const auto first_draws = [] {
        engine::RuntimeOptions options;
        options.seed = 7;
        engine::Runtime runtime(options);
        Ref<RandomNumberGenerator> one;
        one.instantiate();
        Ref<RandomNumberGenerator> two;
        two.instantiate();
        return std::vector<uint32_t>{one->randi(), two->randi()};
    };
    const std::vector<uint32_t> draws = first_draws();
    EXPECT_EQ(first_draws(), draws);
    EXPECT_NE(draws[0], draws[1]) << "each generator gets its own seed";
}

TEST(RuntimeTest, TheLogRecordsLinesWithTheSimulatedTime) {
    engine::Runtime runtime;
    runtime.set_echo(false);
    UtilityFunctions::print("speed ", 3);
    // 6 ticks at the default 60 a second are 0.1 s, hence the 100 ms on the error line and 0 on
    // the first.
    runtime.iterate(6);
    UtilityFunctions::push_error("late");
    UtilityFunctions::push_warning("careful");

    const std::vector<engine::LogLine> &log = runtime.log();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].kind, engine::LogLine::Kind::Print);
    EXPECT_EQ(log[0].text, "speed 3");
    EXPECT_EQ(log[0].ticks_msec, 0u);
    EXPECT_EQ(log[1].kind, engine::LogLine::Kind::Error);
    EXPECT_EQ(log[1].text, "late");
    EXPECT_EQ(log[1].ticks_msec, 100u);
    EXPECT_EQ(log[2].kind, engine::LogLine::Kind::Warning);

    runtime.clear_log();
    EXPECT_TRUE(runtime.log().empty());
}

TEST(RuntimeTest, ErrorLinesKeepWhereTheyWereRaisedApartFromTheText) {
    engine::Runtime runtime;
    // Echo stays on here, as the test reads what reaches stderr.
    testing::internal::CaptureStderr();
    EXPECT_EQ(runtime.root()->get_node<Node>("Missing"), nullptr);
    UtilityFunctions::print("plain");
    const std::string console = testing::internal::GetCapturedStderr();

    const std::vector<engine::LogLine> &log = runtime.log();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].text, "Node not found: \"Missing\" (relative to \"/root\").");
    // The line number is a pattern, so edits to node.cpp that move the call do not break the test.
    EXPECT_THAT(log[0].location, testing::MatchesRegex("get_node.* \\(engine/src/scene/main/node\\.cpp:[0-9]+\\)"));
    EXPECT_EQ(log[1].location, "");
    // The whole capture is the error and its location: the printed line does not go to stderr.
    EXPECT_EQ(console, "ERROR: " + log[0].text + "\n   at: " + log[0].location + "\n");
}

TEST(RuntimeTest, EditorHintIsARuntimeSetting) {
    engine::RuntimeOptions options;
    options.editor_hint = true;
    engine::Runtime runtime(options);
    EXPECT_TRUE(runtime.editor_hint());
    runtime.set_editor_hint(false);
    EXPECT_FALSE(runtime.editor_hint());
}

TEST(RuntimeTest, QuitIsRecordedForTheHost) {
    engine::Runtime runtime;
    EXPECT_FALSE(runtime.quit_requested());
    // Records the request and the code; the runtime goes on living, and ending is left to the
    // host.
    runtime.tree()->quit(3);
    EXPECT_TRUE(runtime.quit_requested());
    EXPECT_EQ(runtime.exit_code(), 3);
}

} // namespace
