/*
 * Makes a slider whose vertical flag is set from construction.
 */
#include <godot_cpp/classes/v_slider.hpp>

namespace godot {

VSlider::VSlider() {
    vertical = true;
}

VSlider::~VSlider() = default;

} // namespace godot
