/*
 * Serves tick counts to scripts and engine code through one lazily created singleton, which keeps
 * no clock itself and forwards each query to the current engine::Runtime.
 */
#include <godot_cpp/classes/time.hpp>

#include <godot_cpp/core/class_db.hpp>

#include <engine/runtime.hpp>

namespace godot {

Time *Time::get_singleton() {
    // Never freed: engine code may still ask during static destruction.
    static Time *singleton = memnew(Time);
    return singleton;
}

uint64_t Time::get_ticks_msec() const {
    const engine::Runtime *runtime = engine::Runtime::current();
    // With no current runtime the count is 0 rather than an error.
    return runtime != nullptr ? runtime->ticks_msec() : 0;
}

uint64_t Time::get_ticks_usec() const {
    const engine::Runtime *runtime = engine::Runtime::current();
    return runtime != nullptr ? runtime->ticks_usec() : 0;
}

void Time::_bind_methods() {
    ClassDB::bind_method(D_METHOD("get_ticks_msec"), &Time::get_ticks_msec);
    ClassDB::bind_method(D_METHOD("get_ticks_usec"), &Time::get_ticks_usec);
}

} // namespace godot
