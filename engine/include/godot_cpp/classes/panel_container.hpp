#pragma once

#include <godot_cpp/classes/container.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

// Gives each child its rect inside the content margins of its "panel" style box (none in the default theme).
class PanelContainer : public Container {
    GDCLASS(PanelContainer, Container)

public:
    PanelContainer();
    ~PanelContainer() override;

    Vector2 _get_minimum_size() const override;

protected:
    static void _bind_methods() {}
    void _notification(int p_what);
};

} // namespace godot
