/*
 * Makes a box container that is vertical from construction on.
 */
#include <godot_cpp/classes/v_box_container.hpp>

namespace godot {

VBoxContainer::VBoxContainer() {
    _fix_orientation(true);
}

VBoxContainer::~VBoxContainer() = default;

} // namespace godot
