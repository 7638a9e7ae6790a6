#pragma once

#include <godot_cpp/classes/button.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

// A toggle button with a switch beside its text.
class CheckButton : public Button {
    GDCLASS(CheckButton, Button)

public:
    CheckButton();
    ~CheckButton() override;

    Vector2 _get_minimum_size() const override;

protected:
    static void _bind_methods() {}
};

} // namespace godot
