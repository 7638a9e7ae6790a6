/*
 * Measures the total time spent in calls to extension methods. Calls are counted in and out, and
 * the clock runs from the outermost entry to its matching exit, so nested calls are not counted
 * twice. Whether a class belongs to an extension is looked up once and cached by the caller or in
 * the object.
 */
#include "core/extension/extension_call_profiler.h"

#include "core/object/class_db_access.h"
#include "core/object/object_access.h"

#include <godot_cpp/classes/object.hpp>

#include <chrono>

namespace godot::internal {

bool profiling_extension_calls = false;

// The cache holds -1 for unknown, 0 for no and 1 for yes. A true result means a call was entered
// and must be matched by one end_extension_method_call(); after false there must be none.
bool begin_extension_method_call(int8_t &r_extension_class, const StringName &p_class) {
    if (r_extension_class < 0) {
        r_extension_class = engine::ExtensionCallProfiler::is_extension_class(p_class) ? 1 : 0;
    }
    if (r_extension_class == 0) {
        return false;
    }
    engine::ExtensionCallProfiler::enter();
    return true;
}

void end_extension_method_call() {
    engine::ExtensionCallProfiler::leave();
}

} // namespace godot::internal

namespace engine {

namespace {

using Clock = std::chrono::steady_clock;

struct ProfileState {
    int depth = 0;
    Clock::time_point outermost_start;
    int64_t total_nsec = 0;
};

ProfileState &profile() {
    static ProfileState state;
    return state;
}

} // namespace

void ExtensionCallProfiler::set_enabled(bool p_enabled) {
    // Calls under way keep their own accounting; only the total starts again.
    if (p_enabled) {
        profile().total_nsec = 0;
    }
    godot::internal::profiling_extension_calls = p_enabled;
}

// Also zeroes the depth, so it must not run inside a measured call: the pending leave() would take
// the depth to -1.
void ExtensionCallProfiler::reset() {
    godot::internal::profiling_extension_calls = false;
    profile() = ProfileState();
}

int64_t ExtensionCallProfiler::total_nsec() {
    return profile().total_nsec;
}

bool ExtensionCallProfiler::is_extension_object(const godot::Object &p_object) {
    int8_t &cached = ObjectAccess::extension_instance(p_object);
    if (cached < 0) {
        cached = is_extension_class(ObjectAccess::class_name(p_object)) ? 1 : 0;
    }
    return cached == 1;
}

bool ExtensionCallProfiler::is_extension_class(const godot::StringName &p_class) {
    return ClassDBAccess::is_extension_class(p_class);
}

void ExtensionCallProfiler::enter() {
    ProfileState &state = profile();
    if (state.depth++ == 0) {
        state.outermost_start = Clock::now();
    }
}

void ExtensionCallProfiler::leave() {
    ProfileState &state = profile();
    // If the outer call runs from 0 to 100 ns and a nested one from 10 to 40, only the outer exit
    // reaches depth 0, adding 100 and not 130.
    if (--state.depth == 0) {
        state.total_nsec +=
            std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - state.outermost_start).count();
    }
}

} // namespace engine
