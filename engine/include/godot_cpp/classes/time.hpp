#pragma once

#include <godot_cpp/classes/object.hpp>

namespace godot {

// Ticks since the engine started; here the runtime's simulated clock, so runs are reproducible.
class Time : public Object {
    GDCLASS(Time, Object)

public:
    static Time *get_singleton();

    uint64_t get_ticks_msec() const;
    uint64_t get_ticks_usec() const;

protected:
    static void _bind_methods();
};

} // namespace godot
