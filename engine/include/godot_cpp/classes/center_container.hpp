#pragma once

#include <godot_cpp/classes/container.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

// Gives each child its minimum size, centred in the container, or centred on the container's top left corner
// (use_top_left), in which case the container itself needs no room.
class CenterContainer : public Container {
    GDCLASS(CenterContainer, Container)

public:
    CenterContainer();
    ~CenterContainer() override;

    Vector2 _get_minimum_size() const override;

    void set_use_top_left(bool p_enable);
    bool is_using_top_left() const;

protected:
    static void _bind_methods();
    void _notification(int p_what);

private:
    bool use_top_left = false;
};

} // namespace godot
