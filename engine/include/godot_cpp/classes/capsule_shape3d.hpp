#pragma once

#include <godot_cpp/classes/shape3d.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

// Along the local Y axis; the height includes both caps, so it never gets below twice the radius.
class CapsuleShape3D : public Shape3D {
    GDCLASS(CapsuleShape3D, Shape3D)

public:
    CapsuleShape3D();

    void set_radius(double p_radius);
    double get_radius() const;
    void set_height(double p_height);
    double get_height() const;

protected:
    static void _bind_methods();

private:
    real_t radius = 0.5;
    real_t height = 2.0;

    // Sends the current geometry to the physics server.
    void _update_shape();
};

} // namespace godot
