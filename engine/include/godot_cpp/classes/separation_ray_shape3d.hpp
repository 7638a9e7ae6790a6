#pragma once

#include <godot_cpp/classes/shape3d.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

// A ray along its Z axis that would push its body off what it meets. Bullet has no such shape: it is kept and
// collides with nothing.
class SeparationRayShape3D : public Shape3D {
    GDCLASS(SeparationRayShape3D, Shape3D)

public:
    SeparationRayShape3D();

    void set_length(double p_length);
    double get_length() const;
    void set_slide_on_slope(bool p_active);
    bool get_slide_on_slope() const;

protected:
    static void _bind_methods();

private:
    real_t length = 1;
    bool slide_on_slope = false;
};

} // namespace godot
