#pragma once

#include <godot_cpp/classes/button.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

// A toggle button with a check box (or a radio button in a ButtonGroup) beside its text.
class CheckBox : public Button {
    GDCLASS(CheckBox, Button)

public:
    CheckBox();
    ~CheckBox() override;

    Vector2 _get_minimum_size() const override;

protected:
    static void _bind_methods() {}
};

} // namespace godot
