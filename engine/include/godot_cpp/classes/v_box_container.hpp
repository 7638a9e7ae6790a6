#pragma once

#include <godot_cpp/classes/box_container.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

// A box that lines its children up in a column.
class VBoxContainer : public BoxContainer {
    GDCLASS(VBoxContainer, BoxContainer)

public:
    VBoxContainer();
    ~VBoxContainer() override;

protected:
    static void _bind_methods() {}
};

} // namespace godot
