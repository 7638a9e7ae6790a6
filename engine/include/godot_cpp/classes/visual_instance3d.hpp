#pragma once

#include <godot_cpp/classes/node3d.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

// Something a camera could see. Nothing is drawn here, so the render layers are only kept.
class VisualInstance3D : public Node3D {
    GDCLASS(VisualInstance3D, Node3D)

public:
    void set_layer_mask(uint32_t p_mask);
    uint32_t get_layer_mask() const;
    // Layers are numbered from 1 to 20.
    void set_layer_mask_value(int32_t p_layer_number, bool p_value);
    bool get_layer_mask_value(int32_t p_layer_number) const;

protected:
    static void _bind_methods();

private:
    uint32_t layers = 1;
};

} // namespace godot
