/*
 * Adds only a constructor, a destructor and an empty binding step to Slider.
 */
#pragma once

#include <godot_cpp/classes/slider.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

// A vertical slider.
class VSlider : public Slider {
    GDCLASS(VSlider, Slider)

public:
    VSlider();
    ~VSlider() override;

protected:
    static void _bind_methods() {}
};

} // namespace godot
