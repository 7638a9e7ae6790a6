/*
 * Adds no state or bound methods to Slider, only a constructor and destructor of its own.
 */
#pragma once

#include <godot_cpp/classes/slider.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

// A horizontal slider.
class HSlider : public Slider {
    GDCLASS(HSlider, Slider)

public:
    HSlider();
    ~HSlider() override;

protected:
    static void _bind_methods() {}
};

} // namespace godot
