/*
 * Holds one process-wide microsecond counter, which stands still until set_ticks_usec replaces its
 * value, and exposes it through the Time singleton and its bound methods.
 */
#include <godot_cpp/classes/time.hpp>

#include <godot_cpp/core/class_db.hpp>

#include "core/os/ticks.h"

namespace engine::os {

namespace {
uint64_t ticks_usec = 0;
} // namespace

uint64_t get_ticks_usec() {
    return ticks_usec;
}

void set_ticks_usec(uint64_t p_usec) {
    ticks_usec = p_usec;
}

} // namespace engine::os

namespace godot {

Time *Time::get_singleton() {
    // Never freed: engine code may still ask during static destruction.
    static Time *singleton = memnew(Time);
    return singleton;
}

// Whole milliseconds only: 1999 usec reads as 1.
uint64_t Time::get_ticks_msec() const {
    return engine::os::get_ticks_usec() / 1000;
}

uint64_t Time::get_ticks_usec() const {
    return engine::os::get_ticks_usec();
}

void Time::_bind_methods() {
    ClassDB::bind_method(D_METHOD("get_ticks_msec"), &Time::get_ticks_msec);
    ClassDB::bind_method(D_METHOD("get_ticks_usec"), &Time::get_ticks_usec);
}

} // namespace godot
