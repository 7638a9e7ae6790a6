#pragma once

#include <godot_cpp/classes/range.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

// A range the player drags a grabber along; as long as its track's style box and as thick as its grabber.
class Slider : public Range {
    GDCLASS(Slider, Range)

    friend class HSlider;
    friend class VSlider;

public:
    Slider();
    ~Slider() override;

    Vector2 _get_minimum_size() const override;

protected:
    static void _bind_methods() {}

private:
    bool vertical = true;
};

} // namespace godot
