/*
 * Answers engine queries by asking the current runtime, with fixed fallbacks for when there is
 * none. The runtime is looked up again on each call, so the singleton holds no pointer that could
 * outlive it. Version details come from constants and need no runtime.
 */
#include <godot_cpp/classes/engine.hpp>

#include <godot_cpp/core/class_db.hpp>

#include <engine/runtime.hpp>

#include "core/version.h"

namespace godot {

namespace {
// The rate reported while no runtime is current.
constexpr int32_t DEFAULT_PHYSICS_TICKS_PER_SECOND = 60;
}

Engine *Engine::get_singleton() {
    // Never freed: engine code may still ask during static destruction.
    static Engine *singleton = memnew(Engine);
    return singleton;
}

bool Engine::is_editor_hint() const {
    const engine::Runtime *runtime = engine::Runtime::current();
    // The null test must come first: without a runtime the answer is false and the pointer is not
    // used.
    return runtime != nullptr && runtime->editor_hint();
}

int32_t Engine::get_physics_ticks_per_second() const {
    const engine::Runtime *runtime = engine::Runtime::current();
    return runtime != nullptr ? runtime->physics_ticks_per_second() : DEFAULT_PHYSICS_TICKS_PER_SECOND;
}

// Each call returns a new dictionary, independent of those handed out before.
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
    ClassDB::bind_method(D_METHOD("get_version_info"), &Engine::get_version_info);
}

} // namespace godot
