/*
 * Answers questions about the running engine from one process-wide state record and from the
 * version constants. The getters copy a field out of that record at the moment of the call, so
 * they follow whatever was last written to it and keep nothing themselves. Binding the methods
 * makes them callable by name through the class database.
 */
#include <godot_cpp/classes/engine.hpp>

#include <godot_cpp/core/class_db.hpp>

#include "core/config/engine_state.h"
#include "core/version.h"

namespace engine::config {

// Created on first use, so callers in other static initializers get a constructed object. The
// reference is mutable: writers and the getters below share this one instance.
EngineState &engine_state() {
    static EngineState state;
    return state;
}

} // namespace engine::config

namespace godot {

Engine *Engine::get_singleton() {
    // Never freed: engine code may still ask during static destruction.
    static Engine *singleton = memnew(Engine);
    return singleton;
}

bool Engine::is_editor_hint() const {
    return engine::config::engine_state().editor_hint;
}

int32_t Engine::get_physics_ticks_per_second() const {
    return engine::config::engine_state().physics_ticks_per_second;
}

uint64_t Engine::get_physics_frames() const {
    return engine::config::engine_state().physics_frames;
}

uint64_t Engine::get_process_frames() const {
    return engine::config::engine_state().process_frames;
}

bool Engine::is_in_physics_frame() const {
    return engine::config::engine_state().in_physics_frame;
}

// Builds a fresh dictionary on each call, so a caller that edits the result does not affect later
// calls.
Dictionary Engine::get_version_info() const {
    Dictionary info;
    info["major"] = engine::version::MAJOR;
    info["minor"] = engine::version::MINOR;
    info["patch"] = engine::version::PATCH;
    info["hex"] = engine::version::HEX;
    info["status"] = engine::version::STATUS;
    info["build"] = engine::version::BUILD;
    info["string"] = engine::version::STRING;
    return info;
}

void Engine::_bind_methods() {
    ClassDB::bind_method(D_METHOD("is_editor_hint"), &Engine::is_editor_hint);
    ClassDB::bind_method(D_METHOD("get_physics_ticks_per_second"), &Engine::get_physics_ticks_per_second);
    ClassDB::bind_method(D_METHOD("get_physics_frames"), &Engine::get_physics_frames);
    ClassDB::bind_method(D_METHOD("get_process_frames"), &Engine::get_process_frames);
    ClassDB::bind_method(D_METHOD("is_in_physics_frame"), &Engine::is_in_physics_frame);
    ClassDB::bind_method(D_METHOD("get_version_info"), &Engine::get_version_info);
}

} // namespace godot
