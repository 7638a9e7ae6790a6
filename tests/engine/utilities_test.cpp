// Engine utilities: the PCG32 generator and its seeding from the runtime, the simulated clock,
// the editor hint, and the printing and error paths that end in the runtime's log.

#include "core/math/pcg32.h"
#include "support/log_matchers.h"

#include <godot_cpp/classes/engine.hpp>
#include <godot_cpp/classes/random_number_generator.hpp>
#include <godot_cpp/classes/time.hpp>
#include <godot_cpp/core/error_macros.hpp>
#include <godot_cpp/variant/utility_functions.hpp>

#include <engine/runtime.hpp>

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <set>
#include <type_traits>
#include <utility>
#include <vector>

using namespace godot;

namespace {

// The minimal PCG32 as published, kept apart from the engine's generator to check it.
class ReferencePcg32 {
public:
    // The shift and the set low bit make the increment odd, which the generator needs for its full
    // period: sequence 54 becomes 109. The seed is added between two steps, and leaving out either
    // step would shift the whole output.
    ReferencePcg32(uint64_t p_seed, uint64_t p_sequence) : increment((p_sequence << 1u) | 1u) {
        next();
        state += p_seed;
        next();
    }
    // The output comes from the state before the step. Its top five bits give a rotation from 0 to
    // 31, and the mask on the left shift matters when that is 0: it yields a shift of 0 instead of
    // 32, which would be undefined for a 32-bit value.
    uint32_t next() {
        const uint64_t old = state;
        state = old * 6364136223846793005ULL + increment;
        const auto xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
        const auto rotation = uint32_t(old >> 59u);
        return (xorshifted >> rotation) | (xorshifted << ((0u - rotation) & 31u));
    }

private:
    // Zero is part of the seeding, as the constructor's first step starts from it.
    uint64_t state = 0;
    uint64_t increment;
};

// Takes the generator by reference and moves it on, so a second call continues the sequence
// instead of repeating it.
std::vector<uint32_t> draw(RandomNumberGenerator &p_generator, int p_count) {
    std::vector<uint32_t> values;
    for (int i = 0; i < p_count; i++) {
        values.push_back(p_generator.randi());
    }
    return values;
}

std::string text_of(const Variant &p_value) {
    return p_value.stringify().utf8().get_data();
}

// Sets the seed alone. Options without one give runs that differ, which the reproducibility test
// also checks.
engine::RuntimeOptions seeded(uint64_t p_seed) {
    engine::RuntimeOptions options;
    options.seed = p_seed;
    return options;
}

// The sequence a fresh generator yields in a fresh runtime with these options.
std::vector<uint32_t> first_draws_in_new_runtime(const engine::RuntimeOptions &p_options) {
    // Must come before the generator, which gets its starting seed from the runtime alive when it
    // is made.
    engine::Runtime runtime(p_options);
    RandomNumberGenerator generator;
    return draw(generator, 8);
}

} // namespace

TEST(RandomNumberGenerator, MatchesPublishedPcg32) {
    // The reference reproduces the published demo output (seed 42, sequence 54)...
    ReferencePcg32 published(42, 54);
    for (uint32_t expected : {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u, 0xbfa4784bu, 0xcbed606eu}) {
        EXPECT_EQ(published.next(), expected);
    }
    // ...and the engine's generator is that algorithm on the engine's default sequence.
    RandomNumberGenerator generator;
    generator.set_seed(42);
    EXPECT_EQ(generator.get_seed(), 42u);
    // The engine's constant is passed as a sequence, not as a finished increment, so the
    // constructor still shifts it and sets the low bit.
    ReferencePcg32 reference(42, engine::math::PCG_DEFAULT_INCREMENT);
    for (uint32_t value : draw(generator, 16)) {
        EXPECT_EQ(value, reference.next());
    }
}

