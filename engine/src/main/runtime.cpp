/*
 * Builds one scene tree and drives it, with physics and navigation, on a simulated clock that each
 * physics frame moves on by one tick. The constructor installs the log sink, resets the
 * process-wide state (config, clock, input, project settings, uids) and then creates the tree. The
 * destructor takes this down in an order that keeps extension code loaded until what may point
 * into it is gone. Because that state is shared by the whole process, one Runtime may be alive at
 * a time. After loading extensions and a project, callers step time with iterate, or with
 * physics_frame and idle_frame directly.
 */
#include <engine/runtime.hpp>

#include <godot_cpp/classes/input.hpp>
#include <godot_cpp/classes/input_event.hpp>
#include <godot_cpp/classes/project_settings.hpp>
#include <godot_cpp/classes/resource_loader.hpp>
#include <godot_cpp/classes/scene_tree.hpp>
#include <godot_cpp/classes/window.hpp>
#include <godot_cpp/core/error_macros.hpp>

#include "core/config/engine_state.h"
#include "core/config/project_settings_access.h"
#include "core/extension/extension_call_profiler.h"
#include "core/input/input_dispatch.h"
#include "core/io/project_folder.h"
#include "core/io/read_diagnostics.h"
#include "core/io/resource_format_binary.h"
#include "core/io/resource_format_source.h"
#include "core/io/resource_loader_access.h"
#include "core/io/resource_uid_table.h"
#include "core/math/random_seed.h"
#include "core/object/class_db_access.h"
#include "core/object/message_queue.h"
#include "core/object/property_assigner.h"
#include "core/os/ticks.h"
#include "core/string/print_output.h"
#include "main/extension_loader.h"
#include "main/file_check.h"
#include "main/project_extensions.h"
#include "main/register_engine_types.h"
#include "main/runtime_input.h"
#include "main/runtime_project.h"
#include "main/runtime_ui.h"
#include "main/runtime_window.h"
#include "scene/main/scene_tree_access.h"
#include "scene/resources/resource_format_importer.h"
#include "scene/resources/resource_format_text.h"
#include "servers/navigation_3d/navigation_server.h"
#include "servers/physics_3d/physics_server.h"

namespace engine {

namespace {

constexpr int DEFAULT_PHYSICS_TICKS_PER_SECOND = 60;
constexpr uint64_t USEC_PER_SECOND = 1000000;

// Set by the constructor and cleared last in the destructor, so current() still answers while the
// tree and the extensions are being taken down.
Runtime *alive_runtime = nullptr;

// Keeps the rate above zero, since advance_one_tick and tick_seconds divide by it. A rate of 0 or
// -5 is reported and becomes 60.
int validated_physics_ticks(int p_ticks) {
    if (p_ticks > 0) {
        return p_ticks;
    }
    output::emit(output::Kind::Error,
                 "physics_ticks_per_second must be greater than 0 (got " + std::to_string(p_ticks) + "), using " +
                     std::to_string(DEFAULT_PHYSICS_TICKS_PER_SECOND) + ".",
                 output::format_location(FUNCTION_STR, __FILE__, __LINE__));
    return DEFAULT_PHYSICS_TICKS_PER_SECOND;
}

// The project folder, its settings, the uids and the warnings given belong to one runtime.
void reset_project_state(const std::string &p_root) {
    ProjectFolder::set_root(p_root);
    ProjectSettingsAccess::clear_all(*godot::ProjectSettings::get_singleton());
    ResourceUidTable::clear();
    ReadDiagnostics::forget_warnings();
}

// The resource loader singleton takes a reference to the new object, so the loader outlives this
// function's local Ref.
template <class T> void add_format_loader() {
    godot::Ref<T> loader;
    loader.instantiate();
    godot::ResourceLoader::get_singleton()->add_resource_format_loader(loader);
}

// Installed by the constructor as the input event dispatch. An event that arrives while there is
// no tree or no root window is dropped.
void dispatch_to_root(const godot::Ref<godot::InputEvent> &p_event) {
    const godot::SceneTree *tree = SceneTreeAccess::get_singleton();
    if (tree != nullptr && tree->get_root() != nullptr) {
        tree->get_root()->push_input(p_event);
    }
}

} // namespace

// Everything that belongs to a single runtime, as opposed to the process-wide config, clock and
// servers. Its address is handed to the output sink, so the sink must be removed before this is
// freed.
struct Runtime::State {
    RuntimeOptions options;
    std::vector<LogLine> log;
    bool echo = true;
    godot::SceneTree *tree = nullptr;
    // Microsecond fractions left over by whole ticks, in units of 1/physics_ticks usec.
    uint64_t tick_remainder = 0;
    ExtensionLoader extensions;
    bool project_loaded = false;

