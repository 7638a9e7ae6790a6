#pragma once

#include <godot_cpp/classes/box_container.hpp>
#include <godot_cpp/core/class_db.hpp>

namespace godot {

// A box that lines its children up in a row.
class HBoxContainer : public BoxContainer {
    GDCLASS(HBoxContainer, BoxContainer)

public:
    HBoxContainer();
    ~HBoxContainer() override;

protected:
    static void _bind_methods() {}
};

} // namespace godot
