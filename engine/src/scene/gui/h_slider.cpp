/*
 * Sets up a horizontal slider by clearing the vertical flag at construction.
 */
#include <godot_cpp/classes/h_slider.hpp>

namespace godot {

HSlider::HSlider() {
    vertical = false;
}

HSlider::~HSlider() = default;

} // namespace godot