    static void record_line(void *p_state, output::Kind p_kind, const std::string &p_text,
                            const std::string &p_location) {
        State &self = *static_cast<State *>(p_state);
        // The time is the simulated clock in whole milliseconds, so 16666 usec is logged as 16.
        // The cast needs both Kind enums to keep the same numeric values.
        self.log.push_back(LogLine{LogLine::Kind(p_kind), p_text, os::get_ticks_usec() / 1000, p_location});
        if (self.echo) {
            output::print_to_console(p_kind, p_text, p_location);
        }
    }

    // Read from the shared config and not from the options, so a rate set by load_project takes
    // effect at the next tick.
    static int physics_ticks() { return config::engine_state().physics_ticks_per_second; }

    // Moves the clock by one tick without drift, by carrying what the integer division drops. At
    // 60 ticks per second a tick is 16666 usec with 40 left over: the first tick leaves 40, the
    // second reaches 80, adds 1 usec and keeps 20, and the third reaches 60, adds 1 and keeps 0.
    // Three ticks thus take exactly 50000 usec.
    void advance_one_tick() {
        const uint64_t ticks = uint64_t(physics_ticks());
        uint64_t clock_usec = os::get_ticks_usec() + USEC_PER_SECOND / ticks;
        tick_remainder += USEC_PER_SECOND % ticks;
        if (tick_remainder >= ticks) {
            // At a steady rate this quotient is 1. It can be larger just after the rate drops,
            // when the remainder carried over was counted against a higher rate.
            clock_usec += tick_remainder / ticks;
            tick_remainder %= ticks;
        }
        os::set_ticks_usec(clock_usec);
    }

