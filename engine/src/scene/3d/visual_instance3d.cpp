/*
 * Keeps the render layers of a visual node as one bit mask, written whole or one numbered layer at
 * a time. The numbered calls count layers from 1 to 20 and go through the engine's layer helpers.
 */
#include <godot_cpp/classes/visual_instance3d.hpp>

#include "core/math/layer_bits.h"

#include <godot_cpp/core/class_db.hpp>
#include <godot_cpp/core/error_macros.hpp>

namespace godot {

void VisualInstance3D::set_layer_mask(uint32_t p_mask) {
    layers = p_mask;
}

uint32_t VisualInstance3D::get_layer_mask() const {
    return layers;
}

// A number outside 1 to 20 prints an error and leaves the mask as it was; a valid one builds a new
// mask from layers and stores it through set_layer_mask.
void VisualInstance3D::set_layer_mask_value(int32_t p_layer_number, bool p_value) {
    ERR_FAIL_COND_MSG(p_layer_number < 1, "Render layer number must be between 1 and 20 inclusive.");
    ERR_FAIL_COND_MSG(p_layer_number > 20, "Render layer number must be between 1 and 20 inclusive.");
    set_layer_mask(engine::with_layer(layers, p_layer_number, p_value));
}

// Returns false for a number out of range too, so false alone doesn't prove that the layer is off.
bool VisualInstance3D::get_layer_mask_value(int32_t p_layer_number) const {
    ERR_FAIL_COND_V_MSG(p_layer_number < 1, false, "Render layer number must be between 1 and 20 inclusive.");
    ERR_FAIL_COND_V_MSG(p_layer_number > 20, false, "Render layer number must be between 1 and 20 inclusive.");
    return engine::has_layer(layers, p_layer_number);
}

void VisualInstance3D::_bind_methods() {
    ClassDB::bind_method(D_METHOD("set_layer_mask", "mask"), &VisualInstance3D::set_layer_mask);
    ClassDB::bind_method(D_METHOD("get_layer_mask"), &VisualInstance3D::get_layer_mask);
    ClassDB::bind_method(D_METHOD("set_layer_mask_value", "layer_number", "value"),
                         &VisualInstance3D::set_layer_mask_value);
    ClassDB::bind_method(D_METHOD("get_layer_mask_value", "layer_number"), &VisualInstance3D::get_layer_mask_value);

    ADD_PROPERTY(PropertyInfo(Variant::INT, "layers", PROPERTY_HINT_LAYERS_3D_RENDER), "set_layer_mask",
                 "get_layer_mask");
}

} // namespace godot
