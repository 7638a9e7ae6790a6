#pragma once

#include <godot_cpp/classes/object.hpp>
#include <godot_cpp/variant/dictionary.hpp>

namespace godot {

// Facts about the running engine, as the main loop keeps them.
class Engine : public Object {
    GDCLASS(Engine, Object)

public:
    static Engine *get_singleton();

    bool is_editor_hint() const;
    int32_t get_physics_ticks_per_second() const;
    // Frames finished so far; a frame running has the count of those before it.
    uint64_t get_physics_frames() const;
    uint64_t get_process_frames() const;
    bool is_in_physics_frame() const;
    Dictionary get_version_info() const;

protected:
    static void _bind_methods();
};

} // namespace godot
