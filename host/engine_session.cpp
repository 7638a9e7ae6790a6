/*
 * Drives one engine runtime and reports failures in the engine's own words. Each step that can
 * fail returns false and fills its error from the runtime's log, which gathers lines until
 * take_log empties it. The main scene is remembered by its instance id, which links starting,
 * closing and the test for being closed.
 */
#include "engine_session.h"

#include <godot_cpp/classes/node.hpp>
#include <godot_cpp/core/object.hpp>

#include <algorithm>

namespace host {

EngineSession::EngineSession(engine::RuntimeOptions options) : runtime_(std::move(options)) {
    runtime_.set_echo(false);
}

bool EngineSession::open_project(std::string &error) {
    if (runtime_.load_project()) {
        return true;
    }
    // The log is searched from its start, so an error left by an earlier step is reported unless
    // take_log was called in between.
    error = first_error("the project did not load");
    return false;
}

bool EngineSession::load_extension(const std::string &library, std::string &error) {
    if (library.empty() ? runtime_.load_project_extensions() : runtime_.load_extension(library)) {
        return true;
    }
    error = first_error(library.empty() ? "the project's extensions did not load"
                                        : "the extension " + library + " did not load");
    return false;
}

bool EngineSession::start_main_scene(std::string &error) {
    if (godot::Node *scene = runtime_.instance_main_scene()) {
        // An id instead of a pointer: once the node is freed the lookup gives null, where a
        // pointer would dangle.
        main_scene = scene->get_instance_id();
        return true;
    }
    error = first_error("the main scene did not start");
    return false;
}

void EngineSession::close_main_scene() {
    // A scene that is already gone gives null here, and nothing is queued.
    if (auto *scene = godot::Object::cast_to<godot::Node>(godot::ObjectDB::get_instance(main_scene))) {
        scene->queue_free();
    }
}

bool EngineSession::main_scene_closed() const {
    return godot::ObjectDB::get_instance(main_scene) == nullptr;
}

double EngineSession::sim_seconds() const {
    return double(runtime_.ticks_usec()) / 1e6;
}

std::vector<engine::LogLine> EngineSession::take_log() {
    // Copied before the clear, which empties the runtime's own list.
    std::vector<engine::LogLine> lines = runtime_.log();
    runtime_.clear_log();
    return lines;
}

std::string EngineSession::first_error(const std::string &fallback) const {
    const std::vector<engine::LogLine> &log = runtime_.log();
    const auto error = std::find_if(
        log.begin(), log.end(), [](const engine::LogLine &line) { return line.kind == engine::LogLine::Kind::Error; });
    return error != log.end() ? error->text : fallback;
}

} // namespace host
