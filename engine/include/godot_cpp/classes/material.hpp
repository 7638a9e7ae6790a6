#pragma once

#include <godot_cpp/classes/ref.hpp>
#include <godot_cpp/classes/resource.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

// Nothing renders here: a material keeps what a scene sets on it and does nothing with it.
class Material : public Resource {
    GDCLASS(Material, Resource)

public:
    static const int RENDER_PRIORITY_MAX = 127;
    static const int RENDER_PRIORITY_MIN = -128;

    void set_next_pass(const Ref<Material> &p_next_pass);
    Ref<Material> get_next_pass() const;
    void set_render_priority(int32_t p_priority);
    int32_t get_render_priority() const;

protected:
    static void _bind_methods();

private:
    Ref<Material> next_pass;
    int32_t render_priority = 0;
};

} // namespace godot