TEST(RandomNumberGenerator, StateAndSeedRoundTripThroughBindings) {
    RandomNumberGenerator generator;
    generator.set_seed(1234);
    // Taken before the first draw, so restoring it must replay the same four values.
    const uint64_t saved = generator.get_state();
    const std::vector<uint32_t> first = draw(generator, 4);
    generator.set_state(saved);
    EXPECT_EQ(draw(generator, 4), first);

    // The bound property and methods reach the same generator as the C++ calls.
    engine::Runtime runtime; // registers the engine's classes
    RandomNumberGenerator by_name;
    by_name.set("seed", 1234);
    EXPECT_EQ(uint64_t(by_name.get("seed")), 1234u);
    // Read before the draw below moves the state. Equal seeds must give equal states, so the value
    // saved from the other generator serves as the expected one.
    EXPECT_EQ(uint64_t(by_name.get("state")), saved);
    EXPECT_EQ(uint32_t(by_name.call("randi")), first[0]);
    // A range of one value gives 3 whatever the state is, so this checks the bound call and not
    // the sequence.
    EXPECT_EQ(int64_t(by_name.call("randi_range", 3, 3)), 3);
}

TEST(RandomNumberGenerator, RuntimeSeedMakesRunsReproducible) {
    const std::vector<uint32_t> run = first_draws_in_new_runtime(seeded(7));
    EXPECT_EQ(first_draws_in_new_runtime(seeded(7)), run);
    EXPECT_NE(first_draws_in_new_runtime(seeded(8)), run);
    // With no seed given, two runs must differ. Eight 32-bit draws make a match by chance
    // negligible.
    EXPECT_NE(first_draws_in_new_runtime({}), first_draws_in_new_runtime({}));

    // Within one run every new generator gets its own seed, and randomize() moves on again.
    engine::Runtime runtime(seeded(7));
    RandomNumberGenerator first;
    RandomNumberGenerator second;
    EXPECT_NE(first.get_seed(), second.get_seed());
    // A copy of the number, needed because randomize() replaces the seed.
    const uint64_t before = second.get_seed();
    second.randomize();
    EXPECT_NE(second.get_seed(), before);
}

TEST(RandomNumberGenerator, RandiRangeIsInclusiveInEitherOrder) {
    struct Case {
        int32_t from;
        int32_t to;
    };
    // Reversed pairs and both ends of the 32-bit range are included; the widest cases, -2 to 2 and
    // 5 to 1, hold five values.
    const Case cases[] = {{0, 3}, {-2, 2}, {5, 1}, {7, 7}, {INT32_MIN, INT32_MIN + 2}, {INT32_MAX, INT32_MAX - 1}};
    RandomNumberGenerator generator;
    generator.set_seed(99);
    for (const Case &c : cases) {
        // Widened to 64 bits so that the width computed below cannot overflow near the limits.
        const int64_t low = std::min(c.from, c.to);
        const int64_t high = std::max(c.from, c.to);
        std::set<int64_t> seen;
        // Far more draws than the five values at most need, and the fixed seed makes the outcome
        // the same on each run.
        for (int i = 0; i < 2000; i++) {
            const int32_t value = generator.randi_range(c.from, c.to);
            ASSERT_GE(value, low) << c.from << ".." << c.to;
            ASSERT_LE(value, high) << c.from << ".." << c.to;
            seen.insert(value);
        }
        // The values seen are distinct and within bounds, so a count equal to the width proves
        // that both ends and everything between occurred. For 5 to 1 that is 5 - 1 + 1 = 5.
        EXPECT_EQ(int64_t(seen.size()), high - low + 1) << c.from << ".." << c.to;
    }
}

// The binding's float draws are doubles.
static_assert(std::is_same_v<decltype(std::declval<RandomNumberGenerator &>().randf()), double>);
// The operand of decltype is not evaluated, so no generator is built; a change of return type
// stops the build.
static_assert(std::is_same_v<decltype(std::declval<RandomNumberGenerator &>().randfn()), double>);

