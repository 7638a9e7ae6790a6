#pragma once

#include <godot_cpp/classes/shape3d.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

class SphereShape3D : public Shape3D {
    GDCLASS(SphereShape3D, Shape3D)

public:
    SphereShape3D();

    void set_radius(double p_radius);
    double get_radius() const;

protected:
    static void _bind_methods();

private:
    real_t radius = 0.5;

    // Sends the current geometry to the physics server.
    void _update_shape();
};

} // namespace godot
