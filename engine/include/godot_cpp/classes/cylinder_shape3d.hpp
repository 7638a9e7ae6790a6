/*
 * Describes a cylinder collision shape by radius and height, by default 1 across and 2 tall.
 */
#pragma once

#include <godot_cpp/classes/shape3d.hpp>

namespace godot {

// Along the local Y axis.
class CylinderShape3D : public Shape3D {
    GDCLASS(CylinderShape3D, Shape3D)

public:
    CylinderShape3D();

    void set_radius(real_t p_radius);
    real_t get_radius() const;
    void set_height(real_t p_height);
    real_t get_height() const;

protected:
    static void _bind_methods();
    // Virtual, so a call through Shape3D reaches the cylinder's version.
    void _update_shape() override;

private:
    real_t radius = 0.5;
    real_t height = 2.0;
};

} // namespace godot