// The three kinds of draw take turns on one generator, so the statistics of the normal draws also
// hold with other draws in between.
TEST(RandomNumberGenerator, FloatDrawsStayInRangeWithTheRightSpread) {
    RandomNumberGenerator generator;
    generator.set_seed(5);
    constexpr int draws = 20000;
    double sum = 0.0;
    double sum_of_squares = 0.0;
    for (int i = 0; i < draws; i++) {
        const double unit = generator.randf();
        ASSERT_GE(unit, 0.0);
        ASSERT_LE(unit, 1.0);
        const double ranged = generator.randf_range(-3.0, -1.0);
        ASSERT_GE(ranged, -3.0);
        ASSERT_LE(ranged, -1.0);
        const double normal = generator.randfn(5.0, 2.0);
        ASSERT_TRUE(std::isfinite(normal));
        sum += normal;
        sum_of_squares += normal * normal;
    }
    const double mean = sum / draws;
    // The mean of 20000 draws with deviation 2 has a standard error of about 0.014, so 0.1 leaves
    // wide room while still catching a wrong centre.
    EXPECT_NEAR(mean, 5.0, 0.1);
    // Deviation is the root of the mean square less the squared mean: ideally 29 - 25 = 4, which
    // gives 2.
    EXPECT_NEAR(std::sqrt(sum_of_squares / draws - mean * mean), 2.0, 0.1);
}

TEST(Time, TicksFollowTheSimulatedClock) {
    EXPECT_EQ(Time::get_singleton()->get_ticks_msec(), 0u); // no runtime, no clock
    engine::Runtime runtime;
    EXPECT_EQ(Time::get_singleton()->get_ticks_msec(), 0u);
    // Sixty iterations at the default rate make one simulated second, however long they really
    // take.
    runtime.iterate(60);
    EXPECT_EQ(Time::get_singleton()->get_ticks_msec(), 1000u);
    // Divided down to milliseconds, so a remainder below one millisecond does not matter.
    EXPECT_EQ(Time::get_singleton()->get_ticks_usec() / 1000u, 1000u);
    // Moves the clock without running a frame, on top of the time already passed: 1000 + 250 =
    // 1250.
    runtime.advance_clock_msec(250);
    EXPECT_EQ(Time::get_singleton()->get_ticks_msec(), 1250u);
}

TEST(Engine, EditorHintAndPhysicsRateComeFromTheRuntime) {
    // The same pointer is used before, during and after the runtime's life, so its answers must
    // follow the runtime and not be fixed when it is fetched.
    Engine *engine_singleton = Engine::get_singleton();
    EXPECT_FALSE(engine_singleton->is_editor_hint());
    {
        engine::RuntimeOptions options;
        options.editor_hint = true;
        options.physics_ticks_per_second = 30;
        engine::Runtime runtime(options);
        EXPECT_TRUE(engine_singleton->is_editor_hint());
        EXPECT_EQ(engine_singleton->get_physics_ticks_per_second(), 30);
        runtime.set_editor_hint(false);
        EXPECT_FALSE(engine_singleton->is_editor_hint());
        // Leaves the hint on as the runtime goes out of scope, so the false read after the block
        // has to come from the runtime's end.
        runtime.set_editor_hint(true);
        EXPECT_TRUE(bool(engine_singleton->call("is_editor_hint")));
    }
    EXPECT_FALSE(engine_singleton->is_editor_hint());

    const Dictionary version = engine_singleton->get_version_info();
    EXPECT_EQ(int64_t(version["major"]), 4);
    EXPECT_EQ(int64_t(version["minor"]), 2);
    EXPECT_EQ(int64_t(version["patch"]), 1);
    EXPECT_EQ(text_of(version["string"]), "4.2.1.stable");
}

namespace {

// Each failing check reports its condition (or the message given) and leaves as it says.
void fail_plainly(bool &r_after) {
    ERR_FAIL();
    r_after = true;
}

// The macro itself returns 7, so no other return is needed.
int fail_with_value() {
    ERR_FAIL_V(7);
}

// Valid indices are 0 to 2. Index 5 reports and returns with the flag untouched, while 2 passes
// and sets it.
void fail_on_index(int p_index, bool &r_after) {
    ERR_FAIL_INDEX_MSG(p_index, 3, "No such wheel.");
    r_after = true;
}

// Index 3 equals the size and is the first to fail: it returns -1 and adds "Wheel 3?" to the
// report. Index 1 comes back unchanged.
int fail_on_index_with_value(int p_index) {
    ERR_FAIL_INDEX_V_MSG(p_index, 3, -1, String("Wheel ") + itos(p_index) + "?");
    return p_index;
}

} // namespace

