/*
 * Runs one engine instance at a time on a simulated clock. The constructor claims the process-wide
 * slot, routes output into its own log and builds the scene tree; the destructor takes these down
 * in an order that keeps extension code loaded until nothing needs it. Between the two, iterate
 * alternates physics and idle frames, both with the same fixed step. The clock moves in physics
 * frames and in advance_clock_msec, not with real time. In both kinds of frame, queued calls run
 * before queued deletions.
 */
#include <engine/runtime.hpp>

#include <godot_cpp/classes/input.hpp>
#include <godot_cpp/classes/input_event.hpp>
#include <godot_cpp/classes/resource_loader.hpp>
#include <godot_cpp/classes/scene_tree.hpp>
#include <godot_cpp/classes/window.hpp>
#include <godot_cpp/core/error_macros.hpp>

#include "core/extension_loader.h"
#include "core/message_queue.h"
#include "core/print_output.h"
#include "core/register_engine_types.h"
#include "input/runtime_input.h"
#include "servers/physics/physics_server.h"

#include <random>

namespace engine {

namespace {

constexpr int DEFAULT_PHYSICS_TICKS_PER_SECOND = 60;
constexpr uint64_t USEC_PER_SECOND = 1000000;

Runtime *alive_runtime = nullptr;

// Advances the state through the reference, so each call gives the next number and equal starting
// states give equal sequences.
uint64_t splitmix64(uint64_t &r_state) {
    uint64_t z = (r_state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

// random_device yields 32-bit values, so two draws fill the high and low halves.
uint64_t random_seed() {
    std::random_device device;
    return (uint64_t(device()) << 32) | uint64_t(device());
}

// A rate of zero would divide by zero in advance_one_tick and a negative one would wrap to a huge
// unsigned value, so both become 60 with an error line.
int validated_physics_ticks(int p_ticks) {
    if (p_ticks > 0) {
        return p_ticks;
    }
    output::emit(LogLine::Kind::Error, "physics_ticks_per_second must be greater than 0 (got " +
                                           std::to_string(p_ticks) + "), using " +
                                           std::to_string(DEFAULT_PHYSICS_TICKS_PER_SECOND) + ".");
    return DEFAULT_PHYSICS_TICKS_PER_SECOND;
}

} // namespace

struct Runtime::State {
    RuntimeOptions options;
    int physics_ticks = DEFAULT_PHYSICS_TICKS_PER_SECOND;
    std::vector<LogLine> log;
    bool echo = true;
    godot::SceneTree *tree = nullptr;
    uint64_t clock_usec = 0;
    // Microsecond fractions left over by whole ticks, in units of 1/physics_ticks usec.
    uint64_t tick_remainder = 0;
    uint64_t seed_state = 0;
    uint64_t physics_frames = 0;
    uint64_t process_frames = 0;
    bool in_physics = false;
    ExtensionLoader extensions;

    // Static so that it fits the Sink signature; the State comes back through the userdata
    // pointer. Lines are stamped with the simulated clock in milliseconds, and are logged even
    // when echo is off.
    static void record_line(void *p_state, LogLine::Kind p_kind, const std::string &p_text) {
        State &self = *static_cast<State *>(p_state);
        self.log.push_back(LogLine{p_kind, p_text, self.clock_usec / 1000});
        if (self.echo) {
            output::print_to_console(p_kind, p_text);
        }
    }

    // Carries the division remainder forward so the clock does not drift. At 60 ticks each step
    // adds 16666 usec and leaves 40/60: the remainder goes 40, then 80 (one extra usec, 20 kept),
    // then 60 (one extra, 0 kept). Three ticks make exactly 50000 usec.
    void advance_one_tick() {
        const uint64_t ticks = uint64_t(physics_ticks);
        clock_usec += USEC_PER_SECOND / ticks;
        tick_remainder += USEC_PER_SECOND % ticks;
        if (tick_remainder >= ticks) {
            clock_usec += tick_remainder / ticks;
            tick_remainder %= ticks;
        }
    }

    double tick_seconds() const { return 1.0 / double(physics_ticks); }
};

Runtime::Runtime(RuntimeOptions options) : state(std::make_unique<State>()) {
    // Comes before any shared state is touched, since the sink, the servers and the input
    // singletons serve one runtime.
    CRASH_COND_MSG(alive_runtime != nullptr, "Only one engine::Runtime can be alive at a time.");
    alive_runtime = this;
    state->options = std::move(options);
    // Installed before the tick rate is validated, so a complaint about the rate lands in this
    // runtime's log. The State is heap-allocated, so its address stays good as userdata.
    output::set_sink(&State::record_line, state.get());
    state->physics_ticks = validated_physics_ticks(state->options.physics_ticks_per_second);
    // The 0 for a missing seed is never drawn from; next_generator_seed looks at the option
    // itself.
    state->seed_state = state->options.seed.value_or(0);

    register_engine_types();
    // Actions and held keys outlive a runtime in their singletons; each runtime starts with none.
    input::reset();
    state->tree = memnew(godot::SceneTree);
    state->tree->initialize();
}

// The tree goes first, while extension code its nodes may use is still loaded. The libraries are
// unloaded after the queue and the loaders are emptied, and the sink is removed after that, so
// lines printed during teardown still reach the log.
Runtime::~Runtime() {
    state->tree->finalize();
    memdelete(state->tree);
    state->tree = nullptr;
    // Spaces whose world outlived the tree would keep their bodies into the next run.
    physics::PhysicsServer::get_singleton().reset();
    // Queued calls may hold the extension's callables, whose code goes away with the library.
    MessageQueue::get_singleton().clear();
    // Format loaders may be the extension's objects too; each runtime starts with none.
    godot::ResourceLoader::_remove_all_format_loaders();
    input::reset();
    state->extensions.unload_all();
    output::set_sink(nullptr, nullptr);
    alive_runtime = nullptr;
}

Runtime *Runtime::current() {
    return alive_runtime;
}

bool Runtime::load_extension(const std::string &library_path, const std::string &entry_symbol) {
    return state->extensions.load_library(library_path, entry_symbol, editor_hint());
}

bool Runtime::load_extension(GDExtensionInitializationFunction entry) {
    return state->extensions.load_entry(entry, editor_hint());
}

godot::SceneTree *Runtime::tree() {
    return state->tree;
}

godot::Window *Runtime::root() {
    return state->tree->get_root();
}

// A count of zero or less runs nothing.
void Runtime::iterate(int frames) {
    for (int i = 0; i < frames; i++) {
        physics_frame();
        idle_frame();
    }
}

// The clock moves first, so code called during the frame sees the new time. The frame counter
// rises last, so the first frame's callbacks read 0 from physics_frames.
void Runtime::physics_frame() {
    state->in_physics = true;
    state->advance_one_tick();
    // The last step's contacts and overlaps are reported first, as the engine flushes its queries.
    physics::PhysicsServer::get_singleton().flush_queries();
    state->tree->physics_frame(state->tick_seconds());
    // Calls queued by the tree's callbacks take effect before the physics step; the flush after
    // the step runs those queued by the step itself.
    MessageQueue::get_singleton().flush();
    physics::PhysicsServer::get_singleton().step(state->tick_seconds());
    MessageQueue::get_singleton().flush();
    // Deletion waits until the queued calls have run, so they can still reach objects marked for
    // deletion in this frame.
    state->tree->flush_delete_queue();
    state->physics_frames++;
    state->in_physics = false;
}

// Uses the physics step as its delta and leaves the clock alone: one pass of iterate is one tick
// of time, not two.
void Runtime::idle_frame() {
    state->tree->idle_frame(state->tick_seconds());
    // Animation players advance here.
    MessageQueue::get_singleton().flush();
    state->tree->flush_delete_queue();
    state->process_frames++;
}

uint64_t Runtime::physics_frames() const {
    return state->physics_frames;
}

uint64_t Runtime::process_frames() const {
    return state->process_frames;
}

bool Runtime::in_physics_frame() const {
    return state->in_physics;
}

void Runtime::press_action(const godot::StringName &action) {
    input::press_action(action);
}

void Runtime::release_action(const godot::StringName &action) {
    input::release_action(action);
}

void Runtime::mouse_motion(godot::Vector2 relative) {
    input::move_mouse(relative);
}

void Runtime::input_event(const godot::Ref<godot::InputEvent> &event) {
    godot::Input::get_singleton()->parse_input_event(event);
}

uint64_t Runtime::ticks_msec() const {
    return state->clock_usec / 1000;
}

uint64_t Runtime::ticks_usec() const {
    return state->clock_usec;
}

// Moves time without running a frame. The carried tick remainder is untouched, so later ticks keep
// their exact spacing.
void Runtime::advance_clock_msec(uint64_t msec) {
    state->clock_usec += msec * 1000;
}

int Runtime::physics_ticks_per_second() const {
    return state->physics_ticks;
}

void Runtime::set_editor_hint(bool value) {
    state->options.editor_hint = value;
}

bool Runtime::editor_hint() const {
    return state->options.editor_hint;
}

// With a seed given, the runtime hands out the same series of seeds in every run; without one,
// each call draws a fresh random value.
uint64_t Runtime::next_generator_seed() {
    return state->options.seed.has_value() ? splitmix64(state->seed_state) : random_seed();
}

// Refers to the live log: a new line may reallocate it and clear_log empties it, so keep no
// references to its elements.
const std::vector<LogLine> &Runtime::log() const {
    return state->log;
}

void Runtime::clear_log() {
    state->log.clear();
}

void Runtime::set_echo(bool value) {
    state->echo = value;
}

} // namespace engine
