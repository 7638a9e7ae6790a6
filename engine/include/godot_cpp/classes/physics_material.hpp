#pragma once

#include <godot_cpp/classes/resource.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

// How a body rubs and bounces. Two touching bodies take the smaller friction and the sum of their bounces (at
// most 1); a rough material's friction and an absorbent one's bounce count negated, so they win.
class PhysicsMaterial : public Resource {
    GDCLASS(PhysicsMaterial, Resource)

public:
    void set_friction(double p_friction);
    double get_friction() const;
    void set_rough(bool p_rough);
    bool is_rough() const;
    void set_bounce(double p_bounce);
    double get_bounce() const;
    void set_absorbent(bool p_absorbent);
    bool is_absorbent() const;

protected:
    static void _bind_methods();

private:
    real_t friction = 1;
    bool rough = false;
    real_t bounce = 0;
    bool absorbent = false;
};

} // namespace godot
