#pragma once

#include <godot_cpp/classes/container.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

// Gives each child its rect less the theme constants margin_left, margin_top, margin_right and margin_bottom.
class MarginContainer : public Container {
    GDCLASS(MarginContainer, Container)

public:
    MarginContainer();
    ~MarginContainer() override;

    Vector2 _get_minimum_size() const override;

protected:
    static void _bind_methods() {}
    void _notification(int p_what);
};

} // namespace godot
