#pragma once

#include <godot_cpp/variant/callable_method_pointer.hpp>

#include <cstdint>

namespace godot {
class Object;
class StringName;
} // namespace godot

namespace engine {

// Times the calls the layer makes into extension code while the runtime asks for it: the engine callbacks
// of extension objects, and the bound methods and callables of extension classes. A call made from inside
// another one is part of it and is not counted again. Off, each call site tests one flag.
class ExtensionCallProfiler {
public:
    // Turning it on starts a new total; turning it off keeps the total.
    static void set_enabled(bool p_enabled);
    static bool is_enabled() { return godot::internal::profiling_extension_calls; }
    // Off, with nothing counted: as each runtime starts.
    static void reset();
    // Nanoseconds spent in the outermost calls since it was last turned on.
    static int64_t total_nsec();

    static bool is_extension_object(const godot::Object &p_object);
    static bool is_extension_class(const godot::StringName &p_class);

    // An outermost call starts the clock, its end stops it; nested ones only count the depth.
    static void enter();
    static void leave();
};

// Around one call from the layer that may enter extension code.
class ExtensionCallScope {
public:
    // An engine callback on p_target: timed when the target is an extension object.
    explicit ExtensionCallScope(const godot::Object &p_target)
        : timed(ExtensionCallProfiler::is_enabled() && ExtensionCallProfiler::is_extension_object(p_target)) {
        start();
    }
    // A call whose code is known: timed when it is an extension's.
    explicit ExtensionCallScope(bool p_extension_code)
        : timed(ExtensionCallProfiler::is_enabled() && p_extension_code) {
        start();
    }
    ~ExtensionCallScope() {
        if (timed) {
            ExtensionCallProfiler::leave();
        }
    }
    ExtensionCallScope(const ExtensionCallScope &) = delete;
    ExtensionCallScope &operator=(const ExtensionCallScope &) = delete;

private:
    bool timed;

    void start() {
        if (timed) {
            ExtensionCallProfiler::enter();
        }
    }
};

} // namespace engine