TEST(ErrorMacros, ReportTheirConditionAndLeaveAsTheySay) {
    engine::Runtime runtime;
    runtime.set_echo(false);

    bool after = false;
    fail_plainly(after);
    EXPECT_FALSE(after);
    EXPECT_EQ(fail_with_value(), 7);
    fail_on_index(5, after);
    EXPECT_FALSE(after);
    // The passing call must follow the failing ones, as they share the flag and nothing resets it.
    fail_on_index(2, after);
    EXPECT_TRUE(after);
    EXPECT_EQ(fail_on_index_with_value(3), -1);
    EXPECT_EQ(fail_on_index_with_value(1), 1);

    std::vector<int> kept;
    // 0 passes the three checks and is kept, 1 and 2 are skipped by the continues, and 3 ends the
    // loop.
    for (int i = 0; i < 4; i++) {
        ERR_CONTINUE(i == 1);
        ERR_CONTINUE_MSG(i == 2, "Skipping two.");
        ERR_BREAK_MSG(i == 3, "Stopping at three.");
        kept.push_back(i);
    }
    EXPECT_EQ(kept, (std::vector<int>{0}));
    // Breaks on the first pass, so the list still holds just the 0 from the loop above.
    for (int i = 0; i < 4; i++) {
        ERR_BREAK(i == 0);
        kept.push_back(i);
    }
    EXPECT_EQ(kept, (std::vector<int>{0}));

    // Three passes over one call site must log a single warning.
    for (int i = 0; i < 3; i++) {
        WARN_PRINT_ONCE("Only once.");
    }

    // The errors stand in the order of the calls above. A message is added after an index report
    // but replaces the text of a plain condition. In "3 = 3" the first 3 is the size expression as
    // written and the second its value.
    EXPECT_EQ(error_texts(runtime),
              (std::vector<std::string>{"Method/function failed.", "Method/function failed. Returning: 7",
                                        "Index p_index = 5 is out of bounds (3 = 3). No such wheel.",
                                        "Index p_index = 3 is out of bounds (3 = 3). Wheel 3?",
                                        "Condition \"i == 1\" is true. Continuing.", "Skipping two.",
                                        "Stopping at three.", "Condition \"i == 0\" is true. Breaking."}));
    EXPECT_EQ(log_texts(runtime, engine::LogLine::Kind::Warning), std::vector<std::string>{"Only once."});
}