    static double tick_seconds() { return 1.0 / double(physics_ticks()); }
};

Runtime::Runtime(RuntimeOptions options) : state(std::make_unique<State>()) {
    // Checked before any shared state is touched, because a second runtime would reset the config,
    // input and project under the first. It ends the process instead of returning an error.
    CRASH_COND_MSG(alive_runtime != nullptr, "Only one engine::Runtime can be alive at a time.");
    alive_runtime = this;
    state->options = std::move(options);
    // Installed before the options are validated, so that the error about a bad tick rate reaches
    // this runtime's log.
    output::set_sink(&State::record_line, state.get());
    // Core's clock, settings and seed source start over with each runtime.
    config::engine_state() = config::EngineState();
    config::engine_state().physics_ticks_per_second = validated_physics_ticks(state->options.physics_ticks_per_second);
    config::engine_state().editor_hint = state->options.editor_hint;
    os::set_ticks_usec(0);
    math::set_seed_source(state->options.seed);
    ExtensionCallProfiler::reset();
    input::set_event_dispatch(&dispatch_to_root);

    register_engine_types();
    // Actions and held keys outlive a runtime in their singletons; each runtime starts with none.
    input::reset();
    reset_project_state(state->options.project_root);
    add_format_loader<godot::ResourceFormatLoaderText>();
    add_format_loader<godot::ResourceFormatLoaderSource>();
    add_format_loader<godot::ResourceFormatLoaderBinary>();
    add_format_loader<godot::ResourceFormatImporter>();
    state->tree = memnew(godot::SceneTree);
    SceneTreeAccess::initialize(*state->tree);
    // No project has been read yet; load_project applies the size again once the settings are
    // there.
    project::apply_window_size(*root());
}

Runtime::~Runtime() {
    // The tree goes first, while the servers, the message queue and the extensions that its nodes
    // may use are still in place.
    SceneTreeAccess::finalize(*state->tree);
    memdelete(state->tree);
    state->tree = nullptr;
    // Spaces whose world outlived the tree would keep their bodies into the next run.
    physics::PhysicsServer::get_singleton().reset();
    // Likewise maps and regions, which hold their meshes.
    navigation::NavigationServer::get_singleton().reset();
    // Queued calls may hold the extension's callables, whose code goes away with the library.
    MessageQueue::get_singleton().clear();
    // Format loaders may be the extension's objects too; each runtime starts with none.
    ResourceLoaderAccess::remove_all_format_loaders();
    input::reset();
    input::set_event_dispatch(nullptr);
    reset_project_state(std::string());
    // Comes after the tree, the queued calls and the format loaders are gone, since any of them
    // may run code from the libraries unloaded here.
    state->extensions.unload_all();
    config::engine_state() = config::EngineState();
    math::set_seed_source(std::nullopt);
    ExtensionCallProfiler::reset();
    // The sink holds a raw pointer to the state, which is freed right after this body. Removing it
    // this late lets messages from the teardown still be logged.
    output::set_sink(nullptr, nullptr);
    alive_runtime = nullptr;
}

Runtime *Runtime::current() {
    return alive_runtime;
}

bool Runtime::load_extension(const std::string &library_path, const std::string &entry_symbol) {
    // The editor hint is read at the moment of the call, so set_editor_hint has to come before
    // loading for the extension to be given the new value.
    return state->extensions.load_library(library_path, entry_symbol, editor_hint());
}

bool Runtime::load_extension(GDExtensionInitializationFunction entry) {
    return state->extensions.load_entry(entry, editor_hint());
}

bool Runtime::load_project_extensions() {
    return project::load_extensions(state->extensions, editor_hint());
}

std::vector<std::string> Runtime::extension_classes() const {
    std::vector<std::string> names;
    for (const godot::StringName &name : ClassDBAccess::get_extension_class_list()) {
        // Copied into std::string, so the list stays usable after the extensions are unloaded.
        names.push_back(godot::String(name).utf8().get_data());
    }
    return names;
}

godot::SceneTree *Runtime::tree() {
    // The runtime keeps ownership: the destructor deletes the tree, and the pointer must not be
    // used after that.
    return state->tree;
}

godot::Window *Runtime::root() {
    return state->tree->get_root();
}

bool Runtime::load_project() {
    if (!project::load_settings()) {
        return false;
    }
    project::apply_window_size(*root());
    // A project that sets no rate keeps the one from the options. One that sets an invalid rate
    // gets 60, not the options' rate: with 30 in the options and a text value in the project, the
    // value arrives as 0 and the result is 60.
    if (const std::optional<int> ticks = project::physics_ticks_per_second()) {
        config::engine_state().physics_ticks_per_second = validated_physics_ticks(*ticks);
    }
    physics::PhysicsServer::get_singleton().set_sleep_parameters(project::sleep_parameters());
    state->project_loaded = true;
    return true;
}

bool Runtime::project_loaded() const {
    return state->project_loaded;
}

godot::Node *Runtime::instance_main_scene() {
    // Loads the project on first use, so calling load_project beforehand is optional. Each
    // successful call adds another instance under the root.
    if (!state->project_loaded && !load_project()) {
        return nullptr;
    }
    return project::instance_main_scene(*root());
}

CheckReport Runtime::check_files(const std::vector<std::string> &paths) {
    // The namespace is spelled out because the bare name would find this member and recurse.
    return engine::check_files(paths);
}

void Runtime::iterate(int frames) {
    // Each round pairs one physics frame with one idle frame, so both counters advance together.
    // Zero or a negative count runs nothing.
    for (int i = 0; i < frames; i++) {
        physics_frame();
        idle_frame();
    }
}

void Runtime::physics_frame() {
    config::engine_state().in_physics_frame = true;
    // The clock moves before any callback runs, so code called during this frame already sees the
    // new time.
    state->advance_one_tick();
    physics::PhysicsServer &physics = physics::PhysicsServer::get_singleton();
    const double delta = state->tick_seconds();
    // 1. The last step's results: each body's state to its node (with _integrate_forces and its contacts),
    //    then the areas' overlaps.
    physics.flush_queries();
    // 2. The tree's physics processing.
    SceneTreeAccess::physics_frame(*state->tree, delta);
    // Deferred calls run before the delete queue is emptied, so they can still reach nodes that
    // are waiting to be deleted.
    MessageQueue::get_singleton().flush();
    SceneTreeAccess::flush_delete_queue(*state->tree);
    // 3. The navigation maps that changed take their regions' meshes.
    navigation::NavigationServer::get_singleton().sync();
    // 4. Deferred calls queued since.
    MessageQueue::get_singleton().flush();
    // 5. The step, which calls nothing back.
    physics.step(delta);
    // Counted after the step, so callbacks in the first physics frame read 0.
    config::engine_state().physics_frames++;
    config::engine_state().in_physics_frame = false;
}

void Runtime::idle_frame() {
    // Uses the same fixed delta as the physics frame but leaves the clock alone; time has already
    // moved in physics_frame.
    SceneTreeAccess::idle_frame(*state->tree, state->tick_seconds());
    MessageQueue::get_singleton().flush();
    SceneTreeAccess::flush_delete_queue(*state->tree);
    config::engine_state().process_frames++;
}

bool Runtime::quit_requested() const {
    return SceneTreeAccess::is_quit_requested(*state->tree);
}

int Runtime::exit_code() const {
    return SceneTreeAccess::exit_code(*state->tree);
}

uint64_t Runtime::physics_frames() const {
    return config::engine_state().physics_frames;
}

uint64_t Runtime::process_frames() const {
    return config::engine_state().process_frames;
}

bool Runtime::in_physics_frame() const {
    return config::engine_state().in_physics_frame;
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

bool Runtime::press_button(const godot::NodePath &absolute_path) {
    return ui::press_button(*root(), absolute_path);
}

uint64_t Runtime::ticks_msec() const {
    return os::get_ticks_usec() / 1000;
}

uint64_t Runtime::ticks_usec() const {
    return os::get_ticks_usec();
}

void Runtime::advance_clock_msec(uint64_t msec) {
    // Jumps the clock without running any frame or touching the leftover tick fraction.
    os::set_ticks_usec(os::get_ticks_usec() + msec * 1000);
}

int Runtime::physics_ticks_per_second() const {
    return State::physics_ticks();
}

void Runtime::set_editor_hint(bool value) {
    config::engine_state().editor_hint = value;
}

bool Runtime::editor_hint() const {
    return config::engine_state().editor_hint;
}

uint64_t Runtime::next_generator_seed() {
    return math::next_random_seed();
}

void Runtime::set_profiling(bool enabled) {
    ExtensionCallProfiler::set_enabled(enabled);
}

bool Runtime::profiling() const {
    return ExtensionCallProfiler::is_enabled();
}

double Runtime::extension_time_usec() const {
    return double(ExtensionCallProfiler::total_nsec()) / 1000.0;
}

const std::vector<LogLine> &Runtime::log() const {
    // A reference to the live list: further output may reallocate it and clear_log empties it, so
    // copy lines that must outlast either.
    return state->log;
}

void Runtime::clear_log() {
    state->log.clear();
}

void Runtime::set_echo(bool value) {
    // Affects the console alone; lines are recorded in the log either way.
    state->echo = value;
}

std::string new_uid() {
    return ResourceUidTable::id_to_text(ResourceUidTable::create_id()).utf8().get_data();
}

} // namespace engine
