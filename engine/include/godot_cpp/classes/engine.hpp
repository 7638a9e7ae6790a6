#pragma once

#include <godot_cpp/classes/object.hpp>
#include <godot_cpp/variant/dictionary.hpp>

namespace godot {

// Facts about the running engine; the headless layer answers from the alive runtime.
class Engine : public Object {
    GDCLASS(Engine, Object)

public:
    static Engine *get_singleton();

    bool is_editor_hint() const;
    int32_t get_physics_ticks_per_second() const;
    Dictionary get_version_info() const;

protected:
    static void _bind_methods();
};

} // namespace godot
