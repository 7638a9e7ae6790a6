#pragma once

#include <godot_cpp/classes/shape3d.hpp>

namespace godot {

class SphereShape3D : public Shape3D {
    GDCLASS(SphereShape3D, Shape3D)

public:
    SphereShape3D();

    void set_radius(real_t p_radius);
    real_t get_radius() const;

protected:
    static void _bind_methods();
    void _update_shape() override;

private:
    real_t radius = 0.5;
};

} // namespace godot
