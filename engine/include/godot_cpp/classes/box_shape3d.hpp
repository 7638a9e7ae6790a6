#pragma once

#include <godot_cpp/classes/shape3d.hpp>
#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/variant/vector3.hpp>

namespace godot {

class BoxShape3D : public Shape3D {
    GDCLASS(BoxShape3D, Shape3D)

public:
    BoxShape3D();

    void set_size(const Vector3 &p_size);
    Vector3 get_size() const;

protected:
    static void _bind_methods();

private:
    Vector3 size = Vector3(1, 1, 1);

    // Sends the current geometry to the physics server.
    void _update_shape();
};

} // namespace godot