TEST(UtilityFunctions, OutputJoinsArgumentsAndLandsInTheLogWithItsKind) {
    using Kind = engine::LogLine::Kind;
    struct Case {
        std::function<void()> emit;
        Kind kind;
        std::string text;
    };
    // Made outside the cases so that its text can be taken beforehand and compared with what
    // printing it logs. It is a bare Object, so the test deletes it at the end.
    Object *object = memnew(Object);
    const std::string object_text = text_of(object->to_string());
    // Arguments are joined with no separator, so spaces come from the strings themselves: 0.5 and
    // true run together as "0.5true". Rich text keeps its tags in the log.
    const Case cases[] = {
        {[] { UtilityFunctions::print("speed ", 12, " at ", 0.5, true); }, Kind::Print, "speed 12 at 0.5true"},
        {[] { UtilityFunctions::print_rich("[b]bold[/b]"); }, Kind::Print, "[b]bold[/b]"},
        {[] { UtilityFunctions::printerr("bad ", "input"); }, Kind::Error, "bad input"},
        {[] { UtilityFunctions::push_error("Missing ", StringName("Level"), "!"); }, Kind::Error, "Missing Level!"},
        {[] { UtilityFunctions::push_warning("slow: ", 3, "ms"); }, Kind::Warning, "slow: 3ms"},
        {[object] { UtilityFunctions::print(object); }, Kind::Print, object_text},
        {[] { ERR_PRINT("plain error"); }, Kind::Error, "plain error"},
        {[] { WARN_PRINT("plain warning"); }, Kind::Warning, "plain warning"},
        {[] { ::godot::_err_print_error("f", "file", 1, "Condition \"x\" is true.", "explained"); }, Kind::Error,
         "explained"},
        {[] { ::godot::_err_print_index_error("f", "file", 1, 5, 3, "idx", "size"); }, Kind::Error,
         "Index idx = 5 is out of bounds (size = 3)."},
        {[] { ::godot::_err_print_index_error("f", "file", 1, -1, 2, "i", "n", "No such wheel."); }, Kind::Error,
         "Index i = -1 is out of bounds (n = 2). No such wheel."},
    };
    // Can follow the table because the cases hold functions, which do not log until the loop calls
    // them.
    engine::Runtime runtime;
    runtime.set_echo(false);
    // Moves the clock off zero, so the timestamp check below does not merely compare 0 with 0.
    runtime.iterate(3);
    for (const Case &c : cases) {
        runtime.clear_log();
        c.emit();
        // Cleared before the emit, the log must hold exactly one line. Fatal on failure, because
        // the checks below read the first entry.
        ASSERT_EQ(runtime.log().size(), 1u) << c.text;
        EXPECT_EQ(runtime.log()[0].kind, c.kind) << c.text;
        EXPECT_EQ(runtime.log()[0].text, c.text);
        EXPECT_EQ(runtime.log()[0].ticks_msec, runtime.ticks_msec());
    }
    // Joins in the same way but returns the text instead of logging it. The vector's part is
    // computed, so its format is not fixed here.
    EXPECT_EQ(text_of(UtilityFunctions::str("a", 1, Vector2(1, 2))), "a1" + text_of(Vector2(1, 2)));
    memdelete(object);
}

TEST(UtilityFunctions, InstanceValidityFollowsTheObjectsLife) {
    Object *object = memnew(Object);
    // Holding a plain Object in a Variant does not keep it alive, so the deletion below really
    // ends it.
    const Variant held(object);
    // Saved while the object lives, since asking through the pointer after the deletion would read
    // freed memory.
    const int64_t id = int64_t(object->get_instance_id());
    EXPECT_TRUE(UtilityFunctions::is_instance_valid(held));
    EXPECT_TRUE(UtilityFunctions::is_instance_id_valid(id));
    memdelete(object);
    EXPECT_FALSE(UtilityFunctions::is_instance_valid(held));
    EXPECT_FALSE(UtilityFunctions::is_instance_id_valid(id));
    // A Variant that holds no object counts as invalid rather than as an error.
    EXPECT_FALSE(UtilityFunctions::is_instance_valid(Variant(3)));
}

TEST(UtilityFunctions, ScalarHelpers) {
    EXPECT_DOUBLE_EQ(UtilityFunctions::move_toward(1.0, 2.0, 5.0), 2.0); // never overshoots
    // Steps towards the target from above: 1 - 0.5 = 0.5, well short of -2.
    EXPECT_DOUBLE_EQ(UtilityFunctions::move_toward(1.0, -2.0, 0.5), 0.5);
    EXPECT_DOUBLE_EQ(UtilityFunctions::clampf(-4.0, -1.0, 1.0), -1.0);
    EXPECT_EQ(UtilityFunctions::clampi(9, 0, 5), 5);
    // A quarter of the way from 2 to 4: 2 + 2 * 0.25 = 2.5.
    EXPECT_DOUBLE_EQ(UtilityFunctions::lerpf(2.0, 4.0, 0.25), 2.5);
    EXPECT_DOUBLE_EQ(UtilityFunctions::signf(-0.1), -1.0);
    // Zero has a sign of its own, neither 1 nor -1.
    EXPECT_DOUBLE_EQ(UtilityFunctions::signf(0.0), 0.0);
    EXPECT_DOUBLE_EQ(UtilityFunctions::absf(-2.5), 2.5);
    // Pi has no exact floating-point value, so both angle conversions are compared within a small
    // tolerance.
    EXPECT_NEAR(UtilityFunctions::deg_to_rad(180.0), Math_PI, 1e-12);
    EXPECT_NEAR(UtilityFunctions::rad_to_deg(Math_PI / 2), 90.0, 1e-12);
}
